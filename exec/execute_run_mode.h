#pragma once

// Runs the simulated program in the selected run mode: Step, Trace, Disk or Run.
void execute_run_mode();
