// Text fields: only typed characters become text, Backspace and Ctrl-U
// edit, a long entry stays inside its box, and the keys typed after a field
// are decoded as the keys they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "harness/exec_session.h"
#include "harness/files_fixture.h"
#include "harness/monitor_session.h"
#include "harness/morva_screen.h"
#include "harness/terminal_session.h"
#include "harness/terminal_types.h"

namespace {

struct NamedKey {
    const char* name;
    Key key;
};

// Keys that are no text; each arrives as an escape sequence whose letters or
// digits would otherwise count.
const NamedKey keys_that_are_not_text[] = {
    {"Up", Key::up},           {"Down", Key::down},           {"Left", Key::left}, {"Right", Key::right},
    {"Page Up", Key::page_up}, {"Page Down", Key::page_down}, {"Home", Key::home}, {"End", Key::end},
    {"Insert", Key::insert},   {"Delete", Key::del},          {"F1", Key::f1},     {"F5", Key::f5},
    {"Esc", Key::esc},
};

// Execute in Step mode: the dialog at rows 7-9, columns 30-52, its field at
// row 8, column 48.
constexpr int execute_row = 8;
constexpr int execute_column = 48;

bool open_execute(TerminalSession& s) {
    return choose_monitor_entry(s, MonitorEntry::execute) && wait_field(s, execute_row, execute_column);
}

// Ends the entry; memory is zero, so one NEG direct of two bytes runs at the
// address. Esc then ends Step mode.
bool step_once_from(TerminalSession& s, unsigned address) {
    s.press(Key::enter);
    bool stepped = s.wait_until([&] { return shown_pc(s) == hex4(address + 2); });
    s.press(Key::esc);
    s.settle();
    return stepped;
}

struct Snapshot {
    std::vector<char32_t> cells;
    std::vector<bool> reversed;
};

Snapshot snapshot(const TerminalSession& s) {
    Snapshot shot;
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            shot.cells.push_back(s.cell(r, c));
            shot.reversed.push_back(s.reverse(r, c));
        }
    return shot;
}

// Every cell but those of the field's span (row, from column, width cells)
// is as in the snapshot, its attribute included.
void expect_only_field_changed(const TerminalSession& s, const Snapshot& before, int row, int column, int width,
                               const std::string& what) {
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            if (r == row && c >= column && c < column + width) continue;
            size_t k = static_cast<size_t>(r * 80 + c);
            if (s.cell(r, c) != before.cells[k] || s.reverse(r, c) != before.reversed[k]) {
                ADD_FAILURE() << what << ": cell " << r << "," << c << " changed\n" << s.screen();
                return;
            }
        }
}

// A Monitor command whose field is at field_row, field_column, with typed
// entered, ends in a "DONE" box at row 11, done_column.
struct DoneBoxCommand {
    MonitorEntry entry;
    int field_row;
    int field_column;
    const char* typed;
    int done_column;
};

// Runs the command and presses the key while its DONE box is up; true once
// the box has gone.
bool press_during_done_box(TerminalSession& s, const DoneBoxCommand& command, Key key) {
    if (!choose_monitor_entry(s, command.entry) || !wait_field(s, command.field_row, command.field_column))
        return false;
    s.type(command.typed);
    if (!s.wait_text(11, command.done_column, "DONE")) return false;
    EXPECT_TRUE(s.keypad_transmit()) << "while the box is up";
    s.press(key);
    return s.wait_until([&] { return s.text(11, command.done_column, 4) != "DONE"; }, 4000);
}

}  // namespace

class DialogFieldsAtTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(DialogFieldsAtTerminal, KeysThatAreNotTextDoNotCountInExecute) {
    TerminalSession s(terminal_type_options(GetParam()));
    ASSERT_TRUE(s.wait_for_main_screen());
    unsigned address = 0x1200;
    for (const NamedKey& k : keys_that_are_not_text) {
        address += 0x0111;
        std::string digits = hex4(address);
        ASSERT_TRUE(open_execute(s)) << k.name << "\n" << s.screen();
        s.type(digits.substr(0, 2));
        s.press(k.key);
        s.type(digits.substr(2));
        ASSERT_TRUE(s.wait_until([&] {
            return s.text(execute_row, execute_column, 4) == digits && s.cursor_column() == execute_column + 4;
        })) << k.name << " shows in the field\n" << s.screen();
        EXPECT_EQ(s.text(execute_row, 30, 23), "│Memory location: " + digits + "│") << k.name;
        EXPECT_TRUE(step_once_from(s, address)) << k.name << ": the address is that of the digits alone\n"
                                                << s.screen();
    }
}

