/*
 * Defines the one simulated machine, zeroed and without memory until start-up.
 */
#include "cpu/machine_state.h"

MachineState machine;
