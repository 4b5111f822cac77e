# Makes the outcome statistics data/sim.txt: one fast self-play series of the computer
# players per variant (row 0 No Limit, 1 Split Limit, 2 Pot Limit), each taking up the
# file as the last one left it. Into a temporary file first, so that a failed run leaves
# no file that counts as made. With COPY_FROM naming an existing file (the normal build's,
# for the sanitizer build) that file is copied instead.
#   cmake -DTOOL=selfplay -DFOLDER=program-folder -DOUT=sim.txt [-DCOPY_FROM=file] -P sim_stats.cmake
if(DEFINED COPY_FROM AND EXISTS "${COPY_FROM}")
  file(COPY_FILE "${COPY_FROM}" "${OUT}")
  return()
endif()
set(tmp "${OUT}.new")
file(REMOVE "${tmp}")
set(seed 1)
foreach(limit no split pot)
  execute_process(COMMAND "${TOOL}" --ai --sim "${tmp}" --limit ${limit} --seats 8 --hands 500 --seed ${seed}
                          --folder "${FOLDER}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    file(REMOVE "${tmp}")
    message(FATAL_ERROR "selfplay --sim for ${limit} limit failed (${rc})")
  endif()
  math(EXPR seed "${seed} + 1")
endforeach()
file(RENAME "${tmp}" "${OUT}")
