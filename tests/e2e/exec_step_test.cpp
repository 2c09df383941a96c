// Step mode: one instruction per key, listed in the work window, each key
// also typed on the simulated keyboard.
#include <gtest/gtest.h>

#include "harness/exec_session.h"
#include "harness/monitor_session.h"
#include "harness/terminal_session.h"

namespace {

// The line of work-window row r shows the instruction at the address, drawn
// up to its cycle text, the last thing written.
bool listed_at(const TerminalSession& s, int row, const std::string& address, const std::string& mnemonic) {
    // Work-window rows count from 1 below the header, so row 1 is screen row 4.
    int screen_row = listing_screen_row(row);
    // Only as many cells as the given mnemonic has are compared, so a longer one with the same
    // beginning would match too. The cycle mark in column 52 is part of the test so that a
    // half-drawn line does not count.
    return s.text(screen_row, 1, 5) == address + ":" &&
           s.text(screen_row, 26, static_cast<int>(mnemonic.size())) == mnemonic && s.text(screen_row, 52, 1) == "~";
}

}  // namespace

// Follows a single listing through its first line, the wrap to the top, Esc and a later
// continuation. The row and the program counter carry over from one part to the next.
TEST(Step, ListsUnderTheHeaderOnRows1To17ThenBackTo1AndContinuesFromPc) {
    TerminalSession s(examples_options());
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(load_example(s, "count_loop")) << s.screen();
    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::execute));
    ASSERT_TRUE(s.wait_text(9, 52, "╛")) << s.screen();
    EXPECT_EQ(s.text(8, 31, 17), "Memory location: ");
    EXPECT_EQ(s.text(7, 30, 1), "╒");
    EXPECT_TRUE(s.reverse_span(8, 48, 4));
    EXPECT_TRUE(s.wait_until([&] { return s.cursor_visible() && s.cursor_row() == 8 && s.cursor_column() == 48; }));
    s.type("1000\r");
    // The first instruction is listed without a key, which matters for the count of keys further
    // down.
    ASSERT_TRUE(s.wait_until([&] { return listed_at(s, 1, "1000", "ldu"); })) << s.screen();
    EXPECT_EQ(s.text(3, 1, 72), "Address   Codes          Mnemonic  Operand         Number of CPU cycles ");
    EXPECT_TRUE(s.reverse_span(3, 1, 72));
    // The reversed header starts at column 1 and leaves column 0 alone.
    EXPECT_FALSE(s.reverse(3, 0));
    EXPECT_EQ(s.text(4, 36, 6), "#$0040");
    EXPECT_EQ(s.text(4, 52, 2), "~3");
    EXPECT_NE(s.text(4, 1, 20).find("CE 00 40"), std::string::npos) << s.row(4);
    // LDU with a 16-bit operand is three bytes long, CE 00 40, and takes three cycles, so both the
    // program counter and the total move on by 3.
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1003" && shown_total_cycles(s) == "3"; }))
        << "counted before the key wait\n" << s.screen();
    EXPECT_EQ(s.text(22, 42, 6), "U=0040");
    EXPECT_FALSE(s.cursor_visible());

    // Seventeen more keys: the 18th instruction, at $100D, goes back to row 1.
    s.type(std::string(17, ' '));
    // One instruction ran before any key, so 17 keys make 18. Rows 1 to 17 are full after the 17th
    // and the next one goes to row 1 again.
    ASSERT_TRUE(s.wait_until([&] { return listed_at(s, 1, "100D", "std"); })) << s.screen();
    EXPECT_TRUE(listed_at(s, 17, "100A", "addd")) << s.screen();
    EXPECT_TRUE(listed_at(s, 2, "1003", "ldx")) << "older lines stay until written over\n" << s.screen();
    EXPECT_TRUE(listed_at(s, 9, "1006", "leax"));
    EXPECT_EQ(s.text(3, 1, 7), "Address");
    // STD at $100D is three bytes long, so the program counter moves to $1010. Waiting for it
    // makes sure that the step is complete before Esc is sent.
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1010"; }));

    s.press(Key::esc);
    // Leaves time for an unwanted extra step to show before the program counter is checked.
    s.settle();
    EXPECT_EQ(shown_pc(s), "1010") << "Esc ends before the next instruction";
    EXPECT_TRUE(listed_at(s, 1, "100D", "std")) << "the listing stays\n" << s.screen();

    ASSERT_TRUE(execute_from(s, "")) << s.screen();
    // The last line was on row 1, so row 2 shows that a new Execute goes on down the listing
    // instead of starting again at the top.
    ASSERT_TRUE(s.wait_until([&] { return listed_at(s, 2, "1010", "cmpx"); }))
        << "an empty address continues at pc, on the next row\n" << s.screen();
    s.press(Key::esc);
}

