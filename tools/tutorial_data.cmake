# Makes the tutorial's data in PROGRAM/data/help/ with make_tutorial; with COPY_FROM naming
# the help folder of another build (the normal build's, for the sanitizer build) that holds
# all of it, those files are copied instead of running the script under the sanitizers.
#   cmake -DTOOL=make_tutorial -DSOURCES=assets/help -DPROGRAM=program-folder
#         -DGAMES=tl1,tut77,... [-DCOPY_FROM=folder] -P tutorial_data.cmake
string(REPLACE "," ";" games "${GAMES}")
set(FILES)
foreach(g ${games})
  list(APPEND FILES ${g}.pok ${g}._pok)
endforeach()
if(DEFINED COPY_FROM AND NOT COPY_FROM STREQUAL "")
  set(all TRUE)
  foreach(f ${FILES})
    if(NOT EXISTS "${COPY_FROM}/${f}" OR "${SOURCES}/tutorial.txt" IS_NEWER_THAN "${COPY_FROM}/${f}")
      set(all FALSE)
    endif()
  endforeach()
  if(all)
    file(MAKE_DIRECTORY "${PROGRAM}/data/help")
    foreach(f ${FILES})
      file(COPY_FILE "${COPY_FROM}/${f}" "${PROGRAM}/data/help/${f}")
    endforeach()
    return()
  endif()
endif()
execute_process(COMMAND "${TOOL}" "${SOURCES}" "${PROGRAM}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_tutorial failed (${rc})")
endif()
