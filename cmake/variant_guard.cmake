# The portable-ALU and switch-dispatch builds differ from the plain build
# only where a source reads their macros, so the sources that read neither
# are compiled once and their objects shared by all three builds. Reading a
# macro makes a source one of the variant sources, named one by one; this
# guard keeps the others honest. It writes a folder of stand-ins, each an
# #error, for every header that reads a variant's macro: put first in the
# include path of the shared objects, it makes a shared source that comes to
# include one fail to compile, with a text that says what to do.
set(VARIANT_MACROS MORVA_PORTABLE_ALU MORVA_SWITCH_DISPATCH)
list(JOIN VARIANT_MACROS "|" VARIANT_MACRO_PATTERN)
set(VARIANT_GUARD_DIR ${CMAKE_BINARY_DIR}/variant_guard)

# Globbed at configure time: a header that only now starts to read a macro
# is guarded from the next configure on.
file(GLOB_RECURSE VARIANT_GUARD_CANDIDATES RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/cpu/*.h ${CMAKE_SOURCE_DIR}/disasm/*.h ${CMAKE_SOURCE_DIR}/machines/*.h
     ${CMAKE_SOURCE_DIR}/session/*.h ${CMAKE_SOURCE_DIR}/formats/*.h ${CMAKE_SOURCE_DIR}/batch/*.h
     ${CMAKE_SOURCE_DIR}/asm/*.h ${CMAKE_SOURCE_DIR}/app/*.h ${CMAKE_SOURCE_DIR}/ui/*.h
     ${CMAKE_SOURCE_DIR}/exec/*.h ${CMAKE_SOURCE_DIR}/monitor/*.h ${CMAKE_SOURCE_DIR}/files/*.h
     ${CMAKE_SOURCE_DIR}/platform/*.h)
file(REMOVE_RECURSE ${VARIANT_GUARD_DIR})
foreach(header ${VARIANT_GUARD_CANDIDATES})
  file(STRINGS ${CMAKE_SOURCE_DIR}/${header} uses REGEX "${VARIANT_MACRO_PATTERN}")
  if(uses)
    file(CONFIGURE OUTPUT ${VARIANT_GUARD_DIR}/${header}
         CONTENT "#error \"${header} reads a build variant's macro: name the source that includes it among the variant sources in CMake\"\n")
  endif()
endforeach()

# A source that reads a variant's macro itself is refused from the shared
# objects at configure time.
function(variant_free_objects target)
  foreach(source ${ARGN})
    file(STRINGS ${source} uses REGEX "${VARIANT_MACRO_PATTERN}")
    if(uses)
      message(FATAL_ERROR "${source} reads a build variant's macro: name it among the variant sources")
    endif()
  endforeach()
  add_library(${target} OBJECT ${ARGN})
  target_include_directories(${target} BEFORE PRIVATE ${VARIANT_GUARD_DIR})
endfunction()
