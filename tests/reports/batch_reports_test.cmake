# Runs the example's named tests as a CI job runs them, with both reports,
# and hands the reports to real readers: Perl's prove harness reads the TAP
# file, xmllint checks the JUnit file against the schema beside this file
# and reads its cases back, which must be the script's tests in order. A
# script with a failed check, and one that a bad line stops, must read as
# failures to both.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_batch expected_status script)
  execute_process(COMMAND ${MORVA} --batch ${script} --report tap ${WORK}/report.tap --report junit ${WORK}/report.xml
                  WORKING_DIRECTORY ${PROJECT} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "morva --batch ${script} gave status ${status}, not ${expected_status}:\n${output}${errors}")
  endif()
  set(batch_output "${output}" PARENT_SCOPE)
endfunction()

# prove's status and what it printed.
function(run_prove)
  execute_process(COMMAND ${PROVE} --exec cat ${WORK}/report.tap RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  set(prove_status "${status}" PARENT_SCOPE)
  set(prove_output "${output}${errors}" PARENT_SCOPE)
endfunction()

function(xpath expression)
  execute_process(COMMAND ${XMLLINT} --xpath "${expression}" ${WORK}/report.xml
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "xmllint --xpath '${expression}' failed:\n${errors}")
  endif()
  set(xpath_value "${output}" PARENT_SCOPE)
endfunction()

function(expect_valid_junit)
  execute_process(COMMAND ${XMLLINT} --noout --schema ${CMAKE_CURRENT_LIST_DIR}/junit.xsd ${WORK}/report.xml
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "xmllint refused the JUnit report:\n${errors}")
  endif()
endfunction()

function(expect_match what text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what} does not match '${pattern}':\n${text}")
  endif()
endfunction()

# The example passes, and both readers say so.
set(example examples/puthex_tests.script)
run_batch(0 ${example})
expect_match("the example's output" "${batch_output}" "\n5 passed, 0 failed\n$")
run_prove()
if(NOT prove_status EQUAL 0)
  message(FATAL_ERROR "prove refused the TAP report:\n${prove_output}")
endif()
expect_match("prove's verdict" "${prove_output}" "All tests successful.*Tests=5.*Result: PASS")
expect_valid_junit()

# The cases read back are the script's tests, in order, each with its cycles.
file(STRINGS ${PROJECT}/${example} test_lines REGEX "^test \"")
set(expected_names "")
foreach(line IN LISTS test_lines)
  string(REGEX REPLACE "^test \"([^\"]*)\".*" " name=\"\\1\"\n" name "${line}")
  string(APPEND expected_names "${name}")
endforeach()
xpath("//testcase/@name")
if(NOT xpath_value STREQUAL expected_names)
  message(FATAL_ERROR "the JUnit cases are\n${xpath_value}\nnot the script's tests\n${expected_names}")
endif()
xpath("count(//testcase[properties/property[@name='cycles' and @value > 0]])")
if(NOT xpath_value MATCHES "^5\n?$")
  message(FATAL_ERROR "only ${xpath_value} of 5 cases give the cycles of their calls")
endif()

# A failed check fails its test in both, with its file, line and values.
file(WRITE ${WORK}/failing.script
  "set a 5\ntest \"holds\"\nexpect a 5\ntest \"fails\"\nexpect a 6\nexpect b 0\n")
run_batch(1 ${WORK}/failing.script)
expect_match("the output" "${batch_output}" "\n1 passed, 1 failed\n$")
run_prove()
if(prove_status EQUAL 0)
  message(FATAL_ERROR "prove passed a report with a failed test:\n${prove_output}")
endif()
expect_match("prove's verdict" "${prove_output}" "Failed test:  2\n.*Result: FAIL")
expect_valid_junit()
xpath("string(//testcase[@name='fails']/failure)")
expect_match("the failure" "${xpath_value}" "failing.script:5: expected A=06, found A=05")
xpath("count(//testcase[@name='holds']/failure)")
expect_match("the passing case" "${xpath_value}" "^0\n?$")

# A bad line stops the script: an error in both, and prove bails out.
file(WRITE ${WORK}/stopped.script "test \"stops\"\nbreak nowhere\ntest \"never run\"\n")
run_batch(2 ${WORK}/stopped.script)
run_prove()
if(prove_status EQUAL 0)
  message(FATAL_ERROR "prove passed a report of a script that stopped:\n${prove_output}")
endif()
expect_match("prove's verdict" "${prove_output}" "Bailout called")
expect_valid_junit()
xpath("string(//testcase[@name='stops']/error)")
expect_match("the error" "${xpath_value}" "stopped.script:2: break: ")
