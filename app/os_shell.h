#pragma once

// Asks for a command line and runs it with the screen handed back to the terminal.
void os_shell();
