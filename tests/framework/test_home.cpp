// Every framework test process runs in an empty program folder of its own: application
// objects read and write the option files in the current folder, and one test's saved
// settings must not reach the next test.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

struct TestHome {
    std::filesystem::path dir;
    TestHome() {
        dir = std::filesystem::path(HOLDEM_BUILD_DIR) / "test_homes" / ('p' + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data" / "settings");
        std::filesystem::current_path(dir);
    }
    ~TestHome() {
        std::error_code ec;
        std::filesystem::current_path(HOLDEM_BUILD_DIR, ec);
        std::filesystem::remove_all(dir, ec);
    }
};

const TestHome home;

}  // namespace
