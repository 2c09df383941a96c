#include "exec/execute_run_mode.h"

void execute_run_mode() {}
