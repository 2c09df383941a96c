// Modify Register and the cycle counter: both write the machine state
// directly and redraw the status window.
#include <gtest/gtest.h>

#include <string>

#include "harness/monitor_session.h"
#include "harness/morva_screen.h"
#include "harness/terminal_session.h"

namespace {

// Grid window at row 8, column 21: field cursors at grid rows 1-3.
constexpr int cursor_rows[] = {9, 9, 9, 9, 10, 10, 10, 10, 11, 11};
// Both arrays are indexed by field number, in the order N steps through them: A, B, X, Y, then D,
// U, S, PC, then DP, CC. An entry moved in one array must move in the other.
constexpr int cursor_columns[] = {25, 33, 41, 52, 25, 33, 41, 52, 25, 33};

// The field must be 0 to 9, as it indexes both arrays unchecked.
bool cursor_on(const TerminalSession& s, int field) {
    return s.cursor_row() == cursor_rows[field] && s.cursor_column() == cursor_columns[field];
}

// D has no member, because it is A and B together and grid_row works it out. The members are not
// in field order, which matters for the brace lists in the step table: the third and fourth values
// are DP and CC, not X and Y.
struct Registers {
    int a, b, dp, cc, x, y, u, s, pc;
};

std::string grid_row(int row, const Registers& r) {
    char text[40];
    // Only rows 1 to 3 fill the buffer, so the row must be one of these. The longest text, row 1,
    // has 34 characters and fits.
    if (row == 1) std::snprintf(text, sizeof text, "A =%02X   B =%02X    X=%04X    Y =%04X", r.a, r.b, r.x, r.y);
    // A is the high half of D: AB and CD print as D =ABCD.
    if (row == 2)
        std::snprintf(text, sizeof text, "D =%04X U =%04X  S=%04X    PC=%04X", r.a << 8 | r.b, r.u, r.s, r.pc);
    if (row == 3) std::snprintf(text, sizeof text, "DP=%02X   CC=%02X", r.dp, r.cc);
    return text;
}

bool grid_shows(const TerminalSession& s, const Registers& r) {
    for (int row = 1; row <= 3; ++row) {
        std::string expected = grid_row(row, r);
        // Row 8 is the box's top edge and column 21 its left one, so the text starts at column 22.
        // Only the columns that the expected text covers are compared.
        if (s.text(8 + row, 22, static_cast<int>(expected.size())) != expected) return false;
    }
    return true;
}

}  // namespace

