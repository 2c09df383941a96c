#pragma once

// Redraws both rows of the status window from the registers, the cycle
// total and the run mode.
void show_status();