INSTANTIATE_TEST_SUITE_P(Types, DialogFieldsAtTerminal, ::testing::ValuesIn(common_terminal_types),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return terminal_type_test_name(info.param);
                         });

// Cursor keys, Home and End decode in the other encoding too (CSI where the
// terminal's description gives SS3, and the VT220 Home and End), as a
// terminal that ignores the cursor-key mode or a multiplexer sends them.
TEST(DialogFields, CursorKeysDecodeInEitherEncoding) {
    const char* const sequences[] = {"\033[A", "\033[B", "\033[C", "\033[D", "\033[H",
                                     "\033[F", "\033[1~", "\033[4~", "\033OH", "\033OF"};
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    unsigned address = 0x2000;
    for (const char* sequence : sequences) {
        address += 0x0111;
        std::string digits = hex4(address);
        std::string shown = std::string("\\e") + (sequence + 1);
        ASSERT_TRUE(open_execute(s)) << shown << "\n" << s.screen();
        s.type(digits.substr(0, 2) + sequence + digits.substr(2));
        ASSERT_TRUE(s.wait_until([&] {
            return s.text(execute_row, execute_column, 4) == digits && s.cursor_column() == execute_column + 4;
        })) << shown << "\n" << s.screen();
        EXPECT_TRUE(step_once_from(s, address)) << shown << "\n" << s.screen();
    }
    // The menu bar (Monitor, after Execute) takes them as the keys they are.
    s.type("\033[C");
    ASSERT_TRUE(s.wait_until([&] { return highlighted_menu_entry(s) == 3; })) << s.screen();
    s.type("\033[D\033[D");
    ASSERT_TRUE(s.wait_until([&] { return highlighted_menu_entry(s) == 1; })) << s.screen();
}

TEST(DialogFields, KeysThatAreNotTextDoNotCountInTheRegisterEditor) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::modify_register));
    // Seven fields on from A stands PC, at row 10, column 52.
    ASSERT_TRUE(wait_field(s, 9, 25)) << s.screen();
    s.type("nnnnnnn");
    ASSERT_TRUE(wait_field(s, 10, 52)) << s.screen();
    unsigned value = 0x1000;
    for (const NamedKey& k : keys_that_are_not_text) {
        value += 0x0123;
        std::string digits = hex4(value);
        s.press(Key::enter);
        ASSERT_TRUE(wait_field(s, 15, 39)) << k.name << "\n" << s.screen();
        s.type(digits.substr(0, 1));
        s.press(k.key);
        s.type(digits.substr(1));
        ASSERT_TRUE(s.wait_until([&] { return s.text(15, 39, 4) == digits && s.cursor_column() == 43; }))
            << k.name << "\n" << s.screen();
        EXPECT_EQ(s.text(15, 21, 25), "│Enter new value: " + digits + "  │") << k.name;
        s.press(Key::enter);
        ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == digits && s.text(10, 49, 7) == "PC=" + digits; }))
            << k.name << ": PC is that of the digits alone\n" << s.screen();
    }
    s.press(Key::esc);
}

TEST(DialogFields, BackspaceAndCtrlUEdit) {
    struct Case {
        const char* what;
        std::function<void(TerminalSession&)> keys;
        const char* field;  // the field's four cells before Enter
        unsigned address;
    };
    const Case cases[] = {
        {"DEL erases the last character",
         [](TerminalSession& s) {
             s.type("129");
             s.press(Key::backspace);
             s.type("4");
         },
         "124 ", 0x124},
        {"Ctrl-H erases the last character",
         [](TerminalSession& s) {
             s.type("12F");
             s.press_control('H');
             s.type("5");
         },
         "125 ", 0x125},
        {"erased characters leave the field",
         [](TerminalSession& s) {
             s.type("1399");
             s.press(Key::backspace);
             s.press_control('H');
         },
         "13  ", 0x13},
        {"Ctrl-U erases the whole entry",
         [](TerminalSession& s) {
             s.type("FFFF");
             s.press_control('U');
             s.type("126");
         },
         "126 ", 0x126},
        {"Backspace in an empty field does nothing",
         [](TerminalSession& s) {
             s.press(Key::backspace);
             s.type("1270");
         },
         "1270", 0x1270},
    };
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    for (const Case& c : cases) {
        ASSERT_TRUE(open_execute(s)) << c.what << "\n" << s.screen();
        c.keys(s);
        ASSERT_TRUE(s.wait_text(execute_row, execute_column, c.field)) << c.what << "\n" << s.screen();
        s.settle();
        EXPECT_EQ(s.text(execute_row, execute_column, 4), c.field) << c.what;
        EXPECT_TRUE(s.reverse_span(execute_row, execute_column, 4)) << c.what << ": erased cells stay reversed";
        EXPECT_EQ(s.text(execute_row, 52, 1), "│") << c.what;
        EXPECT_TRUE(step_once_from(s, c.address)) << c.what << "\n" << s.screen();
    }
}

