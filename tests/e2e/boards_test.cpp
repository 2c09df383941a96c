// Machines other than the specified one: the sbc's monitor and BASIC in the
// screen and in batch mode, Step and Trace from the reset vector, the
// interrupt example, a bad machine file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "harness/exec_session.h"
#include "harness/morva_screen.h"
#include "harness/process_run.h"
#include "harness/terminal_session.h"

namespace {

// The scripts below are named from this directory as examples/NAME, and a relative machine file
// name is looked up from here too. The anonymous namespace keeps this constant and run_batch apart
// from those of the same name in other tests.
const std::string project = std::filesystem::path(MORVA_EXAMPLES).parent_path().string();

ProcessResult run_batch(const std::vector<std::string>& arguments, const std::string& input = "") {
    return run_morva(arguments, ProcessInput{project, input, true, 10000});
}

}  // namespace

// Goes from the title to a command answered by the program and back to the menu. Each key waits
// for the screen that must come before it, because keys sent early could reach the wrong reader.
TEST(Boards, TheSbcMonitorBootsToItsPromptAndAnswersInRunMode) {
    TerminalSession::Options options = examples_options();
    options.arguments = {"--machine", "sbc", "monitor.asm"};
    TerminalSession s(options);
    // This has to come before the wait for the main screen, which takes the version box's place.
    ASSERT_TRUE(s.wait_until([&] { return s.text(11, 31, 17) == "Version 1.0 - sbc"; }, 8000))
        << "the version box names the machine\n" << s.screen();
    ASSERT_TRUE(s.wait_for_main_screen());
    EXPECT_EQ(shown_pc(s), "C000") << "the reset vector";
    ASSERT_TRUE(select_run_mode(s, 3));
    // The empty address means to start at the current PC, so the program begins where the reset
    // vector points without the test typing it.
    ASSERT_TRUE(execute_from(s, ""));
    ASSERT_TRUE(s.wait_text(3, 0, "MORVA sbc monitor ")) << s.screen();
    ASSERT_TRUE(s.wait_text(4, 0, "> ")) << s.screen();
    s.type("d c000\r");
    // The dump shows the monitor's own first 16 bytes. 10 CE 80 00 is the lds #$8000 that Step
    // lists at the same address in a later test.
    ASSERT_TRUE(s.wait_text(5, 0, "C000: 10 CE 80 00 86 03 B7 A0 00 86 15 B7 A0 00 8E C1")) << s.screen();
    EXPECT_EQ(s.text(4, 0, 9), "> d c000 ");
    ASSERT_TRUE(s.wait_text(6, 0, "> ")) << s.screen();
    s.press(Key::esc);
    // The hidden cursor is the sign that Esc has ended the run; only then does the next check show
    // that the program's text outlives it.
    ASSERT_TRUE(s.wait_until([&] { return !s.cursor_visible(); })) << s.screen();
    EXPECT_EQ(s.text(5, 0, 5), "C000:") << "what the program drew stays\n" << s.screen();
}

TEST(Boards, TheSbcBasicRunsAProgramTypedInRunMode) {
    TerminalSession::Options options = examples_options();
    options.arguments = {"--machine", "sbc", "basic.asm"};
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());
    EXPECT_EQ(shown_pc(s), "C000") << "the reset vector";
    ASSERT_TRUE(select_run_mode(s, 3));
    ASSERT_TRUE(execute_from(s, ""));
    ASSERT_TRUE(s.wait_text(3, 0, "MORVA BASIC ")) << s.screen();
    ASSERT_TRUE(s.wait_text(4, 0, "OK ")) << s.screen();
    s.type("10 for i=1 to 5:print i*i;\" \";:next\r20 print \"done\"\rrun\r");
    // Waiting for the result first means the echoed lines above it are already drawn when they are
    // checked.
    ASSERT_TRUE(s.wait_text(8, 0, "1 4 9 16 25 done ")) << s.screen();
    EXPECT_TRUE(s.wait_text(5, 0, "10 for i=1 to 5:print i*i;\" \";:next ")) << "the keys echoed as typed";
    EXPECT_TRUE(s.wait_text(6, 0, "20 print \"done\" "));
    EXPECT_TRUE(s.wait_text(7, 0, "run "));
    // The second OK shows that the program has ended and BASIC is reading commands again, before
    // Esc leaves run mode.
    ASSERT_TRUE(s.wait_text(9, 0, "OK ")) << s.screen();
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return !s.cursor_visible(); })) << s.screen();
}

