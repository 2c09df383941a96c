#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "cpu/devices/acia.h"
#include "cpu/devices/rom.h"
#include "cpu/devices/timer.h"

// The devices of a machine other than the specified one that a run must
// know about: the timer it advances, the ACIA that keys go to, the ROMs
// whose writes it may stop on; and the stops on interrupts a front end set.
struct Board {
    std::unique_ptr<Acia> acia;
    std::unique_ptr<Timer> timer;
    std::vector<std::unique_ptr<Rom>> roms;

    bool stop_on_line[3] = {};  // indexed by Line
    bool stop_on_rom_write = false;

    uint64_t rom_writes() const {
        uint64_t writes = 0;
        for (const auto& rom : roms) writes += rom->writes();
        return writes;
    }
};