TEST(ModifyRegister, FieldsMoveAndEntriesSetTheRegisters) {
    struct Step {
        const char* what;
        const char* keys;   // moves before Enter; empty for no edit
        int field;          // where the cursor then stands
        const char* entry;  // typed after Enter, or nullptr for no Enter
        Registers after;
    };
    // Each step goes on from the registers and the field that the one before left, so the order
    // matters. The ten fields form a ring: three P from X, field 2, pass B and A and end on CC,
    // field 9. The 24 held N start at PC, field 7, and 7 + 24 = 31 ends on field 1.
    const Step steps[] = {
        {"empty entry changes nothing", "", 0, "", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"D splits into A and B", "nnnn", 4, "ABCD", {0xAB, 0xCD, 0, 0, 0, 0, 0, 0, 0}},
        {"A changes D", "pppp", 0, "7F", {0x7F, 0xCD, 0, 0, 0, 0, 0, 0, 0}},
        {"8-bit field takes the low byte", "N", 1, "1234", {0x7F, 0x34, 0, 0, 0, 0, 0, 0, 0}},
        {"X keeps the last four digits", "N", 2, "12345", {0x7F, 0x34, 0, 0, 0x2345, 0, 0, 0, 0}},
        {"P from A wraps to CC, last two digits count", "PPP", 9, "1FF", {0x7F, 0x34, 0, 0xFF, 0x2345, 0, 0, 0, 0}},
        {"N from CC wraps to A; arrows move nothing", "n\033OB\033OC", 0, nullptr,
         {0x7F, 0x34, 0, 0xFF, 0x2345, 0, 0, 0, 0}},
        {"P twice from A reaches DP", "pp", 8, nullptr, {0x7F, 0x34, 0, 0xFF, 0x2345, 0, 0, 0, 0}},
        {"PC takes 16 bits", "p", 7, "c000", {0x7F, 0x34, 0, 0xFF, 0x2345, 0, 0, 0, 0xC000}},
        {"held N steps through the fields", "nnnnnnnnnnnnnnnnnnnnnnnn", 1, nullptr,
         {0x7F, 0x34, 0, 0xFF, 0x2345, 0, 0, 0, 0xC000}},
        {"keys typed ahead run in turn: Y, then U", "nn\r4444\rnn", 5, "5555",
         {0x7F, 0x34, 0, 0xFF, 0x2345, 0x4444, 0x5555, 0, 0xC000}},
    };
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::modify_register));
    ASSERT_TRUE(s.wait_until([&] { return cursor_on(s, 0); })) << s.screen();
    EXPECT_TRUE(s.cursor_visible());
    EXPECT_EQ(s.text(8, 21, 1), "╒");
    EXPECT_EQ(s.text(12, 57, 1), "╛");
    const Registers zero{0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(grid_shows(s, zero)) << s.screen();

    for (const Step& step : steps) {
        s.type(step.keys);
        // The cursor must have reached the field before Enter is sent, so that a failed move is
        // reported as such and not as a wrong register.
        ASSERT_TRUE(s.wait_until([&] { return cursor_on(s, step.field); }))
            << step.what << ": cursor at " << s.cursor_row() << "," << s.cursor_column() << "\n" << s.screen();
        // An empty string still opens the entry box and sends Enter in it; only nullptr skips the
        // box.
        if (step.entry) {
            s.press(Key::enter);
            ASSERT_TRUE(s.wait_until([&] { return s.cursor_row() == 15 && s.cursor_column() == 39; }))
                << step.what << "\n" << s.screen();
            EXPECT_EQ(s.text(15, 22, 17), "Enter new value: ") << step.what;
            EXPECT_TRUE(s.reverse_span(15, 39, 4)) << step.what;
            s.type(std::string(step.entry) + "\r");
        }
        const Registers& r = step.after;
        std::string status = status_registers(r.a, r.b, r.dp, r.cc, r.x, r.y, r.u, r.s, r.pc);
        // The status row, the grid and the cursor are awaited together, so the test does not
        // depend on which of them is redrawn first.
        ASSERT_TRUE(s.wait_until([&] {
            return s.text(22, 0, 75) == status && grid_shows(s, r) && cursor_on(s, step.field);
        })) << step.what << "\n" << s.screen();
        EXPECT_EQ(s.text(15, 22, 5), "     ") << step.what << ": the entry box is gone";
    }
    EXPECT_EQ(s.bells(), 0);

    // A line feed counts as Enter too.
    s.type("\n");
    ASSERT_TRUE(s.wait_until([&] { return s.cursor_row() == 15 && s.cursor_column() == 39; })) << s.screen();
    // The empty entry leaves U alone, and the cursor returns to field 5, where the last step left
    // it.
    s.type("\r");
    ASSERT_TRUE(s.wait_until([&] { return cursor_on(s, 5); }));

    s.press(Key::esc);
    ASSERT_TRUE(s.wait_until([&] { return s.text(9, 22, 3) != "A ="; })) << s.screen();
    EXPECT_FALSE(s.cursor_visible());
    EXPECT_EQ(s.text(22, 0, 75), status_registers(0x7F, 0x34, 0, 0xFF, 0x2345, 0x4444, 0x5555, 0, 0xC000));
    EXPECT_EQ(s.text(23, 67, 8), "11111111") << "the condition-code bits follow CC";
}

TEST(CyclesCounter, SignedDecimalEntries) {
    struct Case {
        const char* entry;
        const char* total;
    };
    // The total carries over from case to case: the empty entry keeps the -100 set before it,
    // whereas "abc" has no leading digits and sets 0.
    const Case cases[] = {
        {"12abc", "12"}, {"0", "0"},   {"-100", "-100"}, {"", "-100"}, {"abc", "0"},
        {"  +77", "77"}, {"12345678", "1234567"} /* seven characters count */,
    };
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    bool first = true;
    for (const Case& c : cases) {
        ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::cycles_counter));
        // The prompt is 17 characters from column 32, which puts the entry field at column 49.
        ASSERT_TRUE(s.wait_until([&] { return s.cursor_row() == 11 && s.cursor_column() == 49; }))
            << c.entry << "\n" << s.screen();
        // The layout is the same for each entry, so it is checked for the first case only.
        if (first) {
            EXPECT_EQ(s.text(11, 32, 17), "Enter new value: ");
            EXPECT_TRUE(s.reverse_span(11, 49, 8));
            EXPECT_FALSE(s.reverse(11, 48));
            EXPECT_EQ(s.text(10, 31, 1), "╒");
            EXPECT_EQ(s.text(12, 58, 1), "╛");
            EXPECT_TRUE(s.cursor_visible());
            first = false;
        }
        s.type(std::string(c.entry) + "\r");
        // The space at the end makes sure that the total stops there: without it, a 12 would also
        // match the start of 123.
        std::string expected = std::string("Total Cycles: ") + c.total + " ";
        ASSERT_TRUE(s.wait_until([&] {
            // For the empty entry the old total already matches, so only the closed box shows that
            // Enter was handled.
            return s.text(23, 0, static_cast<int>(expected.size())) == expected && s.text(11, 32, 5) != "Enter";
        })) << '"' << c.entry << "\"\n" << s.screen();
        EXPECT_FALSE(s.cursor_visible()) << c.entry;
        // The mode is searched for and not read at column 20, because 1234567 ends at column 20
        // and pushes the mode to the right.
        EXPECT_NE(s.row(23).find("STATUS: Step "), std::string::npos) << c.entry;
    }
}
