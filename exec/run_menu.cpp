#include "exec/run_menu.h"

void run_menu() {}
