/*
 * Runs short 6809 programs through batch_run and batch_step and checks where they stop, what the
 * stop reports and what state is left. A test places bytes in the fixture's memory, sets registers
 * in the global machine, and gives a BatchMachine its breakpoints, watched ranges and queued keys
 * before the run. Stops are compared as text made by describe, so a failure shows their addresses
 * and counts side by side. Registers, memory and the cycle total live outside BatchMachine and
 * carry over between runs, so table-driven cases start with reset(). The final test takes
 * execute_instruction as the reference for batch_run on random images.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_run.h"
#include "cpu/execute.h"
#include "cpu/memory_map.h"
#include "session/cycle_total.h"
#include "exec_fixture.h"
#include "platform/display_buffer.h"
#include "support/cpu_machine.h"

namespace {

using BatchRunTest = ExecTest;

// The switch has no default label, so a compiler that checks enum switches can point out a kind
// added without a name; such a value prints as "?".
const char* kind_name(BatchStop::Kind kind) {
    switch (kind) {
    case BatchStop::breakpoint: return "breakpoint";
    case BatchStop::watch: return "watch";
    case BatchStop::unrecognised: return "unrecognised";
    case BatchStop::sync: return "sync";
    case BatchStop::limit: return "limit";
    case BatchStop::returned: return "returned";
    case BatchStop::input: return "input";
    case BatchStop::escape: return "escape";
    case BatchStop::interrupt: return "interrupt";
    case BatchStop::rom_write: return "rom write";
    }
    return "?";
}

// "watch pc=$1005 written=$2000 writer=$1002 reader=$0000 opcode=$00 $00 executed=2"
std::string describe(const BatchStop& stop) {
    // The longest line, an unrecognised stop with a 20-digit count, takes 106 characters and the
    // terminator as long as addresses print as four digits and opcode bytes as two. snprintf would
    // cut a longer one, and two cut texts could compare equal.
    char text[128];
    std::snprintf(text, sizeof text,
                  "%s pc=$%04X written=$%04X writer=$%04X reader=$%04X opcode=$%02X $%02X executed=%llu",
                  kind_name(stop.kind), stop.pc, stop.written, stop.writer, stop.reader, stop.opcode,
                  stop.after_prefix, static_cast<unsigned long long>(stop.executed));
    return text;
}

// Fields not set here keep what BatchStop gives them when just kind and pc are named. describe
// prints them too, so a run that leaves something else in a field foreign to its kind fails the
// comparison.
BatchStop stop_at(BatchStop::Kind kind, uint16_t pc, uint64_t executed) {
    BatchStop stop{kind, pc};
    stop.executed = executed;
    return stop;
}

// pc is the instruction that would run next and writer the one that wrote: a three-byte STA at
// $1002 stops with pc $1005. After BSR at $1000 pc is the call's target, $1003, not the address
// behind the BSR.
BatchStop watch_stop(uint16_t pc, uint16_t written, uint16_t writer, uint64_t executed) {
    BatchStop stop = stop_at(BatchStop::watch, pc, executed);
    stop.written = written;
    stop.writer = writer;
    return stop;
}

// pc stays on the opcode that was refused, and executed leaves it out: NOP and $01 from $1000 give
// pc $1001 and executed 1. after_prefix is 0 where the opcode is not a prefix.
BatchStop unrecognised_stop(uint16_t pc, uint8_t opcode, uint8_t after_prefix, uint64_t executed) {
    BatchStop stop = stop_at(BatchStop::unrecognised, pc, executed);
    stop.opcode = opcode;
    stop.after_prefix = after_prefix;
    return stop;
}

// 1000 loop: INC $2000   counts the passes
// 1003       BRA loop
const std::vector<uint8_t> counting_loop = {0x7C, 0x20, 0x00, 0x20, 0xFB};

TEST_F(BatchRunTest, EveryStopReasonWithItsAddresses) {
    struct Case {
        const char* name;
        std::vector<uint8_t> program;  // at $1000, where the run starts with S = $0800
        // The order of the list does not decide the stop: of $5000, $1003 and $1000 the run
        // reports $1003, which it reaches first.
        std::vector<uint16_t> breakpoints;
        // First and last address of each range, both included; {0x2000, 0x2000} watches a single
        // byte.
        std::vector<std::pair<uint16_t, uint16_t>> watches;
        std::vector<uint8_t> keys;
        uint64_t max;  // 0: 1000, so that a missed stop shows as a limit
        // Its pc is checked twice, in the stop and in machine.pc.
        BatchStop expected;
    };
    // Counts follow from the programs. With counting_loop and a limit of 5 the run does INC, BRA,
    // INC, BRA, INC and rests at $1003. Started on a breakpoint at $1000 it comes back there after
    // 2 instructions. A word store is judged byte by byte: STD $1FFF also writes $2000, the first
    // address of the range, and STD $20FF writes $20FF and $2100, so the address reported is the
    // byte inside the range. PSHS of the full register list writes 12 bytes, from $7FF4 up when S
    // is $8000.
    const Case cases[] = {
        {"breakpoint before its instruction", counting_loop, {0x1003}, {}, {}, 0, stop_at(BatchStop::breakpoint, 0x1003, 1)},
        {"a run started on a breakpoint executes it first", counting_loop, {0x1000}, {}, {}, 0,
         stop_at(BatchStop::breakpoint, 0x1000, 2)},
        {"the first of several breakpoints reached", counting_loop, {0x5000, 0x1003, 0x1000}, {}, {}, 0,
         stop_at(BatchStop::breakpoint, 0x1003, 1)},
        {"limit", counting_loop, {}, {}, {}, 5, stop_at(BatchStop::limit, 0x1003, 5)},
        {"limit on a breakpoint reports the breakpoint", counting_loop, {0x1003}, {}, {}, 1,
         stop_at(BatchStop::breakpoint, 0x1003, 1)},
        {"watch by a store",
         {0x86, 0x55,        // 1000 LDA #$55
          0xB7, 0x20, 0x00,  // 1002 STA $2000
          0x20, 0xFE},       // 1005 BRA *
         {}, {{0x2000, 0x2000}}, {}, 0, watch_stop(0x1005, 0x2000, 0x1002, 2)},
        {"watch by a store of the value memory holds",
         {0x4F,              // 1000 CLRA
          0xB7, 0x20, 0x00,  // 1001 STA $2000   $2000 holds 0 already
          0x20, 0xFE},       // 1004 BRA *
         {}, {{0x2000, 0x2000}}, {}, 0, watch_stop(0x1004, 0x2000, 0x1001, 2)},
        {"watch by a read-modify-write", counting_loop, {}, {{0x2000, 0x2000}}, {}, 0,
         watch_stop(0x1003, 0x2000, 0x1000, 1)},
        {"watch by a push",
         {0x12,        // 1000 NOP
          0x34, 0x06,  // 1001 PSHS B,A      writes $07FE-$07FF
          0x20, 0xFE}, // 1003 BRA *
         {}, {{0x07FF, 0x07FF}}, {}, 0, watch_stop(0x1003, 0x07FF, 0x1001, 2)},
        {"watch by a push well below a stack far above it",
         {0x10, 0xCE, 0x80, 0x00,  // 1000 LDS #$8000
          0x34, 0xFF,              // 1004 PSHS PC,U,Y,X,DP,B,A,CC   writes $7FF4-$7FFF
          0x20, 0xFE},             // 1006 BRA *
         {}, {{0x7FF4, 0x7FF4}}, {}, 0, watch_stop(0x1006, 0x7FF4, 0x1004, 2)},
        {"watch by a push from a stack at the bottom of memory",
         {0x10, 0xCE, 0x00, 0x0C,  // 1000 LDS #$000C
          0x34, 0xFF,              // 1004 PSHS PC,U,Y,X,DP,B,A,CC   writes $0000-$000B
          0x20, 0xFE},             // 1006 BRA *
         {}, {{0x0005, 0x0005}}, {}, 0, watch_stop(0x1006, 0x0005, 0x1004, 2)},
        {"a push just below a watched range passes",
         {0x34, 0x02,  // 1000 PSHS A       writes $07FF
          0x20, 0xFE}, // 1002 BRA *
         {0x1002}, {{0x0800, 0x0900}}, {}, 0, stop_at(BatchStop::breakpoint, 0x1002, 1)},
        {"watch by a subroutine call's return address",
         {0x8D, 0x01,  // 1000 BSR 1003
          0x12,        // 1002 NOP
          0x39},       // 1003 RTS
         {}, {{0x07FE, 0x07FE}}, {}, 0, watch_stop(0x1003, 0x07FE, 0x1000, 1)},
        {"watch by a word store straddling the range start",
         {0xCC, 0x12, 0x34,  // 1000 LDD #$1234
          0xFD, 0x1F, 0xFF,  // 1003 STD $1FFF
          0x20, 0xFE},       // 1006 BRA *
         {}, {{0x2000, 0x20FF}}, {}, 0, watch_stop(0x1006, 0x2000, 0x1003, 2)},
        {"watch by a word store straddling the range end",
         {0xFD, 0x20, 0xFF,  // 1000 STD $20FF
          0x20, 0xFE},       // 1003 BRA *
         {}, {{0x2000, 0x20FF}}, {}, 0, watch_stop(0x1003, 0x20FF, 0x1000, 1)},
        {"a word into two watched bytes names the lower",
         {0xFD, 0x20, 0x00,  // 1000 STD $2000
          0x20, 0xFE},       // 1003 BRA *
         {}, {{0x2001, 0x2001}, {0x2000, 0x2000}}, {}, 0, watch_stop(0x1003, 0x2000, 0x1000, 1)},
        {"watch in the vector shadow",
         {0x8E, 0x12, 0x34,  // 1000 LDX #$1234
          0xBF, 0xFF, 0xFE,  // 1003 STX $FFFE
          0x20, 0xFE},       // 1006 BRA *
         {}, {{0xFFFF, 0xFFFF}}, {}, 0, watch_stop(0x1006, 0xFFFF, 0x1003, 2)},
        {"watch on the I/O page",
         {0x86, 0x41,        // 1000 LDA #'A'
          0xB7, 0xFF, 0x00,  // 1002 STA $FF00
          0x20, 0xFE},       // 1005 BRA *
         {}, {{0xFF00, 0xFF04}}, {}, 0, watch_stop(0x1005, 0xFF00, 0x1002, 2)},
        {"a watch stop comes before a breakpoint on the next instruction",
         {0x86, 0x55,        // 1000 LDA #$55
          0xB7, 0x20, 0x00,  // 1002 STA $2000
          0x20, 0xFE},       // 1005 BRA *
         {0x1005}, {{0x2000, 0x2000}}, {}, 0, watch_stop(0x1005, 0x2000, 0x1002, 2)},
        {"writes outside every watched range pass",
         {0xB7, 0x1F, 0xFF,  // 1000 STA $1FFF
          0xB7, 0x21, 0x00,  // 1003 STA $2100
          0xB7, 0xFF, 0x05,  // 1006 STA $FF05
          0x20, 0xFE},       // 1009 BRA *
         {0x1009}, {{0x2000, 0x20FF}}, {}, 0, stop_at(BatchStop::breakpoint, 0x1009, 3)},
        {"unrecognised", {0x12, 0x01}, {}, {}, {}, 0, unrecognised_stop(0x1001, 0x01, 0, 1)},
        {"unrecognised after a prefix names the prefix and the byte after it", {0x10, 0x01}, {}, {}, {}, 0,
         unrecognised_stop(0x1000, 0x10, 0x01, 0)},
        {"sync with no key", {0x12, 0x13, 0x20, 0xFE}, {}, {}, {}, 0, stop_at(BatchStop::sync, 0x1001, 1)},
        {"sync with a key queued proceeds",
         {0x13,              // 1000 SYNC
          0xB6, 0xFF, 0x09,  // 1001 LDA $FF09
          0x20, 0xFE},       // 1004 BRA *
         {0x1004}, {}, {'k'}, 0, stop_at(BatchStop::breakpoint, 0x1004, 2)},
    };
    for (const Case& c : cases) {
        // Cases share the machine and its memory. Without this, $2000 would keep the $55 of an
        // earlier store, and the case that stores 0 over 0 would no longer test a write that
        // changes nothing.
        reset();
        place(0x1000, c.program);
        machine.pc = 0x1000;
        // A push lowers S before it writes, so the first byte goes to $07FF, the address the push
        // cases are built on.
        machine.s = 0x0800;
        BatchMachine m;
        for (uint16_t address : c.breakpoints) m.breakpoints.add(address);
        for (auto [first, last] : c.watches) m.watches.add(first, last);
        // This must follow reset(), because queue_keys can put the first key straight into the
        // machine's latch instead of the queue.
        queue_keys(m, c.keys);
        // A max of 0 cannot be passed on as it is: batch_run takes 0 as no limit, and a program
        // that misses its stop would spin in BRA * forever.
        EXPECT_EQ(describe(batch_run(m, c.max ? c.max : 1000)), describe(c.expected)) << c.name;
        // The machine itself has to rest at the reported address, since a later run or step goes
        // on from machine.pc.
        EXPECT_EQ(machine.pc, c.expected.pc) << c.name;
    }
}

TEST_F(BatchRunTest, StoresUnderWatchStillReachMemoryShadowAndDisplay) {
    place(0x1000, {
                      0xCC, 0x41, 0x42,  // 1000 LDD #$4142
                      0xFD, 0x30, 0x00,  // 1003 STD $3000
                      0xFD, 0xFF, 0xF0,  // 1006 STD $FFF0
                      0xB7, 0xFF, 0x00,  // 1009 STA $FF00
                      0x20, 0xFE,        // 100C BRA *
                  });
    machine.pc = 0x1000;
    BatchMachine m;
    // Placed behind the last store, so reaching it shows that none of the three stores was taken
    // for a write to the watched $0000.
    m.breakpoints.add(0x100C);
    m.watches.add(0x0000, 0x0000);  // lowers the write limit under every store
    EXPECT_EQ(batch_run(m, 1000).kind, BatchStop::breakpoint);
    EXPECT_EQ(image[0x3000], 0x41);
    EXPECT_EQ(image[0x3001], 0x42);
    // The shadow is indexed from $FFF0. STD puts A, the high byte, at the lower address, so $41 is
    // in element 0 and $42 in element 1.
    EXPECT_EQ(machine.vector_shadow[0], 0x41);
    EXPECT_EQ(machine.vector_shadow[1], 0x42);
    // $41 stored at $FF00 appears as a character in the first cell of the display.
    EXPECT_EQ(display_buffer.cells[0][0], 'A');
}

TEST_F(BatchRunTest, StopsLastOnlyForTheirRun) {
    place(0x1000, counting_loop);
    machine.pc = 0x1000;
    BatchMachine m;
    m.breakpoints.add(0x1003);
    m.watches.add(0x2000, 0x2000);
    EXPECT_EQ(batch_run(m, 1000).kind, BatchStop::watch);
    // The watch lowered this global limit for its run. It has to be back at IO_PAGE afterwards, or
    // later stores by a machine without watches would still meet the lowered limit.
    EXPECT_EQ(write_limit, IO_PAGE);
    BatchMachine none;
    EXPECT_EQ(describe(batch_run(none, 100)), describe(stop_at(BatchStop::limit, 0x1003, 100)));
    // The first run did one INC and stopped at $1003. The second starts with BRA, so its 100
    // instructions are 50 BRA and 50 INC: 1 + 50 = 51.
    EXPECT_EQ(image[0x2000], 51);
}

TEST_F(BatchRunTest, CyclesAreTotalledAsStepTotalsThem) {
    place(0x1000, counting_loop);  // INC extended 7 cycles, BRA 3
    machine.pc = 0x1000;
    // Starting from 1000 shows that a run adds to the total; one that overwrote it would leave 20.
    machine.total_cycles = 1000;
    BatchMachine m;
    EXPECT_EQ(batch_run(m, 4).kind, BatchStop::limit);
    // Four instructions cost 7 + 3 + 7 + 3 = 20 cycles. The step that follows is an INC and adds
    // 7.
    EXPECT_EQ(machine.total_cycles, 1020);
    batch_step(m);
    EXPECT_EQ(machine.total_cycles, 1027);
}

TEST_F(BatchRunTest, AnUnrecognisedStopAddsNoCycles) {
    place(0x1000, {0x12, 0x01});  // 1000 NOP (2 cycles), 1001 an unrecognised byte
    machine.pc = 0x1000;
    BatchMachine m;
    EXPECT_EQ(batch_run(m, 1000).kind, BatchStop::unrecognised);
    // The 2 cycles of NOP are the whole total; the refused byte contributes nothing, although it
    // was fetched.
    EXPECT_EQ(machine.total_cycles, 2);
}

// Reads keys into $3000 on until five have come, each after SYNC has waited
// for it.
const std::vector<uint8_t> key_reader = {
    0x8E, 0x30, 0x00,  // 1000       LDX #$3000
    0x13,              // 1003 next: SYNC
    0xB6, 0xFF, 0x08,  // 1004       LDA $FF08
    0x27, 0xF9,        // 1007       BEQ next      (no key after all)
    0xB6, 0xFF, 0x09,  // 1009       LDA $FF09
    0xA7, 0x80,        // 100C       STA ,X+
    0x8C, 0x30, 0x05,  // 100E       CMPX #$3005
    0x26, 0xF0,        // 1011       BNE next
    0x20, 0xFE,        // 1013       BRA *
};

TEST_F(BatchRunTest, QueuedKeysReachTheProgramOneAfterEachRead) {
    place(0x1000, key_reader);
    machine.pc = 0x1000;
    BatchMachine m;
    queue_keys(m, {'a', 'b'});
    // The machine holds one key at a time. The first goes into the latch at once, with key_ready
    // set, and the second stays in m.keys until the latch has been read.
    EXPECT_EQ(machine.key_latch, 'a');
    EXPECT_EQ(machine.key_ready, 1);
    EXPECT_EQ(m.keys.size(), 1u);
    // LDX is one instruction and each key takes seven, SYNC to BNE: 1 + 2 * 7 = 15. The third SYNC
    // finds no key, stops the run and is not counted.
    EXPECT_EQ(describe(batch_run(m, 0)), describe(stop_at(BatchStop::sync, 0x1003, 15)));
    EXPECT_EQ(image[0x3000], 'a');
    EXPECT_EQ(image[0x3001], 'b');
    EXPECT_EQ(image[0x3002], 0);
    EXPECT_EQ(machine.key_ready, 0);
    // The latch is empty again, so the run resumes on the very SYNC it stopped at and finds a key
    // there.
    queue_keys(m, {'c', 'd', 'e'});
    // With no limit given, this breakpoint ends the run once the fifth key has let BNE fall
    // through to BRA *.
    m.breakpoints.add(0x1013);
    EXPECT_EQ(batch_run(m, 0).kind, BatchStop::breakpoint);
    // The length is given because nothing guarantees a terminator behind the five bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[0x3000]), 5), "abcde");
    EXPECT_TRUE(m.keys.empty());
}

// Queueing must not overwrite a latched key the program has yet to read, so 'x' stays and 'y'
// waits in m.keys.
TEST_F(BatchRunTest, QueuedKeysWaitBehindAKeyNotYetRead) {
    machine.key_latch = 'x';
    machine.key_ready = 1;
    BatchMachine m;
    queue_keys(m, {'y'});
    EXPECT_EQ(machine.key_latch, 'x');
    EXPECT_EQ(m.keys.size(), 1u);
}

TEST_F(BatchRunTest, StepFeedsKeysAsARunDoes) {
    place(0x1000, {0xB6, 0xFF, 0x09, 0xB6, 0xFF, 0x09});  // LDA $FF09 twice
    machine.pc = 0x1000;
    BatchMachine m;
    queue_keys(m, {'p', 'q'});
    batch_step(m);
    EXPECT_EQ(machine.a, 'p');
    // Reading $FF09 emptied the latch, and the same step refilled it from the queue before
    // returning. No SYNC is involved.
    EXPECT_EQ(machine.key_latch, 'q');
    EXPECT_EQ(machine.key_ready, 1);
    batch_step(m);
    EXPECT_EQ(machine.a, 'q');
    EXPECT_EQ(machine.key_ready, 0);
}

// The whole visible machine, for comparing two runs.
struct Snapshot {
    // The copy still carries the pointer to live memory, which is why the bytes are kept
    // separately in image.
    MachineState registers;
    std::vector<uint8_t> image;
};

// Reads through machine.memory, not the fixture's image, so it captures whichever side is
// currently swapped into machine.
Snapshot snapshot() { return {machine, std::vector<uint8_t>(machine.memory, machine.memory + MEMORY_SIZE)}; }

// Returns the first difference found, or an empty string when the two agree. Registers are
// compared as formatted text, which leaves out the memory pointers; those differ between the sides
// by design.
std::string difference(const Snapshot& batch, const Snapshot& step) {
    const MachineState& l = batch.registers;
    const MachineState& r = step.registers;
    auto registers = [](const MachineState& s) {
        char text[160];
        std::snprintf(text, sizeof text, "cc=%02X a=%02X b=%02X dp=%02X x=%04X y=%04X u=%04X s=%04X pc=%04X cycles=%d/%d key=%02X/%d",
                      s.cc, s.a, s.b, s.dp, s.x, s.y, s.u, s.s, s.pc, s.total_cycles, s.instruction_cycles,
                      s.key_latch, s.key_ready);
        return std::string(text);
    };
    if (registers(l) != registers(r)) return registers(l) + " against " + registers(r);
    for (int i = 0; i < 16; ++i)
        if (l.vector_shadow[i] != r.vector_shadow[i]) return "vector shadow byte " + std::to_string(i);
    // The address in the message is decimal: $1000 is reported as 4096.
    for (int i = 0; i < MEMORY_SIZE; ++i)
        if (batch.image[i] != step.image[i]) return "memory at " + std::to_string(i);
    return "";
}

// Random images and registers run in stretches by batch_run (with random
// breakpoints and watched ranges) and by execute_instruction with the cycles
// totalled as Step does, the same number of instructions each: the machines
// must agree after every stretch. An unrecognised opcode or a SYNC without
// a key is stepped over on both sides.
TEST_F(BatchRunTest, RunsAgreeWithSteppingOnRandomPrograms) {
    constexpr int SEEDS = 12;
    // A lower bound, as the loop tests it between stretches of at most 2000 instructions; a seed
    // can reach 101,999.
    constexpr uint64_t INSTRUCTIONS_PER_SEED = 100'000;
    std::vector<uint8_t> step_image(MEMORY_SIZE);
    for (int seed = 0; seed < SEEDS; ++seed) {
        // mt19937 yields the same sequence for a seed on every platform, so the seed and stretch
        // in a failure message are enough to repeat it.
        std::mt19937 random(static_cast<unsigned>(seed));
        auto word = [&random] { return static_cast<uint16_t>(random()); };
        reset();
        for (uint8_t& byte : image) byte = static_cast<uint8_t>(random());
        for (uint8_t& byte : machine.vector_shadow) byte = static_cast<uint8_t>(random());
        // The elements of a braced list are evaluated left to right, so the draws reach the same
        // registers with every compiler. The first four are cut to 8 bits.
        set_registers({static_cast<uint16_t>(word() & 0xFF), static_cast<uint16_t>(word() & 0xFF),
                       static_cast<uint16_t>(word() & 0xFF), static_cast<uint16_t>(word() & 0xFF), word(), word(),
                       word(), word()});
        machine.pc = word();
        machine.key_latch = word() & 0xFF;
        machine.key_ready = word() & 1;
        step_image = image;
        MachineState step_machine = machine;
        // The copied state still points at image. Without this line both sides would write to the
        // same memory and the comparison would prove nothing.
        step_machine.memory = step_image.data();
        uint64_t executed = 0;
        for (int stretch = 0; executed < INSTRUCTIONS_PER_SEED; ++stretch) {
            BatchMachine m;
            for (int i = word() % 4; i > 0; --i) m.breakpoints.add(word());
            for (int i = word() % 3; i > 0; --i) {
                const uint16_t first = word();
                m.watches.add(first, static_cast<uint16_t>(first + word() % 512));
            }
            // From 1 to 2000; a 0 would mean a run without limit.
            const uint64_t max = 1 + word() % 2000;
            const BatchStop stop = batch_run(m, max);
            ASSERT_LE(stop.executed, max);
            executed += stop.executed;
            const Snapshot batch = snapshot();
            // Taken before machine is replaced below: execute_instruction works on the global
            // machine, so the two sides take turns in it.
            const MachineState batch_machine = machine;

            machine = step_machine;
            for (uint64_t n = 0; n < stop.executed; ++n) {
                // 1 means an instruction was carried out, 0 an unrecognised opcode. Everything
                // batch_run counted must therefore execute here as well.
                ASSERT_EQ(execute_instruction(), 1) << "seed " << seed << " stretch " << stretch;
                add_instruction_cycles();
            }
            // The batch run fetched the opcode it stopped on, with the
            // fetch's side effects on the keyboard.
            if (stop.kind == BatchStop::unrecognised) {
                // No cycles are added for this one, just as the batch run adds none.
                ASSERT_EQ(execute_instruction(), 0);
            }
            if (stop.kind == BatchStop::sync) {
                // A sync stop is justified if the stepped machine, too, is on a SYNC opcode and
                // has no key ready.
                ASSERT_EQ(mem_read(stop.pc), 0x13);
                ASSERT_EQ(machine.key_ready, 0);
            }
            const std::string different = difference(batch, snapshot());
            ASSERT_EQ(different, "") << "seed " << seed << " stretch " << stretch << " stop " << describe(stop);
            // Both go on from a new place now and then, so that no seed spends
            // itself in one loop or on one CWAI.
            const uint16_t next = stop.kind == BatchStop::limit && word() % 4 != 0 ? machine.pc : word();
            // After a limit stop three draws in four go on from the same pc; after another kind of
            // stop the pc is drawn anew, which also moves past an unrecognised opcode or a waiting
            // SYNC. The order matters: the stepped state is saved with the new pc, then the batch
            // state returns and gets the same pc. Each state brings its own memory pointer along.
            machine.pc = next;
            step_machine = machine;
            machine = batch_machine;
            machine.pc = next;
        }
    }
}

}  // namespace
