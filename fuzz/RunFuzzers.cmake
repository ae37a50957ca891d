# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target for FUZZ_SECONDS seconds (environment; 60 when unset), each on its
# own growing corpus seeded from the writer's seeds. Crashes land in fuzz/crashes/.
set(seconds 60)
if(DEFINED ENV{FUZZ_SECONDS})
  set(seconds $ENV{FUZZ_SECONDS})
endif()
string(REPLACE "," ";" FUZZERS "${FUZZERS}")
file(MAKE_DIRECTORY ${CRASH_DIR})
# Libraries whose animations expand to the decode limit, and bombs that would pass it, are a
# megabyte or more: the inputs may grow that far. Larger allocations than the machine should
# give one run count as failures.
set(max_len_fuzz_actor_library 2000000)
set(max_len_fuzz_decompress_stream 300000)
foreach(target ${FUZZERS})
  set(max_len ${max_len_${target}})
  if(NOT max_len)
    set(max_len 65536)
  endif()
  file(MAKE_DIRECTORY ${CORPUS_DIR}/${target})
  message(STATUS "Fuzzing ${target} for ${seconds} s")
  execute_process(
    COMMAND ${BIN_DIR}/${target} -max_total_time=${seconds} -print_final_stats=1
            -max_len=${max_len} -malloc_limit_mb=1024 -rss_limit_mb=2048
            -artifact_prefix=${CRASH_DIR}/${target}-
            ${CORPUS_DIR}/${target} ${SEED_DIR}/${target}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${target} found a failure; see ${CRASH_DIR}")
  endif()
endforeach()
