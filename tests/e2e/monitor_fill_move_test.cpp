// Fill memory (end address included) and Move memory (end address excluded),
// both through the 6809's view of memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/monitor_session.h"
#include "harness/terminal_session.h"

namespace {

// Types the three entries and waits for the "DONE" box to come and go.
bool fill(TerminalSession& s, const std::string& value, const std::string& start, const std::string& end) {
    // The prompt of the last entry is awaited before typing, then all three entries go out at
    // once, each ended by a return.
    if (!choose_monitor_entry(s, MonitorEntry::fill_memory)) return false;
    if (!s.wait_text(12, 24, "End address (16 bits)      : ")) return false;
    s.type(value + "\r" + start + "\r" + end + "\r");
    if (!s.wait_text(11, 37, "DONE")) return false;
    // The box goes away without a key. Waiting for that keeps the caller's next menu choice from
    // reaching it.
    return s.wait_until([&] { return s.text(11, 37, 4) != "DONE"; }, 4000);
}

// Takes the destination first, in the order of the dialog's fields. DONE stands one column further
// right here than in the fill box.
bool move(TerminalSession& s, const std::string& destination, const std::string& start, const std::string& end) {
    if (!choose_monitor_entry(s, MonitorEntry::move_memory)) return false;
    if (!s.wait_text(12, 28, "Block  end  address:     ")) return false;
    s.type(destination + "\r" + start + "\r" + end + "\r");
    if (!s.wait_text(11, 38, "DONE")) return false;
    return s.wait_until([&] { return s.text(11, 38, 4) != "DONE"; }, 4000);
}

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. The resize makes
// indexes 0 to 255 valid even after a failed read, with zeros for missing bytes.
std::vector<uint8_t> memory_from(TerminalSession& s, uint16_t address) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(read_memory(s, address, bytes)) << s.screen();
    bytes.resize(256);
    return bytes;
}

}  // namespace

TEST(FillMemory, DialogThenInclusiveRanges) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::fill_memory));
    // The cursor is placed last, once the box is drawn.
    ASSERT_TRUE(s.wait_until([&] { return s.cursor_row() == 10 && s.cursor_column() == 53; })) << s.screen();
    EXPECT_EQ(s.text(12, 24, 29), "End address (16 bits)      : ");
    EXPECT_EQ(s.text(10, 24, 29), "Fill with Value (8 bits)   : ");
    EXPECT_EQ(s.text(11, 24, 29), "Starting address (16 bits) : ");
    EXPECT_EQ(s.text(9, 23, 1), "╒");
    EXPECT_EQ(s.text(13, 57, 1), "╛");
    // Each prompt covers columns 24 to 52 and its field the four cells from 53, so column 52 must
    // stay unreversed.
    for (int row = 10; row <= 12; ++row) {
        EXPECT_TRUE(s.reverse_span(row, 53, 4)) << "field on row " << row;
        EXPECT_FALSE(s.reverse(row, 52)) << "prompt on row " << row;
    }
    EXPECT_TRUE(s.cursor_visible());
    // Taken before the fill, so that the check counts just the bell which the fill itself rings.
    int bells = s.bells();
    // Start equal to end is the smallest inclusive range, one byte; the neighbours on both sides
    // are checked below.
    s.type("1FF\r1000\r1000\r");
    ASSERT_TRUE(s.wait_text(11, 24, "             DONE               ")) << s.screen();
    EXPECT_FALSE(s.reverse(11, 37));
    EXPECT_FALSE(s.cursor_visible());
    EXPECT_TRUE(s.wait_until([&] { return s.bells() == bells + 1; }));
    ASSERT_TRUE(s.wait_until([&] { return s.text(11, 37, 4) != "DONE"; }, 4000));
    // Index 0 is $0FF0, so m[15] is $0FFF and m[16] is $1000.
    std::vector<uint8_t> m = memory_from(s, 0x0FF0);
    EXPECT_EQ(m[15], 0x00) << "$0FFF";
    EXPECT_EQ(m[16], 0xFF) << "$1000 holds the low 8 bits of 1FF";
    EXPECT_EQ(m[17], 0x00) << "$1001";

    // Wraps past the top of memory and fills four bytes: $FFFE, $FFFF, $0000 and $0001.
    ASSERT_TRUE(fill(s, "AA", "FFFE", "0001")) << s.screen();
    m = memory_from(s, 0xFFF8);
    const uint8_t around_wrap[] = {0x00, 0xAA, 0xAA, 0xAA, 0xAA, 0x00};  // $FFFD to $0002
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m[5 + i], around_wrap[i]) << "offset " << 5 + i << " from $FFF8";

    // A store to $FF00 puts the character on the display at the position
    // held at $FF01 / $FF02 (0, 0: screen row 3).
    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::fill_memory));
    // These steps are written out instead of calling fill(), so that the display can be checked
    // while the DONE box is still up.
    ASSERT_TRUE(s.wait_text(12, 24, "End address (16 bits)      : "));
    s.type("41\rFF00\rFF00\r");
    ASSERT_TRUE(s.wait_text(11, 37, "DONE"));
    EXPECT_EQ(s.text(3, 0, 1), "A") << s.screen();
    ASSERT_TRUE(s.wait_until([&] { return s.text(11, 37, 4) != "DONE"; }, 4000));

    // $FF00 to $FF04: the character, its position, a deleted top line and a
    // cleared display; each byte is stored all the same.
    ASSERT_TRUE(fill(s, "42", "FF00", "FF04")) << s.screen();
    m = memory_from(s, 0xFF00);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m[i], 0x42) << "$FF0" << i;
    EXPECT_EQ(m[5], 0x00);
}

