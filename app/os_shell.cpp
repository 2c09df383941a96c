#include "app/os_shell.h"

void os_shell() {}
