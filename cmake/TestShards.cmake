# Run by ctest when it reads a build's tests (see card_test): registers one test
# binary either a case at a time or, when CARD_TEST_SHARDS is set in ctest's
# environment (scripts/test sets it), as a few GoogleTest shards. A shard is one
# process running every Nth case: a test process pays its start and its first
# fonts, renderer and models once instead of once a case (a sanitizer binary
# about half a second to start; the optimised suite took 607 s of CPU a case
# a process and about 210 s a binary a process).
# The cases matching card_single_filter (the long accuracy measurements) stay
# cases of their own, named as a case at a time names them, and start first.
# Set by the including file: card_binary, card_name, card_label, card_filter
# (the shards' cases), card_single_filter, card_workdir, card_per_case_file,
# card_cost.
if(NOT DEFINED ENV{CARD_TEST_SHARDS})
  include("${card_per_case_file}")
  return()
endif()

if(NOT EXISTS "${card_binary}")
  message(FATAL_ERROR "Test binary ${card_binary} is not built")
endif()

# card_list_cases(FILTER OUT): the full names of the cases FILTER selects.
function(card_list_cases filter out)
  execute_process(COMMAND "${card_binary}" --gtest_list_tests "--gtest_filter=${filter}"
                  WORKING_DIRECTORY "${card_workdir}" TIMEOUT 60
                  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the cases of ${card_binary} failed (${result}):\n${listing}")
  endif()
  # Suite lines ("Suite." or "Prefix/Suite.  # TypeParam = ...") start at the
  # margin, case lines ("  Case" or "  Case/0  # GetParam() = ...") are indented.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(cases)
  set(suite)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "  #.*" "" line "${line}")
    if(line MATCHES "^  ([^ ]+)$")
      list(APPEND cases "${suite}${CMAKE_MATCH_1}")
    elseif(line MATCHES "^([^ ]+)$")
      set(suite "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${cases}" PARENT_SCOPE)
endfunction()

if(card_single_filter)
  card_list_cases("${card_single_filter}" card_singles)
  foreach(card_case IN LISTS card_singles)
    add_test("${card_case}" "${card_binary}" "--gtest_filter=${card_case}")
    set_tests_properties("${card_case}" PROPERTIES
      WORKING_DIRECTORY "${card_workdir}" LABELS "${card_label}" COST 1000
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  endforeach()
endif()

card_list_cases("${card_filter}" card_cases)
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
