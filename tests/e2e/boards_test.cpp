// Machines other than the specified one: the sbc's monitor in the screen
// and in batch mode, the interrupt example, a bad machine file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "harness/exec_session.h"
#include "harness/process_run.h"
#include "harness/terminal_session.h"

namespace {

const std::string project = std::filesystem::path(MORVA_EXAMPLES).parent_path().string();

ProcessResult run_batch(const std::vector<std::string>& arguments, const std::string& input = "") {
    return run_morva(arguments, ProcessInput{project, input, true, 10000});
}

}  // namespace

TEST(Boards, TheSbcMonitorBootsToItsPromptAndAnswersInRunMode) {
    TerminalSession::Options options = examples_options();
    options.arguments = {"--machine", "sbc", "monitor.asm"};
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_until([&] { return s.text(11, 31, 17) == "Version 1.0 - sbc"; }, 8000))
        << "the version box names the machine\n" << s.screen();
    ASSERT_TRUE(s.wait_for_main_screen());
    EXPECT_EQ(shown_pc(s), "C000") << "the reset vector";
    ASSERT_TRUE(select_run_mode(s, 3));
    ASSERT_TRUE(execute_from(s, ""));
    ASSERT_TRUE(s.wait_text(3, 0, "MORVA sbc monitor ")) << s.screen();
    ASSERT_TRUE(s.wait_text(4, 0, "> ")) << s.screen();
    s.type("d c000\r");
    ASSERT_TRUE(s.wait_text(5, 0, "C000: 10 CE 80 00 86 03 B7 A0 00 86 15 B7 A0 00 8E C1")) << s.screen();
    EXPECT_EQ(s.text(4, 0, 9), "> d c000 ");
    ASSERT_TRUE(s.wait_text(6, 0, "> ")) << s.screen();
    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return !s.cursor_visible(); })) << s.screen();
    EXPECT_EQ(s.text(5, 0, 5), "C000:") << "what the program drew stays\n" << s.screen();
}

TEST(Boards, TheExampleScriptsPass) {
    ProcessResult monitor = run_batch({"--batch", "examples/monitor.script"});
    EXPECT_EQ(monitor.status, 0) << monitor.output << monitor.errors;
    EXPECT_EQ(monitor.output, "5 passed, 0 failed\n");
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
    ProcessResult batch = run_batch({"--batch", "-"}, "machine " + file + "\n");
    EXPECT_EQ(batch.status, 2);
    EXPECT_NE(batch.errors.find(file + ":4: acia.address:"), std::string::npos) << batch.errors;
    ProcessResult unknown = run_batch({"--machine", "nowhere.toml", "--batch", "-"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.errors,
              "morva: nowhere.toml: not a built-in machine (specified, sbc) nor a file that can be read\n");
    std::filesystem::remove(file);
}