TEST(FillMemory, EndOneBelowStartFillsAllMemory) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    // From $1001 up through $FFFF and on to $1000, end included, is 65536 bytes, so no address is
    // left out.
    ASSERT_TRUE(fill(s, "5A", "1001", "1000")) << s.screen();
    std::vector<uint8_t> m = memory_from(s, 0x0F80);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(m[i], 0x5A) << "offset " << i << " from $0F80";
    // Reading the keyboard bytes gives the keyboard's state, not what was stored.
    m = memory_from(s, 0xFF00);
    // Offsets 8 and 9 are the keyboard bytes $FF08 and $FF09, which read as 0 with no key pressed.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(m[i], i == 8 || i == 9 ? 0x00 : 0x5A) << "offset " << i << " from $FF00";
    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::show_interrupts));
    // The fill reaches the vectors as well. The reserved and the RESET vector are the lowest and
    // highest of the 6809's table, so its two ends are checked.
    ASSERT_TRUE(s.wait_text(15, 31, "RESET : $5A5A")) << s.screen();
    EXPECT_EQ(s.text(8, 31, 13), "RESERV: $5A5A");
}

TEST(MoveMemory, BlockExcludesItsEndAndOverlapsCopyUpward) {
    TerminalSession s;
    ASSERT_TRUE(s.wait_for_main_screen());
    std::vector<uint8_t> block;
    // The values 1 to 16 differ from one another, so a byte found later tells which address it
    // came from.
    for (int i = 1; i <= 16; ++i) block.push_back(static_cast<uint8_t>(i));
    block.push_back(0xFF);  // $2010, the block end: never copied
    ASSERT_TRUE(poke_memory(s, 0x2000, block)) << s.screen();

    ASSERT_TRUE(choose_monitor_entry(s, MonitorEntry::move_memory));
    // The cursor is placed last, once the box is drawn.
    ASSERT_TRUE(s.wait_until([&] { return s.cursor_row() == 10 && s.cursor_column() == 48; })) << s.screen();
    EXPECT_EQ(s.text(12, 28, 25), "Block  end  address:     ");
    EXPECT_EQ(s.text(10, 28, 25), "Destination address:     ");
    EXPECT_EQ(s.text(11, 28, 25), "Block start address:     ");
    EXPECT_EQ(s.text(9, 27, 1), "┌");
    EXPECT_EQ(s.text(13, 53, 1), "┘");
    for (int row = 10; row <= 12; ++row) EXPECT_TRUE(s.reverse_span(row, 28, 25)) << "row " << row;
    // The end $2010 is excluded, so the 16 bytes $2000 to $200F go to $3000 to $300F.
    s.type("3000\r2000\r2010\r");
    // The text alone could be seen before the box is fully redrawn; the reversed bottom corner
    // shows that the last row is done.
    ASSERT_TRUE(s.wait_until([&] { return s.text(11, 28, 14) == "          DONE" && s.reverse(13, 53); }))
        << s.screen();
    EXPECT_TRUE(s.reverse_span(10, 28, 25)) << "the box is one reverse block";
    EXPECT_TRUE(s.reverse_span(12, 28, 25));
    EXPECT_EQ(s.text(9, 27, 1), "┌");
    ASSERT_TRUE(s.wait_until([&] { return s.text(11, 38, 4) != "DONE"; }, 4000));
    std::vector<uint8_t> m = memory_from(s, 0x3000);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i + 1) << "$30" << hex2(i);
    EXPECT_EQ(m[16], 0x00) << "$3010: the end byte is not copied";

    // The cases share one session and build on the memory left by the moves before them: the first
    // needs the copy at $3000, the second the untouched block at $2000.
    struct Case {
        const char* what;
        const char* destination;
        const char* start;
        const char* end;
        uint16_t read_from;
        std::vector<uint8_t> expected;  // from read_from on
    };
    // Bytes are copied from the lowest address up. In the first case $3000 goes to $3001, which is
    // then the source for $3002, and so on: 17 bytes of 1. In the second each byte is read before
    // it is overwritten; $2000 to $200F land on $1FFF to $200E, $200F keeps its 16, hence 16
    // twice, and $2010 still holds $FF.
    const Case cases[] = {
        {"destination inside the block repeats the first byte", "3001", "3000", "3010", 0x3000,
         std::vector<uint8_t>(17, 0x01)},
        {"destination below the block copies correctly", "1FFF", "2000", "2010", 0x1FFF,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 0xFF}},
        {"start equal to end copies nothing", "4000", "2000", "2000", 0x4000, {0x00}},
        {"empty entries copy nothing", "", "", "", 0x0000, {0x00}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(move(s, c.destination, c.start, c.end)) << c.what << "\n" << s.screen();
        m = memory_from(s, c.read_from);
        // Compares as many bytes as the case lists; the rest of the 256 are not checked.
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(m[i], c.expected[i]) << c.what << ", byte " << i;
    }
}