// Step lists each instruction from the reset vector with the registers
// after it; Trace then goes on to the monitor's wait for a key.
TEST(Boards, StepAndTraceRunTheSbcMonitorFromItsResetVector) {
    TerminalSession::Options options = examples_options();
    options.arguments = {"--machine", "sbc", "monitor.asm"};
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());
    // CC=$50 is F ($40) and I ($10), the two interrupt masks a reset sets. S is still 0, since the
    // program loads it itself.
    EXPECT_EQ(s.text(22, 0, 75), status_registers(0, 0, 0, 0x50, 0, 0, 0, 0, 0xC000))
        << "PC from the reset vector, I and F set";
    ASSERT_TRUE(execute_from(s, ""));
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "C004"; })) << s.screen();
    EXPECT_EQ(s.text(listing_screen_row(1), 0, 54), " C000:     10 CE 80 00    lds       #$8000          ~4");
    // The value loaded has its top bit set, so N ($08) joins the two masks: $50 + $08 = $58.
    EXPECT_EQ(s.text(22, 0, 75), status_registers(0, 0, 0, 0x58, 0, 0, 0, 0x8000, 0xC004)) << "N from $8000";
    // Each space steps once more: lda #$03 takes PC from $C004 to $C006, and the three-byte sta
    // takes it to $C009. Loading 3 clears N, so CC is $50 again.
    s.type("  ");
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "C009"; })) << s.screen();
    EXPECT_EQ(s.text(listing_screen_row(3), 0, 54), " C006:     B7 A0 00       sta       >status         ~5");
    EXPECT_EQ(s.text(22, 0, 75), status_registers(0x03, 0, 0, 0x50, 0, 0, 0, 0x8000, 0xC009));
    s.press(Key::esc);
    s.settle();

    // Mode 1 is Trace. With no address given it goes on from $C009, where Step left off, and not
    // from the reset vector.
    ASSERT_TRUE(select_run_mode(s, 1));
    ASSERT_TRUE(execute_from(s, ""));
    // The two keys that stepped went to the ACIA, and the monitor echoes
    // them; once all 17 rows list getc's poll of the status, none is left.
    auto polling = [&] {
        // The polling loop is the three instructions at $C073, $C076 and $C078. A single row with
        // another address means that older instructions are still scrolling away.
        for (int r = 1; r <= 17; ++r) {
            const std::string at = s.text(listing_screen_row(r), 1, 5);
            if (at != "C073:" && at != "C076:" && at != "C078:") return false;
        }
        return true;
    };
    ASSERT_TRUE(s.wait_until(polling)) << s.screen();
    s.press(Key::esc);
    s.settle();
    // Trace can be stopped at any of the three instructions, so the row that lists the lda is
    // searched for instead of being fixed.
    int row = 1;
    while (row < 17 && s.text(listing_screen_row(row), 1, 5) != "C073:") ++row;
    EXPECT_EQ(s.text(listing_screen_row(row), 0, 54), " C073:     B6 A0 00       lda       >status         ~5")
        << s.screen();
    // The monitor set S to $8000, and two calls have pushed two bytes each: $8000 - 4 = $7FFC.
    EXPECT_EQ(s.text(22, 50, 6), "S=7FFC") << "in getc, called by getline";
    // Only the upper digit of CC is compared, because the lower flags depend on where in the loop
    // the trace stopped.
    EXPECT_EQ(s.text(22, 19, 4), "CC=5") << "I and F still set";
}

// The interrupt example prints two stop lines, one for the irq and one for a count of
// instructions. Neither is a failure, so its status is 0 like the others'.
TEST(Boards, TheExampleScriptsPass) {
    ProcessResult monitor = run_batch({"--batch", "examples/monitor.script"});
    EXPECT_EQ(monitor.status, 0) << monitor.output << monitor.errors;
    EXPECT_EQ(monitor.output, "5 passed, 0 failed\n");
    ProcessResult basic = run_batch({"--batch", "examples/basic.script"});
    EXPECT_EQ(basic.status, 0) << basic.output << basic.errors;
    EXPECT_EQ(basic.output, "10 passed, 0 failed\n");
    ProcessResult ticks = run_batch({"--batch", "examples/ticks.script"});
    EXPECT_EQ(ticks.status, 0) << ticks.output << ticks.errors;
    EXPECT_EQ(ticks.output, "stop: irq at $C015\nstop: 126 instructions at $C015\n5 passed, 0 failed\n");
}

TEST(Boards, ABadMachineFileIsNamedWithItsLineAndKey) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("morva_board_" + std::to_string(::getpid()) + ".toml")).string();
    std::ofstream(file) << "clock_hz = 1843200\n\n[acia]\naddress = 0x1A000\n";
    ProcessResult screen = run_morva({"--machine", file}, ProcessInput{project, "", true, 10000});
    EXPECT_EQ(screen.status, 2);
    EXPECT_EQ(screen.errors, "morva: " + file + ":4: acia.address: 106496 is not an address from $0000 to $FFFF\n");
    // The same file named by a machine command inside a script. Only the part with the file, line
    // and key is looked for, so the text around it is left open.
    ProcessResult batch = run_batch({"--batch", "-"}, "machine " + file + "\n");
    EXPECT_EQ(batch.status, 2);
    EXPECT_NE(batch.errors.find(file + ":4: acia.address:"), std::string::npos) << batch.errors;
    // A name that is neither built in nor a readable file gets a message listing the built-in
    // machines; a new one has to be added to this text.
    ProcessResult unknown = run_batch({"--machine", "nowhere.toml", "--batch", "-"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.errors,
              "morva: nowhere.toml: not a built-in machine (specified, sbc) nor a file that can be read\n");
    std::filesystem::remove(file);
}