TEST(DialogFields, ALongEntryNeverChangesACellOutsideTheField) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(open_execute(s)) << s.screen();
    Snapshot before = snapshot(s);
    int bells = s.bells();
    // Sixteen characters for a buffer of sixteen with its terminator.
    s.type("123456789ABCDEF0");
    ASSERT_TRUE(s.wait_until([&] { return s.text(execute_row, execute_column, 4) == "CDEF" && s.bells() > bells; }))
        << "the field shows the last characters\n" << s.screen();
    s.settle();
    EXPECT_EQ(s.bells(), bells + 1) << "only the sixteenth character is refused";
    expect_only_field_changed(s, before, execute_row, execute_column, 4, "Execute");
    EXPECT_TRUE(step_once_from(s, 0xCDEF)) << "the last four digits count\n" << s.screen();
}

TEST(DialogFields, FileNamesAndPathsTakeTheirWholeBufferInsideTheBox) {
    TemporaryDirectory directory;
    const std::string name = std::string(75, 'n') + ".bin";  // 79 characters, the buffer's whole room
    directory.write(name, patterned_bytes(5));
    directory.write(name.substr(0, 56), patterned_bytes(3));  // what a name cut at the box's corner opened
    const std::string path(31, 'd');
    ASSERT_TRUE(std::filesystem::create_directory(directory.file(path)));
    directory.write(path + "/inside.bin", patterned_bytes(4));
    TerminalSession::Options options;
    options.directory = directory.path();
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());

    // Load's name box: rows 5-8, its field at row 7 from column 5 to the
    // frame at column 32.
    choose_file_command(s, FileCommand::load);
    ASSERT_TRUE(wait_field(s, 7, 5)) << s.screen();
    Snapshot before = snapshot(s);
    int bells = s.bells();
    s.type(name + "x");
    ASSERT_TRUE(s.wait_until([&] { return s.text(7, 5, 27) == name.substr(79 - 27) && s.bells() > bells; }))
        << s.screen();
    s.settle();
    EXPECT_EQ(s.bells(), bells + 1) << "the eightieth character is refused";
    expect_only_field_changed(s, before, 7, 5, 27, "file name");
    s.type("\r");
    ASSERT_TRUE(wait_field(s, 11, 23)) << "the 79-character file was found\n" << s.screen();
    s.type("1000\r");
    ASSERT_TRUE(s.wait_row_contains(11, "5 bytes", 4000)) << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return s.row(11).find("bytes") == std::string::npos; }, 4000));

    // Change DIR's box: its field at row 7 from column 5 to the frame at
    // column 37; the path buffer holds 31 characters.
    choose_file_command(s, FileCommand::change_directory);
    ASSERT_TRUE(wait_field(s, 7, 5)) << s.screen();
    before = snapshot(s);
    bells = s.bells();
    s.type(path + "d");
    ASSERT_TRUE(s.wait_until([&] { return s.text(7, 5, 31) == path && s.bells() > bells; })) << s.screen();
    s.settle();
    EXPECT_EQ(s.bells(), bells + 1) << "the thirty-second character is refused";
    EXPECT_EQ(s.cursor_column(), 36);
    expect_only_field_changed(s, before, 7, 5, 32, "path");
    s.type("\r");
    ASSERT_TRUE(s.wait_until([&] { return s.text(6, 5, 5) != "Enter"; })) << s.screen();
    EXPECT_TRUE(load_program_file(s, "inside.bin", "1000", 4)) << "the directory typed is entered\n" << s.screen();
}

