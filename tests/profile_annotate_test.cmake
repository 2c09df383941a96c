cmake_minimum_required(VERSION 3.25)
# A profile as callgrind_annotate reads it: examples/puthex_profile.script
# calls puthex and isdigit and prints the cycles of each call; the profile
# names each routine with as many calls as the script made and the cycles
# that the calls took, with their callees, and so does the script's table.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(script ${EXAMPLES}/puthex_profile.script)
execute_process(COMMAND ${MORVA} --batch ${script} --profile ${WORK}/puthex.out
                WORKING_DIRECTORY ${EXAMPLES}/.. RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "morva --profile gave status ${status}:\n${output}${errors}")
endif()

# The routine of each call, in the script's order, and the cycles printed after it.
file(STRINGS ${script} calls REGEX "^call ")
string(REGEX MATCHALL "(^|\n)[0-9]+\n" cycles "${output}")
list(LENGTH calls call_count)
list(LENGTH cycles cycles_count)
if(call_count EQUAL 0 OR NOT call_count EQUAL cycles_count)
  message(FATAL_ERROR "${call_count} calls but ${cycles_count} cycle totals:\n${output}")
endif()
set(routines "")
math(EXPR last "${call_count} - 1")
foreach(k RANGE ${last})
  list(GET calls ${k} call)
  list(GET cycles ${k} spent)
  string(REGEX REPLACE "^call +([A-Za-z_0-9]+).*" "\\1" routine "${call}")
  string(STRIP "${spent}" spent)
  if(NOT routine IN_LIST routines)
    list(APPEND routines ${routine})
    set(calls_of_${routine} 0)
    set(cycles_of_${routine} 0)
  endif()
  math(EXPR calls_of_${routine} "${calls_of_${routine}} + 1")
  math(EXPR cycles_of_${routine} "${cycles_of_${routine}} + ${spent}")
endforeach()

execute_process(COMMAND ${CALLGRIND_ANNOTATE} --inclusive=yes --tree=caller ${WORK}/puthex.out
                RESULT_VARIABLE status OUTPUT_VARIABLE annotated ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "callgrind_annotate gave status ${status}:\n${annotated}${errors}")
endif()
# A routine's block: the callers' lines, "< FILE:CALLER (Nx) []", then
# "INSTRUCTIONS (%) CYCLES (%)  *  FILE:ROUTINE" with its cost and callees'.
string(REPLACE ";" "," annotated "${annotated}")
string(REPLACE "," "" annotated "${annotated}")
foreach(routine ${routines})
  if(NOT annotated MATCHES "\n\n(([^\n]*<[^\n]*\n)+)[^\n]* ([0-9]+) \\([^)]*\\)  \\*  [^\n]*:${routine}\n")
    message(FATAL_ERROR "callgrind_annotate names no routine ${routine}:\n${annotated}")
  endif()
  set(annotated_cycles ${CMAKE_MATCH_3})
  string(REGEX MATCHALL "\\(([0-9]+)x\\)" counts "${CMAKE_MATCH_1}")
  set(annotated_calls 0)
  foreach(count ${counts})
    string(REGEX REPLACE "[()x]" "" count "${count}")
    math(EXPR annotated_calls "${annotated_calls} + ${count}")
  endforeach()
  if(NOT annotated_calls EQUAL calls_of_${routine} OR NOT annotated_cycles EQUAL cycles_of_${routine})
    message(FATAL_ERROR "${routine}: the profile gives ${annotated_calls} calls and ${annotated_cycles} cycles, "
                        "the script ${calls_of_${routine}} calls and ${cycles_of_${routine}} cycles:\n${annotated}")
  endif()
  if(NOT output MATCHES "\n${routine} +${calls_of_${routine}} +[0-9]+ +[0-9]+ +[0-9]+ +${cycles_of_${routine}}\n")
    message(FATAL_ERROR "the table gives ${routine} other figures than ${calls_of_${routine}} calls and "
                        "${cycles_of_${routine}} cycles:\n${output}")
  endif()
endforeach()
