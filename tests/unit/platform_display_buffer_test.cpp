/*
 * Runs short scripts of cursor moves, writes and whole-area operations against the global
 * display_buffer, then compares every row and the final cursor. Each script is a list of Op values
 * that apply turns into display_buffer calls; row_text reads the cells back in a form that is easy
 * to write down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display_buffer.h"

namespace {

// One step of a case: a position to go to, or bytes to write, or one of the
// whole-area operations.
struct Op {
    // column and row count only for go, and bytes only for write; the other two kinds use none of
    // them.
    enum { go, write, delete_top_line, clear } what;
    int column = 0;
    int row = 0;
    std::string bytes = {};
};

Op go(int column, int row) { return {Op::go, column, row}; }
Op put(std::string bytes) { return {Op::write, 0, 0, std::move(bytes)}; }

void apply(const Op& op) {
    switch (op.what) {
    case Op::go: display_buffer_goto(op.column, op.row); break;
    case Op::write:
        // Without the cast, 0xFF would be a negative number where char is signed.
        for (char ch : op.bytes) display_buffer_write(static_cast<uint8_t>(ch));
        break;
    case Op::delete_top_line: display_buffer_delete_top_line(); break;
    case Op::clear: display_buffer_clear(); break;
    }
}

std::string row_text(int row) {
    // The explicit length keeps zero bytes, which are ordinary cells here.
    std::string text(reinterpret_cast<const char*>(display_buffer.cells[row]), DISPLAY_COLUMNS);
    // On a blank row the search returns npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    return text.erase(text.find_last_not_of(' ') + 1);
}

struct Line {
    int row;
    std::string text;  // trailing blanks cut
};

TEST(DisplayBufferTest, WritesMoveTheCursorAsTheConsoleDoes) {
    struct Case {
        const char* name;
        std::vector<Op> ops;
        std::vector<Line> lines;  // every other row is blank
        int column, row;          // the cursor after
    };
    // In the line feed scroll case, A lands at column 3 of row 18. The line feed then drops T,
    // moves U to row 0 and A to row 17, and B follows at column 4, leaving the cursor at 5.
    const Case cases[] = {
        {"printable bytes advance", {put("AB")}, {{0, "AB"}}, 2, 0},
        {"any byte but the four controls is a cell", {put(std::string("\x00\xFF\x1B", 3))},
         {{0, std::string("\x00\xFF\x1B", 3)}}, 3, 0},
        {"wrap at the last column", {go(78, 0), put("XYZ")}, {{0, std::string(78, ' ') + "XY"}, {1, "Z"}}, 1, 1},
        {"line feed keeps the column", {go(5, 2), put("A\nB")}, {{2, "     A"}, {3, "      B"}}, 7, 3},
        {"carriage return goes to column 0", {put("AB\rC")}, {{0, "CB"}}, 1, 0},
        {"backspace moves left without erasing, never past column 0", {put("AB\b\b\bC")}, {{0, "CB"}}, 1, 0},
        {"the bell changes nothing", {go(4, 4), put("\a")}, {}, 4, 4},
        {"line feed on the last line scrolls", {put("T"), go(0, 1), put("U"), go(3, 18), put("A\nB")},
         {{0, "U"}, {17, "   A"}, {18, "    B"}}, 5, 18},
        {"wrap at the bottom-right corner scrolls", {go(79, 18), put("ZY")},
         {{17, std::string(79, ' ') + "Z"}, {18, "Y"}}, 1, 18},
        {"delete top line moves the rest up and goes home", {put("A"), go(0, 1), put("B"), go(9, 9),
                                                            {Op::delete_top_line}},
         {{0, "B"}}, 0, 0},
        {"clear blanks everything and goes home", {put("A"), go(9, 18), put("B"), {Op::clear}}, {}, 0, 0},
        {"a position outside the area leaves the cursor", {go(5, 5), go(80, 0), go(-1, 3), go(0, 19), go(3, -1),
                                                          put("Q")},
         {{5, "     Q"}}, 6, 5},
        {"the last cell of the area is a position", {go(79, 18), put("\r")}, {}, 0, 18},
    };
    for (const Case& c : cases) {
        // The buffer is shared, so cells and cursor left by the previous case must go first.
        display_buffer_clear();
        for (const Op& op : c.ops) apply(op);
        for (int row = 0; row < DISPLAY_LINES; ++row) {
            std::string expected;
            // A row that no Line names keeps the empty text, so stray cells fail as well.
            for (const Line& line : c.lines)
                if (line.row == row) expected = line.text;
            EXPECT_EQ(row_text(row), expected) << c.name << ", row " << row;
        }
        EXPECT_EQ(display_buffer.column, c.column) << c.name;
        EXPECT_EQ(display_buffer.row, c.row) << c.name;
    }
}

}  // namespace