// In a UTF-8 terminal a one-cell character is typed as its bytes; a wide one
// would not fit the echo's one cell per character and is refused.
TEST(DialogFields, AUtf8FileNameIsTypedOneCellPerCharacter) {
    TemporaryDirectory directory;
    directory.write("café.bin", patterned_bytes(6));
    TerminalSession::Options options;
    options.directory = directory.path();
    TerminalSession s(options);
    ASSERT_TRUE(s.wait_for_main_screen());
    choose_file_command(s, FileCommand::load);
    ASSERT_TRUE(wait_field(s, 7, 5)) << s.screen();
    int bells = s.bells();
    s.type("caf");
    s.type_character(U'é');
    s.type_character(U'中');
    s.type(".bin");
    ASSERT_TRUE(s.wait_until([&] { return s.text(7, 5, 9) == "café.bin " && s.cursor_column() == 13; })) << s.screen();
    EXPECT_EQ(s.bells(), bells + 1) << "the wide character is refused";
    s.type("\r");
    ASSERT_TRUE(wait_field(s, 11, 23)) << s.screen();
    s.type("1000\r");
    EXPECT_TRUE(s.wait_row_contains(11, "6 bytes", 4000)) << s.screen();
}

// The keys typed while a message box is up, or typed ahead as a dialog
// closes, reach the menu bar as the keys they are: the terminal is still in
// keypad-transmit mode after the field, and its cursor keys decode.
TEST(DialogFields, KeysTypedAfterAFieldActAsThemselvesOnTheMenuBar) {
    struct Case {
        const char* what;
        std::function<bool(TerminalSession&)> enter_and_press;
        int entry_after;  // 0 File ... 5 Quit
    };
    const Case cases[] = {
        {"Left during Fill's DONE box moves from Monitor to Run",
         [](TerminalSession& s) {
             return press_during_done_box(s, {MonitorEntry::fill_memory, 10, 53, "1\r1000\r1000\r", 37}, Key::left);
         },
         1},
        {"Right during Move's DONE box moves from Monitor to Breakpoint",
         [](TerminalSession& s) {
             return press_during_done_box(s, {MonitorEntry::move_memory, 10, 48, "2000\r1000\r1001\r", 38},
                                          Key::right);
         },
         3},
        {"Right during the load's byte count moves from File to Run",
         [](TerminalSession& s) {
             choose_file_command(s, FileCommand::load);
             if (!wait_field(s, 7, 5)) return false;
             s.type("greeting.bin\r");
             if (!wait_field(s, 11, 23)) return false;
             s.type("1000\r");
             if (!s.wait_row_contains(11, "bytes", 4000)) return false;
             s.press(Key::right);
             return s.wait_until([&] { return s.row(11).find("bytes") == std::string::npos; }, 4000);
         },
         1},
        {"Left typed as the cycle count is entered moves from Monitor to Run",
         [](TerminalSession& s) {
             if (!choose_monitor_entry(s, MonitorEntry::cycles_counter) || !wait_field(s, 11, 49)) return false;
             s.type("5\r");
             s.press(Key::left);
             return s.wait_until([&] { return shown_total_cycles(s) == "5"; });
         },
         1},
        {"Right typed as a breakpoint is added moves from Breakpoint to Dos",
         [](TerminalSession& s) {
             if (!choose_breakpoint_command(s, BreakpointCommand::add) || !wait_field(s, 4, 69)) return false;
             s.type("1000\r");
             s.press(Key::right);
             return true;
         },
         4},
    };
    TerminalSession s(examples_options());
    ASSERT_TRUE(s.wait_for_main_screen());
    for (const Case& c : cases) {
        ASSERT_TRUE(c.enter_and_press(s)) << c.what << "\n" << s.screen();
        ASSERT_TRUE(s.wait_until([&] { return highlighted_menu_entry(s) == c.entry_after; }))
            << c.what << ": highlighted " << highlighted_menu_entry(s) << "\n" << s.screen();
        s.settle();
        EXPECT_EQ(highlighted_menu_entry(s), c.entry_after) << c.what << ": one key, acted on once";
        EXPECT_FALSE(s.exited()) << c.what;
    }
}
