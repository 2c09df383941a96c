// Starting morva from the shell: files loaded from the command line, a
// machine state restored, the quick start, the summaries and bad arguments.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "harness/exec_session.h"
#include "harness/files_fixture.h"
#include "harness/monitor_session.h"
#include "harness/morva_screen.h"
#include "harness/process_run.h"
#include "harness/terminal_session.h"

namespace {

// Reads the whole file in binary, so that it can be compared with memory byte for byte. A file
// that cannot be opened gives an empty vector.
std::vector<uint8_t> example_bytes(const std::string& name) {
    std::ifstream file(std::string(MORVA_EXAMPLES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TerminalSession::Options started_with(const std::vector<std::string>& arguments, const std::string& directory = "") {
    TerminalSession::Options options;
    options.arguments = arguments;
    options.directory = directory;
    return options;
}

// Looks at the screen once without waiting, so a test can check something else at every look. Text
// from the bottom row, the menu and the frame must all be there, which a half-drawn screen does
// not satisfy; the frame may be of double or single lines.
bool main_screen_shown(const TerminalSession& s) {
    return s.text(23, 0, 13) == "Total Cycles:" && s.text(1, 67, 4) == "Quit" &&
           (s.text(2, 78, 1) == "═" || s.text(2, 78, 1) == "─");
}

// Never reads past the end: with fewer bytes than asked for, the result is shorter, and a
// comparison fails on the length.
std::vector<uint8_t> head(const std::vector<uint8_t>& bytes, std::size_t count) {
    return {bytes.begin(), bytes.begin() + static_cast<long>(std::min(count, bytes.size()))};
}

}  // namespace

TEST(CommandLine, HelpAndVersionPrintOnStandardOutput) {
    ProcessResult help = run_morva({"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match only at the very start, so this checks that the help begins
    // with the usage line.
    EXPECT_EQ(help.output.rfind("Usage: morva [OPTION]... [FILE[@ADDRESS]]...\n", 0), 0u) << help.output;
    for (const char* option : {"--state FILE", "--quick", "--help", "--version"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    EXPECT_EQ(help.errors, "");
    // The short option is compared with the long one's output, so the two cannot drift apart.
    EXPECT_EQ(run_morva({"-h"}).output, help.output);

    ProcessResult version = run_morva({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "morva 1.0\n");
    EXPECT_EQ(version.errors, "");
}

// Each command line must be refused without the screen being started. One directory holds a file
// for every kind of refusal, and the cases name them relative to it.
TEST(CommandLine, BadArgumentsEndWithStatusTwoBeforeTheTerminal) {
    TemporaryDirectory directory;
    directory.write("good.bin", {0x12});
    // 65536 bytes fill the whole memory, so they fit at address 0 alone; loaded at $2000 they
    // would run past $FFFF.
    directory.write("long.bin", patterned_bytes(65536));
    directory.write("bad.s19", {'S', '1', '0', '4', '1', '0', '0', '0', '1', '2', 'D', '9', '\n',
                                'S', '1', '0', '4', '1', '0', '0', '1', '1', '2', '0', '0', '\n'});
    // One byte short of the 14 values a state needs.
    directory.write("short.state", patterned_bytes(13));
    // Fourteen bytes, but $0D $0A is one value: thirteen values.
    directory.write("pair.state", {0, 0x0D, 0x0A, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    std::filesystem::create_directory(directory.file("folder"));
    // Opening a FIFO to read waits until something writes to it, so morva has to look at the kind
    // of file first or this case would hang.
    ASSERT_EQ(mkfifo(directory.file("fifo").c_str(), 0600), 0);

    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // In -qx the q is valid, so the message names only the x. A good file before a missing one
    // does not save the start: any argument that fails ends it.
    const Case cases[] = {
        {{"-x"}, "morva: -x: unknown option\n"},
        {{"-qx"}, "morva: -x: unknown option\n"},
        {{"--bogus"}, "morva: --bogus: unknown option\n"},
        {{"--quick=yes"}, "morva: --quick: takes no argument\n"},
        {{"-s"}, "morva: -s: requires an argument\n"},
        {{"good.bin", "--state"}, "morva: --state: requires an argument\n"},
        {{"missing.bin"}, "morva: missing.bin: No such file or directory\n"},
        {{"--", "-q"}, "morva: -q: No such file or directory\n"},  // a file name after --
        {{"missing.bin@1000"}, "morva: missing.bin: No such file or directory\n"},
        {{"good.bin", "missing.bin"}, "morva: missing.bin: No such file or directory\n"},
        {{"folder"}, "morva: folder: not a regular file\n"},
        {{"fifo"}, "morva: fifo: not a regular file\n"},
        {{"/dev/null"}, "morva: /dev/null: not a regular file\n"},
        {{"long.bin@2000"}, "morva: long.bin: File too long\n"},
        {{"bad.s19"}, "morva: bad.s19: Bad record, line 2\n"},
        {{"-s", "missing.state"}, "morva: missing.state: No such file or directory\n"},
        {{"-s", "short.state"}, "morva: short.state: too short for a machine state (14 values)\n"},
        {{"--state", "pair.state"}, "morva: pair.state: too short for a machine state (14 values)\n"},
        {{"-s", "folder"}, "morva: folder: not a regular file\n"},
    };
    for (const Case& c : cases) {
        // The arguments are joined only to label a failure, as many cases share a status and some
        // share a message.
        std::string arguments;
        for (const std::string& argument : c.arguments) arguments += argument + " ";
        ProcessResult result = run_morva(c.arguments, directory.path());
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(result.errors, c.message) << arguments;
        EXPECT_EQ(result.output, "") << arguments << ": nothing reaches the terminal";
    }
}

// Covers the ways to write an address: plain hexadecimal, with a dollar sign, in small letters,
// and left out, which means 0.
TEST(CommandLine, RawFilesLoadInOrderAtTheirAddresses) {
    TemporaryDirectory directory;
    std::vector<uint8_t> first = patterned_bytes(300, 1);
    std::vector<uint8_t> second = patterned_bytes(100, 2);
    std::vector<uint8_t> at_zero = patterned_bytes(64, 3);
    // Every display register before the screen exists: draw, move, delete
    // the top line, clear.
    std::vector<uint8_t> display = {'A', 0x05, 0x03, 0x09, 0x0C};
    directory.write("first.bin", first);
    directory.write("second.bin", second);
    directory.write("zero.bin", at_zero);
    directory.write("display.bin", display);
    TerminalSession s(started_with({"first.bin@1000", "second.bin@$1080", "zero.bin", "display.bin@ff00"},
                                   directory.path()));
    ASSERT_TRUE(s.wait_for_main_screen()) << s.screen();

    std::vector<uint8_t> expected = first;
    // The second file starts at $1080, $80 bytes into the first, and ends before it does. Its 100
    // bytes replace those of the first, whose bytes on both sides must remain.
    std::copy(second.begin(), second.end(), expected.begin() + 0x80);  // the later file wins
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(read_memory(s, 0x1000, bytes)) << s.screen();
    // Only the first 256 of the 300 bytes are compared. The second file covers offsets 128 to 227,
    // so both of its edges are within them.
    EXPECT_EQ(bytes, head(expected, 256));
    ASSERT_TRUE(read_memory(s, 0x0000, bytes)) << s.screen();
    EXPECT_EQ(head(bytes, 64), at_zero);
    ASSERT_TRUE(read_memory(s, 0xFF00, bytes)) << s.screen();
    // The bytes loaded over the display registers must read back as they were in the file,
    // whatever they did to the display.
    EXPECT_EQ(head(bytes, 5), display);
    EXPECT_EQ(s.text(22, 0, 75), status_registers(0, 0, 0, 0, 0, 0, 0, 0, 0)) << "a raw image sets no register";
}

// An address after a record file's name moves the start address along with the data: the same file
// gives PC=$1000 on its own and PC=$2000 with @2000.
TEST(CommandLine, RecordFileLoadsAtItsAddressesOrMovedAndSetsPc) {
    struct Case {
        std::string argument;
        uint16_t address;
    };
    const Case cases[] = {
        {std::string(MORVA_EXAMPLES) + "/greeting.s19", 0x1000},
        {std::string(MORVA_EXAMPLES) + "/greeting.s19@2000", 0x2000},
    };
    // The raw image of the same program is the reference for both cases, since moving the records
    // changes where the bytes go but not the bytes.
    std::vector<uint8_t> image = example_bytes("greeting.bin");
    for (const Case& c : cases) {
        TerminalSession s(started_with({"-q", c.argument}));
        ASSERT_TRUE(s.wait_for_main_screen()) << c.argument << "\n" << s.screen();
        EXPECT_EQ(shown_pc(s), hex4(c.address)) << c.argument << ": PC from the S9 record";
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(read_memory(s, c.address, bytes)) << c.argument << "\n" << s.screen();
        EXPECT_EQ(head(bytes, image.size()), image) << c.argument;
    }
}

// The state is named before the record file, yet its PC of $C000 must win over the file's $1000:
// the registers are set after all loads, whatever the order of the arguments.
TEST(CommandLine, StateFileSetsTheRegistersAfterTheLoads) {
    TemporaryDirectory directory;
    // CC=$D0 A=$12 B=$34 DP=$56 X=$2000 Y=$0D1A U=$8000 S=$7FFF PC=$C000
    directory.write("machine.state",
                    {0xD0, 0x12, 0x34, 0x56, 0x20, 0x00, 0x0D, 0x1A, 0x80, 0x00, 0x7F, 0xFF, 0xC0, 0x00});
    TerminalSession s(started_with(
        {"--state", "machine.state", std::string(MORVA_EXAMPLES) + "/greeting.s19"}, directory.path()));
    ASSERT_TRUE(s.wait_for_main_screen()) << s.screen();
    // The file starts with CC, while status_registers takes A, B and DP before it. Y=$0D1A also
    // shows that a $0D not followed by $0A is an ordinary byte.
    EXPECT_EQ(s.text(22, 0, 75), status_registers(0x12, 0x34, 0x56, 0xD0, 0x2000, 0x0D1A, 0x8000, 0x7FFF, 0xC000))
        << "the state's PC, not the start record's\n" << s.screen();
    // Loading and restoring run no instruction, so the count starts at 0.
    EXPECT_EQ(s.text(23, 0, 15), "Total Cycles: 0");
}

TEST(CommandLine, QuickStartShowsNoTitle) {
    TerminalSession s(started_with({"-q"}));
    bool title_seen = false;
    // The title is looked for at every poll, before the test for the main screen, because a title
    // that came and went would not be seen at the end.
    ASSERT_TRUE(s.wait_until([&] {
        if (s.row(7).find("M O R V A") != std::string::npos || s.row(11).find("Version") != std::string::npos)
            title_seen = true;
        return main_screen_shown(s);
    }, 15000)) << s.screen();
    EXPECT_FALSE(title_seen);
    EXPECT_EQ(s.text(22, 0, 75), status_registers(0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(highlighted_menu_entry(s), 0);
    // Also proves that the quick start leaves the menu working: q picks Quit, return confirms it,
    // and the process must end with status 0.
    s.type("q\r");
    EXPECT_TRUE(s.wait_exit_zero());
}

// The README's first session, started from the shell with the source.
TEST(CommandLine, FirstSessionFromTheShell) {
    // Starting in the directory above the examples lets the file be named examples/greeting.asm,
    // as a user in the project's directory types it.
    TerminalSession s(started_with({"examples/greeting.asm"}, std::string(MORVA_EXAMPLES) + "/.."));
    ASSERT_TRUE(s.wait_for_main_screen()) << s.screen();
    ASSERT_TRUE(execute_from(s, "1000"));
    // No mode has been chosen yet, so executing from $1000 lists and runs one instruction. Its row
    // in the listing and the new A are waited for separately, as they need not appear together.
    ASSERT_TRUE(s.wait_until([&] {
        return s.text(listing_screen_row(1), 1, 5) == "1000:" && s.text(listing_screen_row(1), 26, 3) == "lda";
    })) << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return s.text(22, 0, 4) == "A=1E"; })) << s.screen();
    s.press(Key::esc);
    ASSERT_TRUE(add_breakpoint_at(s, "1019")) << s.screen();
    ASSERT_TRUE(select_run_mode(s, 3));
    ASSERT_TRUE(execute_from(s, "1000"));
    ASSERT_TRUE(s.wait_until([&] { return s.text(11, 29, 22) == "BREAKPOINT ENCOUNTERED"; })) << s.screen();
    // No key is pressed here: the message has to go away by itself, and only then is PC checked at
    // the breakpoint.
    ASSERT_TRUE(s.wait_until([&] { return s.text(11, 29, 22) != "BREAKPOINT ENCOUNTERED"; }, 6000)) << s.screen();
    EXPECT_TRUE(s.wait_until([&] { return shown_pc(s) == "1019"; })) << s.screen();
}

// A program written for the chip, run under its data sheet: the version box
// says so, and Step lists and executes ASR.
TEST(CommandLine, DatasheetRunsTheChipsInstructionSet) {
    TemporaryDirectory directory;
    directory.write("halve.bin", {0x86, 0x81, 0x47});  // lda #$81; asra
    TerminalSession s(started_with({"--datasheet", "halve.bin@1000"}, directory.path()));
    ASSERT_TRUE(s.wait_text(11, 24, "Version 1.0 - MC6809 data sheet", 6000)) << s.screen();
    // The box spans columns 20 to 58. The 31 characters of the text stand in columns 24 to 54, so
    // the margins on both sides are equal.
    EXPECT_EQ(s.text(10, 20, 39), "╒═════════════════════════════════════╕");
    ASSERT_TRUE(s.wait_for_main_screen()) << s.screen();
    EXPECT_EQ(s.text(22, 0, 75), status_registers(0, 0, 0, 0, 0, 0, 0, 0, 0));
    ASSERT_TRUE(execute_from(s, "1000"));
    // The first step must be finished before the space is sent, as that key is what asks for the
    // second.
    ASSERT_TRUE(s.wait_until([&] { return s.text(22, 0, 4) == "A=81"; })) << s.screen();
    s.type(" ");
    ASSERT_TRUE(s.wait_until([&] {
        return s.text(listing_screen_row(2), 1, 5) == "1002:" && s.text(listing_screen_row(2), 26, 4) == "asra";
    })) << s.screen();
    // The shift keeps the sign bit: $81 is 10000001 and becomes 11000000, which is $C0.
    EXPECT_TRUE(s.wait_until([&] { return s.text(22, 0, 4) == "A=C0"; })) << s.screen();
}

// Every error of a source, as compilers print them, and nothing of the
// screen; a good source starts the screen with its bytes and END's PC.
// This system's own set has no ASR: a source that uses it is refused at
// load, naming the data sheet; --pragma reaches the sources loaded.
TEST(CommandLine, ASourceWithAsrIsRefusedOnThisSystemsSetAndPragmasReachIt) {
    TemporaryDirectory directory;
    const std::string halve = " lda #$81\n asra\n";
    directory.write("halve.asm", std::vector<uint8_t>(halve.begin(), halve.end()));
    ProcessResult refused = run_morva({"halve.asm"}, directory.path());
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.errors,
              "halve.asm:2:2: error: asra is not in this instruction set; start morva with --datasheet to run it\n");
    ProcessResult unknown = run_morva({"--pragma=cescapes,nosuch", "halve.asm"}, directory.path());
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.errors, "morva: --pragma: unknown pragma \"nosuch\"\n");
}

TEST(CommandLine, ASourceIsAssembledAndItsErrorsEndWithStatusTwo) {
    TemporaryDirectory directory;
    directory.write("bad.asm", {' ', 'n', 'o', 'p', '\n', ' ', 'l', 'd', 'a', ' ', '#', '$', '1', '2', '3', '4', '\n',
                                ' ', 'b', 'o', 'g', 'u', 's', '\n'});
    ProcessResult result = run_morva({"bad.asm@2000"}, directory.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.output, "");
    // Both errors are expected, in the order of the lines: the assembler must go on after the
    // first one.
    EXPECT_EQ(result.errors,
              "bad.asm:2:7: error: value 4660 does not fit in 8 bits\n"
              "bad.asm:3:2: error: unknown operation bogus\n");
    EXPECT_EQ(run_morva({"missing.asm"}, directory.path()).errors, "morva: missing.asm: No such file or directory\n");

    // A source without errors starts the screen. PC comes from its END, and the bytes assembled
    // must equal greeting.bin, so the source and that file have to be changed together.
    TerminalSession s(started_with({"greeting.asm"}, MORVA_EXAMPLES));
    ASSERT_TRUE(s.wait_for_main_screen());
    EXPECT_EQ(shown_pc(s), "1000");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(read_memory(s, 0x1000, bytes)) << s.screen();
    const std::vector<uint8_t> greeting = example_bytes("greeting.bin");
    EXPECT_EQ(head(bytes, greeting.size()), greeting);
}
