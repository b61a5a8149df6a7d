# cmake -DFUZZER=exe -DSEEDS=folder -DDICT=file -DWORK=folder -DRUNS=n -P RunFuzzer.cmake
#
# One short libFuzzer run for the test suite: the seed corpus read, then RUNS
# inputs from a fixed seed. What it finds goes to WORK (made afresh), never
# to the seed corpus in the source tree; a crashing input is left there as
# crash-* and named in the output.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus")
execute_process(
  COMMAND "${FUZZER}" -runs=${RUNS} -seed=1 -max_len=9000 -dict=${DICT}
          -artifact_prefix=${WORK}/ -print_final_stats=1 "${WORK}/corpus" "${SEEDS}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} ended with ${status}; the input is in ${WORK}")
endif()
