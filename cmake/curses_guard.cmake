# Writes a folder of stand-ins for every header name the curses library ships,
# each an #error. Put first in a target's include path, it makes any curses
# include in that target's sources fail to compile, with a text that says why.
set(CURSES_HEADER_NAMES
    curses.h ncurses.h term.h termcap.h term_entry.h tic.h unctrl.h nc_tparm.h ncurses_dll.h
    panel.h menu.h form.h eti.h etip.h
    cursesapp.h cursesf.h cursesm.h cursesp.h cursesw.h cursslk.h)
set(CURSES_GUARD_DIR ${CMAKE_BINARY_DIR}/curses_guard)
set(CURSES_GUARD_MESSAGE "curses is not available in the curses-free library (cpu, disasm, session, formats, batch, asm): screen code belongs in app, ui, exec, monitor or files")

foreach(name ${CURSES_HEADER_NAMES})
  foreach(folder "" ncurses/ ncursesw/)
    file(CONFIGURE OUTPUT ${CURSES_GUARD_DIR}/${folder}${name}
         CONTENT "#error \"${CURSES_GUARD_MESSAGE}\"\n")
  endforeach()
endforeach()
