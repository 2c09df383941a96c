/*
 * Rebuilds machine and memory from scratch for one workload.
 */
#include "workloads.h"

#include <algorithm>

#include "cpu/machine_state.h"

void load_workload(const Workload& workload) {
    // Static because machine.memory still points into it after return.
    static std::vector<uint8_t> image(MEMORY_SIZE);
    machine = MachineState{};
    machine.memory = image.data();
    // Wipes earlier stores, such as count_loop's at $2000.
    std::fill(image.begin(), image.end(), 0);
    std::copy(workload.program.begin(), workload.program.end(), image.begin() + 0x1000);
    std::copy(workload.data.begin(), workload.data.end(), image.begin() + 0x2000);
    machine.pc = 0x1000;
}
