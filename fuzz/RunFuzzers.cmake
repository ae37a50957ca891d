# Runs every fuzz target for FUZZ_SECONDS seconds (environment; 60 when unset), each on its
# own growing corpus seeded from the writer's seeds. Crashes land in fuzz/crashes/.
set(seconds 60)
if(DEFINED ENV{FUZZ_SECONDS})
  set(seconds $ENV{FUZZ_SECONDS})
endif()
string(REPLACE "," ";" FUZZERS "${FUZZERS}")
file(MAKE_DIRECTORY ${CRASH_DIR})
foreach(target ${FUZZERS})
  file(MAKE_DIRECTORY ${CORPUS_DIR}/${target})
  message(STATUS "Fuzzing ${target} for ${seconds} s")
  execute_process(
    COMMAND ${BIN_DIR}/${target} -max_total_time=${seconds} -print_final_stats=1
            -artifact_prefix=${CRASH_DIR}/${target}-
            ${CORPUS_DIR}/${target} ${SEED_DIR}/${target}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${target} found a failure; see ${CRASH_DIR}")
  endif()
endforeach()