// The expected values depend on which key was the latest when each instruction ran, so adding or
// removing a key shifts all later steps.
TEST(Step, EachKeyReachesThe6809AndAnUnknownByteStaysPut) {
    TerminalSession s(examples_options());
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(load_example(s, "echo")) << s.screen();
    ASSERT_TRUE(execute_from(s, "1000"));
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1002"; })) << s.screen();
    s.press(Key::esc);
    s.settle();
    EXPECT_EQ(shown_total_cycles(s), "2") << "Esc at the first wait: one instruction, counted once";
    EXPECT_EQ(shown_pc(s), "1002");

    // 1002 STA $FF01, then 1005 LDA $FF08 sees the key that stepped past
    // 1002, 1008 BEQ falls through and 100A LDA $FF09 takes the latest key.
    ASSERT_TRUE(execute_from(s, ""));
    // STA at $1002 runs without a key, as the first instruction of each Execute does. The program
    // now waits in front of $1005.
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1005"; })) << s.screen();
    s.type("y");
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "1008"; })) << s.screen();
    EXPECT_EQ(s.text(22, 0, 4), "A=01") << "a key is ready at $FF08";
    // The z steps over BEQ at $1008 and the w steps into LDA at $100A. By then w has replaced z as
    // the latest key, so A gets $77, the code of w.
    s.type("zw");
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "100D"; })) << s.screen();
    EXPECT_EQ(s.text(22, 0, 4), "A=77") << "$FF09 gives the code of the key w";

    // Round the loop again; an arrow steps into LDA $FF09 and hands over 0.
    s.type(std::string(8, ' '));
    // Eight steps lead from $100D round the loop to the instruction that reads $FF09. The arrow
    // must be the key that starts it.
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "100A"; })) << s.screen();
    s.press(Key::right);
    ASSERT_TRUE(s.wait_until([&] { return shown_pc(s) == "100D"; })) << s.screen();
    EXPECT_EQ(s.text(22, 0, 4), "A=00") << "keys without a character give 0";
    s.press(Key::esc);
    s.settle();

    ASSERT_TRUE(poke_memory(s, 0x3000, {0x01})) << s.screen();  // 3000 an unknown opcode
    ASSERT_TRUE(execute_from(s, "3000"));
    int row = 0;
    // The listing goes on from wherever the steps above left it, so the row is searched for and
    // stored in row by the lambda. Zero means not found yet, as rows start at 1.
    ASSERT_TRUE(s.wait_until([&] {
        for (int r = 1; r <= 17; ++r)
            if (s.text(listing_screen_row(r), 1, 5) == "3000:" && s.text(listing_screen_row(r), 52, 2) == "??") row = r;
        return row > 0;
    })) << s.screen();
    EXPECT_EQ(s.text(listing_screen_row(row), 26, 3), "fcc");
    // Byte $01 is the smiling face in code page 437, drawn between the slashes as a character.
    EXPECT_EQ(s.text(listing_screen_row(row), 36, 4), "/☺/ ") << "the byte as one code page 437 cell";
    EXPECT_EQ(s.text(listing_screen_row(row), 52, 2), "??");
    s.type(" ");
    // The row after 17 is 1, as in the listing itself.
    int next = row == 17 ? 1 : row + 1;
    // The program counter stays at $3000, so it cannot show that the key was taken. A second line
    // for the same address can.
    ASSERT_TRUE(s.wait_until([&] {
        return s.text(listing_screen_row(next), 1, 5) == "3000:" && s.text(listing_screen_row(next), 52, 2) == "??";
    }))
        << "the same byte again\n" << s.screen();
    EXPECT_EQ(s.text(listing_screen_row(next), 26, 3), "fcc");
    EXPECT_EQ(shown_pc(s), "3000");
    s.press(Key::esc);
}
