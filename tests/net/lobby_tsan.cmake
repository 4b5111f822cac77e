# The ThreadSanitizer build of the lobby's requests: their sources and tests only.
add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
add_link_options(-fsanitize=thread)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
enable_testing()
include(GoogleTest)
add_executable(test_lobby_tsan
  ${PROJECT_SOURCE_DIR}/net/lobby_requests.cpp ${PROJECT_SOURCE_DIR}/net/lobby_binary.cpp
  ${PROJECT_SOURCE_DIR}/net/netz_msg.cpp ${PROJECT_SOURCE_DIR}/platform/http_get.cpp
  ${PROJECT_SOURCE_DIR}/platform/tcp_socket.cpp ${PROJECT_SOURCE_DIR}/platform/ticks.cpp
  ${PROJECT_SOURCE_DIR}/platform/checked_array.cpp
  ${PROJECT_SOURCE_DIR}/tests/net/lobby_standin.cpp ${PROJECT_SOURCE_DIR}/tests/net/lobby_binary_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/net/lobby_requests_test.cpp ${PROJECT_SOURCE_DIR}/tests/net/lobby_http_test.cpp)
target_include_directories(test_lobby_tsan PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(test_lobby_tsan PRIVATE PkgConfig::CURL Threads::Threads GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_lobby_tsan DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600
                     ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")
