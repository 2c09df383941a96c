// The Breakpoint menu: add, delete, clear and show the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/exec_session.h"
#include "harness/terminal_session.h"

namespace {

// Opens the list, reads its entry rows and closes it with a key.
std::vector<std::string> shown_breakpoints(TerminalSession& s) {
    std::vector<std::string> lines;
    // Each early return gives a list with one made-up entry, so a comparison with an expected list
    // fails and its output names the stage that went wrong.
    if (!choose_breakpoint_command(s, BreakpointCommand::show)) return {"no menu"};
    // The rows below are read once, without waiting, so this wait for the bottom right corner has
    // to come first.
    if (!s.wait_text(16, 47, "╛")) return {"no list"};
    if (s.text(6, 34, 13) != " BREAKPOINTS " || !s.reverse_span(6, 34, 13) || s.text(7, 34, 13) != "_____________")
        return {"no title"};
    // Eight rows, one for each possible entry, and twelve cells hold a full line such as "1:
    // $C000". Blank rows are skipped, so an empty list gives an empty vector, but a gap between
    // entries would not show.
    for (int row = 8; row <= 15; ++row) {
        std::string line = s.text(row, 34, 12);
        if (line != std::string(12, ' ')) lines.push_back(line);
    }
    s.type(" ");
    // Waits until the window has gone, so that the next command does not meet its remains. The
    // result is dropped, because the lines are already read.
    s.wait_until([&] { return s.text(6, 34, 13) != " BREAKPOINTS "; });
    return lines;
}

// Succeeds only if the message appears in reverse video and then goes away without a key. The
// corner lies at column + 21 because both messages have 21 characters: text from column 31 ends at
// 51 and the corner is at 52. A text of another length would need another offset.
bool message_shown(TerminalSession& s, int column, const std::string& text) {
    if (!s.wait_text(11, column, text) || !s.wait_text(12, column + 21, "╛")) return false;
    return s.reverse_span(11, column, static_cast<int>(text.size())) &&
           s.wait_until([&] { return s.text(11, column, static_cast<int>(text.size())) != text; }, 6000);
}

}  // namespace

// One session runs through all the steps, so each expected list builds on the commands before it.
TEST(Breakpoints, AddUpToEightDeleteWithRenumberingClearAndShow) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    EXPECT_EQ(shown_breakpoints(s), std::vector<std::string>{}) << s.screen();

    ASSERT_TRUE(choose_breakpoint_command(s, BreakpointCommand::add));
    ASSERT_TRUE(s.wait_text(5, 73, "╛")) << s.screen();
    EXPECT_EQ(s.text(4, 43, 26), "Enter BREAKPOINT address: ");
    EXPECT_TRUE(s.reverse_span(4, 69, 4));
    EXPECT_TRUE(s.wait_until([&] { return s.cursor_visible() && s.cursor_row() == 4 && s.cursor_column() == 69; }));
    s.type("c000\r");
    ASSERT_TRUE(s.wait_until([&] { return s.text(4, 43, 5) != "Enter"; }));
    ASSERT_TRUE(add_breakpoint_at(s, "")) << "an empty entry adds nothing";
    ASSERT_TRUE(add_breakpoint_at(s, "zz")) << "no digits: $0000";
    // Address 1 comes twice on purpose: duplicates get entries of their own. With $C000 and $0000
    // these six fill the list to eight.
    for (const char* address : {"1", "2", "3", "1", "5", "6"}) ASSERT_TRUE(add_breakpoint_at(s, address));
    const std::vector<std::string> eight = {"1:     $C000", "2:     $0000", "3:     $0001", "4:     $0002",
                                            "5:     $0003", "6:     $0001", "7:     $0005", "8:     $0006"};
    EXPECT_EQ(shown_breakpoints(s), eight) << s.screen();

    ASSERT_TRUE(choose_breakpoint_command(s, BreakpointCommand::add));
    EXPECT_TRUE(message_shown(s, 31, "SORRY LIST IS FULL !!")) << s.screen();
    EXPECT_EQ(s.text(4, 43, 5), "     ") << "no address is asked for";

    ASSERT_TRUE(choose_breakpoint_command(s, BreakpointCommand::remove));
    ASSERT_TRUE(s.wait_text(12, 54, "╛")) << s.screen();
    EXPECT_EQ(s.text(11, 33, 20), "Delete BREAKPOINT #:");
    EXPECT_TRUE(s.reverse(11, 53));
    EXPECT_TRUE(s.wait_until([&] { return s.cursor_visible() && s.cursor_row() == 11 && s.cursor_column() == 53; }));
    // Entry 1 is $C000. The later ones move up by one, so $0000 goes from number 2 to 1 and $0006
    // from 8 to 7.
    s.type("1\r");
    ASSERT_TRUE(s.wait_until([&] { return s.text(11, 33, 6) != "Delete"; }));
    const std::vector<std::string> seven = {"1:     $0000", "2:     $0001", "3:     $0002", "4:     $0003",
                                            "5:     $0001", "6:     $0005", "7:     $0006"};
    EXPECT_EQ(shown_breakpoints(s), seven) << s.screen();

    ASSERT_TRUE(choose_breakpoint_command(s, BreakpointCommand::remove));
    ASSERT_TRUE(s.wait_text(11, 33, "Delete BREAKPOINT #:"));
    // Seven entries are left, so 8 is the first number past the end.
    s.type("8\r");
    EXPECT_TRUE(message_shown(s, 33, "  DOES NOT EXIST !!  ")) << s.screen();

    ASSERT_TRUE(choose_breakpoint_command(s, BreakpointCommand::clear));
    ASSERT_TRUE(s.wait_text(11, 31, "Are you sure (y/n) ? ")) << s.screen();
    EXPECT_FALSE(s.cursor_visible());
    s.type("n");
    ASSERT_TRUE(s.wait_until([&] { return s.text(11, 31, 3) != "Are"; }));
    EXPECT_EQ(shown_breakpoints(s), seven) << "any key but y keeps the list";

    ASSERT_TRUE(choose_breakpoint_command(s, BreakpointCommand::clear));
    ASSERT_TRUE(s.wait_text(11, 31, "Are you sure (y/n) ? "));
    // A capital Y is accepted as well.
    s.type("Y");
    ASSERT_TRUE(s.wait_until([&] { return s.text(11, 31, 3) != "Are"; }));
    EXPECT_EQ(shown_breakpoints(s), std::vector<std::string>{});
}
