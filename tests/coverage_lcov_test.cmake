# Coverage as lcov reads it: morva writes the coverage of examples/puthex.script,
# of the raw image it loads (the by-address form) and, with puthex.asm on the
# command line, of the source too; lcov --summary reads each tracefile and
# genhtml renders it without an error or a warning.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(check_coverage name expected_records)
  execute_process(COMMAND ${MORVA} ${ARGN} --batch examples/puthex.script --coverage ${WORK}/${name}.info
                  WORKING_DIRECTORY ${EXAMPLES}/.. RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "morva ${ARGN} --coverage gave status ${status}:\n${output}${errors}")
  endif()
  file(STRINGS ${WORK}/${name}.info records REGEX "^SF:")
  if(NOT records STREQUAL "${expected_records}")
    message(FATAL_ERROR "${name}.info has the records ${records}, not ${expected_records}")
  endif()
  execute_process(COMMAND ${LCOV} --summary ${WORK}/${name}.info
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT "${output}${errors}" MATCHES "lines\\.+: [0-9.]+% \\([1-9][0-9]* of [1-9][0-9]* lines\\)")
    message(FATAL_ERROR "lcov --summary ${name}.info gave status ${status}:\n${output}${errors}")
  endif()
  execute_process(COMMAND ${GENHTML} --output-directory ${WORK}/${name}_html ${WORK}/${name}.info
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR "${output}${errors}" MATCHES "WARNING|ERROR" OR NOT EXISTS ${WORK}/${name}_html/index.html)
    message(FATAL_ERROR "genhtml ${name}.info gave status ${status}:\n${output}${errors}")
  endif()
endfunction()

check_coverage(image "SF:${WORK}/puthex.bin.dis")
# The source's lines, then the image loaded over them by the script.
check_coverage(source "SF:${EXAMPLES}/puthex.asm;SF:${WORK}/puthex.bin.dis" examples/puthex.asm)
file(READ ${WORK}/source.info source)
# start never ran; puthex ran twice and isdigit three times, once to notdigit.
foreach(line "DA:8,0" "DA:13,2" "DA:20,2" "DA:29,3" "DA:33,1")
  if(NOT source MATCHES "\n${line}\n")
    message(FATAL_ERROR "source.info lacks ${line}:\n${source}")
  endif()
endforeach()
