#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cpu/machine_state.h"
#include "exec/breakpoints.h"
#include "support/console_recorder.h"

// A fresh machine with a zeroed image, an empty breakpoint table and an
// empty recording console, for tests of the run loop.
class ExecTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_machine = machine;
        saved_table = breakpoint_table;
        reset();
    }
    void TearDown() override {
        machine = saved_machine;
        breakpoint_table = saved_table;
    }

    // A fresh machine again, for each case of a table.
    void reset() {
        machine = MachineState{};
        image.assign(MEMORY_SIZE, 0);
        machine.memory = image.data();
        breakpoint_table = BreakpointTable{};
        console_record_reset();
    }

    void place(uint16_t address, const std::vector<uint8_t>& bytes) {
        for (uint8_t byte : bytes) image[address++] = byte;
    }
    void set_breakpoints(const std::vector<uint16_t>& addresses) {
        breakpoint_table = BreakpointTable{};
        for (uint16_t address : addresses) breakpoint_table.addresses[breakpoint_table.count++] = address;
    }
    void type(const std::vector<uint16_t>& keys) {
        for (uint16_t key : keys) console_record.keys.push_back(key);
    }
    int events_named(const std::string& name) const {
        int n = 0;
        for (const std::string& event : console_record.events) n += event == name;
        return n;
    }

    std::vector<uint8_t> image;
    MachineState saved_machine;
    BreakpointTable saved_table;
};
