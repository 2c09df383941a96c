#include "exec/breakpoint_menu.h"

void breakpoint_menu() {}
