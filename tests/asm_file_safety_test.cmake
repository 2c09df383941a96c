# morva-asm never loses a file and never hangs: an output that names the
# source or a file it includes is refused, outputs are written all or none,
# and a source that is not a regular file is refused at once. After every
# refusal the folder holds exactly what it held before: no file changed, no
# new file, no temporary file left behind. A new output name near the length
# limit is written.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/pipes ${WORK}/sub)

function(fresh_folder)
  file(GLOB old RELATIVE ${WORK} LIST_DIRECTORIES false ${WORK}/* ${WORK}/.*)
  foreach(name ${old})
    file(REMOVE ${WORK}/${name})
  endforeach()
  file(WRITE ${WORK}/prog.s19 " nop\n")
  file(WRITE ${WORK}/same.asm " nop\n")
  file(WRITE ${WORK}/main.asm " nop\n include \"inc.asm\"\n includebin \"data.bin\"\n")
  file(WRITE ${WORK}/inc.asm " fcb 1\n")
  file(WRITE ${WORK}/data.bin "AB")
  file(WRITE ${WORK}/keep.s19 "old output\n")
  file(WRITE ${WORK}/pipe_include.asm " include \"pipes/fifo.asm\"\n")
  file(WRITE ${WORK}/device_include.asm " include \"/dev/zero\"\n")
  file(CREATE_LINK main.asm ${WORK}/link.s19 SYMBOLIC)
  file(CREATE_LINK ${WORK}/main.asm ${WORK}/hard.s19)
endfunction()

# Every file's name and bytes, symbolic links followed.
function(folder_contents result)
  file(GLOB names RELATIVE ${WORK} LIST_DIRECTORIES false ${WORK}/* ${WORK}/.*)
  list(SORT names)
  set(text "")
  foreach(name ${names})
    file(READ ${WORK}/${name} bytes HEX)
    string(APPEND text "${name}=${bytes}\n")
  endforeach()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# refused(STATUS "MESSAGE REGEX" ARGUMENTS...)
function(refused expected_status pattern)
  fresh_folder()
  folder_contents(before)
  execute_process(COMMAND ${ASM} ${ARGN} WORKING_DIRECTORY ${WORK} TIMEOUT 10
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status STREQUAL expected_status)
    message(FATAL_ERROR "morva-asm ${ARGN} gave status ${status}, not ${expected_status}:\n${output}${errors}")
  endif()
  if(NOT errors MATCHES "${pattern}")
    message(FATAL_ERROR "morva-asm ${ARGN} says:\n${errors}\nnot what matches ${pattern}")
  endif()
  folder_contents(after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "morva-asm ${ARGN} changed the folder:\nbefore\n${before}after\n${after}")
  endif()
endfunction()

execute_process(COMMAND mkfifo ${WORK}/pipes/fifo.asm RESULT_VARIABLE fifo_status)
if(NOT fifo_status EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()

set(source_named "would overwrite the source")
set(included_named "would overwrite the included file")
# Outputs that are the source or an included file.
refused(2 "prog.s19 ${source_named} prog.s19" prog.s19)
refused(2 "same.asm ${source_named} same.asm" -o same.asm same.asm)
refused(2 "same.asm ${source_named}" -l same.asm same.asm)
refused(2 "main.asm ${source_named}" -s main.asm main.asm)
refused(2 "inc.asm ${included_named} inc.asm" -o inc.asm main.asm)
refused(2 "data.bin ${included_named} data.bin" -o out.s19 -l data.bin main.asm)
refused(2 "link.s19 ${source_named}" -o link.s19 main.asm)
refused(2 "hard.s19 ${source_named}" -o hard.s19 main.asm)
refused(2 "${source_named}" -o sub/../main.asm main.asm)
refused(2 "${source_named}" -o ${WORK}/same.asm same.asm)
# All or nothing: a destination that cannot be written keeps every other as it was.
refused(2 "cannot write /nonexistentdir/x.sym" -o keep.s19 -s /nonexistentdir/x.sym main.asm)
refused(2 "cannot write /nonexistentdir/x.lst" -o keep.s19 -l /nonexistentdir/x.lst -s new.sym main.asm)
refused(2 "cannot write /nonexistentdir/x.s19" -o /nonexistentdir/x.s19 -l new.lst main.asm)
# Sources and includes that are not regular files.
refused(2 "cannot read pipes/fifo.asm: not a regular file" pipes/fifo.asm)
refused(2 "cannot read /dev/zero: not a regular file" -o out.bin /dev/zero)
refused(2 "cannot read sub: not a regular file" -o out.bin sub)
refused(1 "pipe_include.asm:1:10: error: cannot read pipes/fifo.asm" pipe_include.asm)
refused(1 "device_include.asm:1:10: error: cannot read /dev/zero" device_include.asm)

# Every output written together, and nothing else left in the folder.
fresh_folder()
execute_process(COMMAND ${ASM} -o keep.s19 -l main.lst -s main.sym main.asm WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
file(GLOB hidden ${WORK}/.*)
file(READ ${WORK}/keep.s19 s19)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/main.lst OR NOT EXISTS ${WORK}/main.sym OR hidden
   OR NOT s19 MATCHES "^S0")
  message(FATAL_ERROR "morva-asm with three outputs: status ${status}, ${errors}, hidden files: ${hidden}")
endif()

# A new output whose name is near the longest a name may be.
string(REPEAT "n" 250 long_name)
execute_process(COMMAND ${ASM} -o ${long_name}.bin main.asm WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
file(GLOB hidden ${WORK}/.*)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/${long_name}.bin OR hidden)
  message(FATAL_ERROR "morva-asm -o with a 254-byte name: status ${status}, ${errors}, hidden files: ${hidden}")
endif()
file(REMOVE_RECURSE ${WORK})
