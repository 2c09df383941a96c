# Installs the build into DESTDIR under the prefix /usr/local, checks the
# installed files and runs the installed binaries with --version.
set(prefix /usr/local)
file(REMOVE_RECURSE ${DESTDIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DESTDIR}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

set(root ${DESTDIR}${prefix})
foreach(installed bin/morva bin/morva-asm share/man/man1/morva.1 share/man/man1/morva-asm.1 share/doc/morva/README.md
                  share/doc/morva/examples/README.md share/doc/morva/examples/greeting.bin
                  share/doc/morva/examples/greeting.s19)
  if(NOT EXISTS ${root}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

execute_process(COMMAND ${root}/bin/morva --version
                RESULT_VARIABLE status OUTPUT_VARIABLE version ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT version STREQUAL "morva 1.0\n" OR NOT errors STREQUAL "")
  message(FATAL_ERROR "installed morva --version gave status ${status}, \"${version}\", \"${errors}\"")
endif()

execute_process(COMMAND ${root}/bin/morva-asm --version
                RESULT_VARIABLE status OUTPUT_VARIABLE version ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT version STREQUAL "morva-asm 1.0\n" OR NOT errors STREQUAL "")
  message(FATAL_ERROR "installed morva-asm --version gave status ${status}, \"${version}\", \"${errors}\"")
endif()
file(REMOVE_RECURSE ${DESTDIR})
