#include "monitor/monitor_menu.h"

void monitor_menu() {}
