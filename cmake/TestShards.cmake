# Run by ctest when it reads the sanitizer build's tests (see card_test):
# registers one test binary either a case at a time or, when CARD_TEST_SHARDS is
# set in ctest's environment (scripts/test sets it), as a few GoogleTest shards.
# A shard is one process running every Nth case: a sanitizer test binary takes
# about half a second to start, which a case per process pays 1,900 times.
# Set by the including file: card_binary, card_name, card_label, card_filter,
# card_workdir, card_per_case_file, card_cost.
if(NOT DEFINED ENV{CARD_TEST_SHARDS})
  include("${card_per_case_file}")
  return()
endif()

if(NOT EXISTS "${card_binary}")
  message(FATAL_ERROR "Test binary ${card_binary} is not built")
endif()
execute_process(COMMAND "${card_binary}" --gtest_list_tests "--gtest_filter=${card_filter}"
                WORKING_DIRECTORY "${card_workdir}" TIMEOUT 60
                OUTPUT_VARIABLE card_listing RESULT_VARIABLE card_result)
if(NOT card_result EQUAL 0)
  message(FATAL_ERROR "Listing the cases of ${card_binary} failed (${card_result}):\n${card_listing}")
endif()
# Case lines are the indented ones; suite lines are not.
string(REGEX MATCHALL "\n  [^ \n]" card_cases "\n${card_listing}")
list(LENGTH card_cases card_count)
if(card_count EQUAL 0)
  return()
endif()
# About 25 cases a shard, and at least four shards, so that binaries of a few
# long end-to-end cases still spread over the cores.
math(EXPR card_shards "(${card_count} + 24) / 25")
if(card_shards LESS 4)
  set(card_shards 4)
endif()
if(card_shards GREATER card_count)
  set(card_shards ${card_count})
endif()
math(EXPR card_last "${card_shards} - 1")
foreach(card_index RANGE ${card_last})
  math(EXPR card_number "${card_index} + 1")
  set(card_test "${card_name}/shard-${card_number}-of-${card_shards}")
  add_test("${card_test}" "${card_binary}" "--gtest_filter=${card_filter}")
  set_tests_properties("${card_test}" PROPERTIES
    WORKING_DIRECTORY "${card_workdir}" LABELS "${card_label}" COST "${card_cost}"
    ENVIRONMENT "GTEST_TOTAL_SHARDS=${card_shards};GTEST_SHARD_INDEX=${card_index}")
endforeach()
