# Runs morva-asm as a user would: srecord's srec_cat reads its S-record and
# Intel HEX outputs back to the bytes of its raw image; an assembly with
# errors writes nothing and leaves an existing output file as it was; the
# exit statuses and --help hold.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/gaps.asm
" org $1000\nstart lda #1\n rmb 20\n fcb 1,2,3\n org $1100\n fcc \"tail\"\n end start\n")

function(run_asm expected_status)
  execute_process(COMMAND ${ASM} ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "morva-asm ${ARGN} gave status ${status}, not ${expected_status}:\n${output}${errors}")
  endif()
  set(asm_output "${output}" PARENT_SCOPE)
  set(asm_errors "${errors}" PARENT_SCOPE)
endfunction()

function(expect_same_bytes converted)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${converted} ${WORK}/gaps.bin RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "srec_cat read ${converted} back to other bytes than the raw image")
  endif()
endfunction()

run_asm(0 gaps.asm)
run_asm(0 -o gaps.hex gaps.asm)
run_asm(0 -o gaps.bin gaps.asm)
run_asm(0 -f hex -o hex_by_option.out gaps.asm)
file(READ ${WORK}/gaps.s19 s19)
if(NOT s19 MATCHES "^S0[0-9A-F]+\n.*S5030003F9\nS9031000EC\n$")
  message(FATAL_ERROR "gaps.s19 lacks its header, count or start address:\n${s19}")
endif()
foreach(input "gaps.s19;-motorola" "gaps.hex;-intel" "hex_by_option.out;-intel")
  list(GET input 0 name)
  list(GET input 1 format)
  execute_process(COMMAND ${SREC_CAT} "(" ${name} ${format} -fill 0x00 -over ${name} ${format} ")" -offset -0x1000
                          -o ${name}.bin -binary
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "srec_cat cannot read ${name}: ${errors}")
  endif()
  expect_same_bytes(${name}.bin)
endforeach()

# An error leaves the earlier output as it was, and names file, line and column.
file(WRITE ${WORK}/gaps.asm " org $1000\n lda #1\n ldb #300\n")
run_asm(1 -o gaps.bin gaps.asm)
expect_same_bytes(gaps.s19.bin)
if(NOT asm_errors STREQUAL "gaps.asm:3:7: error: value 300 does not fit in 8 bits\n")
  message(FATAL_ERROR "unexpected messages: ${asm_errors}")
endif()

run_asm(2 -x gaps.asm)
run_asm(2 missing.asm)
run_asm(2)
run_asm(0 --help)
if(NOT asm_output MATCHES "^Usage: morva-asm \\[options\\] SOURCE\n")
  message(FATAL_ERROR "--help shows: ${asm_output}")
endif()
run_asm(0 --version)
if(NOT asm_output STREQUAL "morva-asm 1.0\n")
  message(FATAL_ERROR "--version shows: ${asm_output}")
endif()

# -D defines symbols, -l and -s write the listing and the symbols.
file(WRITE ${WORK}/defs.asm " org $20\n ifdef flag\nhere lda #size\n endif\n")
run_asm(0 -D flag -Dsize=$10 -l defs.lst -s defs.sym -o defs.bin defs.asm)
file(READ ${WORK}/defs.sym symbols)
if(NOT symbols STREQUAL "flag EQU $0001\nhere EQU $0020\nsize EQU $0010\n")
  message(FATAL_ERROR "defs.sym holds: ${symbols}")
endif()
file(READ ${WORK}/defs.lst listing)
if(NOT listing MATCHES "\n0020  86 10 +~2 +3  here lda #size\n")
  message(FATAL_ERROR "defs.lst holds: ${listing}")
endif()

# Each example's source gives the very S-record file beside it, which
# srec_cat made from its image.
file(GLOB sources ${EXAMPLES}/*.asm)
if(NOT sources)
  message(FATAL_ERROR "no example sources in ${EXAMPLES}")
endif()
foreach(source ${sources})
  get_filename_component(name ${source} NAME_WE)
  run_asm(0 -o ${WORK}/${name}.s19 ${source})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name}.s19 ${EXAMPLES}/${name}.s19
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${name}.asm does not give examples/${name}.s19")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
