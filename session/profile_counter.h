#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "cpu/machine_state.h"

// Instructions and cycles, the two costs of a profile.
struct ProfileCost {
    uint64_t instructions = 0;
    uint64_t cycles = 0;

    void add(uint64_t more_instructions, uint64_t more_cycles) {
        instructions += more_instructions;
        cycles += more_cycles;
    }
};

// A routine entered by a JSR, BSR or LBSR, or by a script's call; the first
// (script_function) stands for the script itself, which runs whatever no
// call entered.
struct ProfileFunction {
    uint16_t entry = 0;
    uint64_t calls = 0;
    ProfileCost inclusive;  // each call not made from within another of its own
    uint32_t open = 0;      // calls of it under way
};

// Calls of one routine from one place: an instruction's address, or a
// script's line.
struct ProfileEdge {
    uint32_t caller = 0;
    uint32_t callee = 0;
    uint16_t site = 0;         // the calling instruction's address
    uint32_t script_line = 0;  // the script's line of a call command; 0 for an instruction
    uint64_t calls = 0;
    ProfileCost inclusive;
};

// Counts each executed instruction for the function whose call it runs in,
// at its address, following calls and returns by the stack: a call opens a
// frame at the level of S after it pushed the return address, and any
// instruction that leaves S above that level (RTS, PULS PC, an RTI or LEAS
// that unwinds) closes it.
class ProfileCounter {
public:
    static constexpr uint32_t script_function = 0;

    ProfileCounter();

    // An instruction as a trace of executed instructions holds it: its
    // address and first byte, with S and the cycles of the one before it
    // (a signed 16-bit count, as instruction_cycles is).
    struct Traced {
        uint16_t at;
        uint16_t s_before;
        int16_t cycles_before;
        uint8_t opcode;
    };
    // After the first n instructions of the trace executed, each ended by
    // the next (trace[n] too): PC after one is the next one's address, and
    // the next holds S after it and its cycles.
    void count_traced(const Traced* trace, std::size_t n);
    // After the instruction at `at`, whose first byte was opcode, executed
    // and took cycles, leaving PC at pc and S at s.
    void count(uint16_t at, uint8_t opcode, uint32_t cycles, uint16_t pc, uint16_t s) {
        const Traced trace[2] = {{at, 0, 0, opcode}, {pc, s, static_cast<int16_t>(cycles), 0}};
        count_traced(trace, 1);
    }
    // A script's call of the routine at its line, S already holding the return address.
    void enter_from_script(uint16_t routine, uint32_t script_line) { enter(routine, 0, script_line, machine.s); }
    // Ends every call still under way, as if it returned now.
    void close_all();

    // The exclusive cost of each function at each address, in no order.
    struct PlacedCost {
        uint32_t function;
        uint16_t address;
        ProfileCost cost;
    };
    std::vector<PlacedCost> placed_costs() const;
    const std::vector<ProfileFunction>& functions() const { return functions_; }
    const std::vector<ProfileEdge>& edges() const { return edges_; }
    const ProfileCost& total() const { return total_; }

private:
    struct Slot {
        uint32_t function;  // the function whose cost is kept here; others go to the side table
        ProfileCost cost;
    };
    struct Frame {
        uint32_t function;
        uint32_t edge;
        uint16_t level;
        ProfileCost at_entry;
    };

    // LBSR, BSR and the three JSRs.
    static constexpr std::array<bool, 256> routine_entries = [] {
        std::array<bool, 256> entries{};
        for (uint8_t opcode : {0x17, 0x8D, 0x9D, 0xAD, 0xBD}) entries[opcode] = true;
        return entries;
    }();
    // The edge last taken from an instruction's address.
    struct SiteEdge {
        uint32_t caller = 0xFFFFFFFF;
        uint32_t routine = 0;  // its entry
        uint32_t callee = 0;
        uint32_t edge = 0;
    };
    void count_elsewhere(Slot& slot, uint16_t at, uint32_t cycles);
    void enter(uint16_t routine, uint16_t site, uint32_t script_line, uint16_t s);
    void leave_to(uint16_t s);
    void leave();
    uint32_t function_at(uint16_t entry);
    uint32_t edge_of(uint32_t callee, uint16_t site, uint32_t script_line);

    ProfileCost total_;
    uint32_t current_ = script_function;
    uint16_t level_ = 0;     // the innermost frame's
    bool in_call_ = false;  // a frame is open
    std::vector<Slot> slots_;
    std::vector<SiteEdge> site_edges_;
    std::unordered_map<uint64_t, ProfileCost> elsewhere_;  // by function and address
    std::vector<ProfileFunction> functions_;
    std::vector<uint32_t> function_of_entry_;
    std::vector<ProfileEdge> edges_;
    std::unordered_map<uint64_t, uint32_t> edge_index_;
    std::vector<Frame> frames_;
};

// The counter of the script that profiles, null otherwise; as with
// coverage, only a run given profile_stop looks here.
inline ProfileCounter* profile_counter = nullptr;
