/*
 * Checks the text columns and the length that disassemble_instruction gives for chosen 6809 byte
 * sequences. The fixture puts a fresh machine over a zeroed private image. A test then places
 * bytes, disassembles at an address and compares the returned ListingLine with what it expects.
 * One test walks a table of single instructions, one chains lines by adding each length to the
 * address, and one lists the I/O page and vector area to show that listing only reads the image.
 * The line under test is kept in a file-level variable, so every check refers to the latest result
 * assigned to it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "cpu/machine_state.h"
#include "disasm/listing_line.h"
#include "support/console_recorder.h"

namespace {

// The line of the last instruction listed.
ListingLine listing_line;

// Replaces the global machine for the duration of a test and restores it afterwards. Tests must
// reach memory through machine.memory or image, which are the same bytes.
class DisasmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the reset below. TearDown copies this value back whole, memory pointer
        // included, so the global machine does not go on pointing into an image that dies with the
        // fixture.
        saved = machine;
        machine = MachineState{};
        // The vector gets its full size before its address is taken on the next line. Growing it
        // later could move the storage and leave machine.memory dangling.
        image.assign(MEMORY_SIZE, 0);
        machine.memory = image.data();
        // The recorder outlives a single test, so events left by an earlier one would break the
        // check for an empty event list further down.
        console_record_reset();
    }
    void TearDown() override { machine = saved; }

    // Places bytes from address on, wrapping past $FFFF like the 6809.
    void place(uint16_t address, const std::vector<uint8_t>& bytes) {
        // The uint16_t address wraps by itself when it is incremented. Three bytes placed from
        // 0xFFFF land at 0xFFFF, 0x0000 and 0x0001, so the index never passes 0xFFFF.
        for (uint8_t byte : bytes) image[address++] = byte;
    }

    MachineState saved;
    std::vector<uint8_t> image;
};

// One row of the table: where to place which bytes, and the five fields the resulting line must
// have.
struct LineCase {
    const char* name;
    uint16_t address;
    // May hold more bytes than the instruction uses. The row for 0x77 places three bytes but
    // expects length 1, which shows that the unused ones are not swallowed.
    std::vector<uint8_t> bytes;
    // Four upper-case hex digits, a colon and five spaces, then two digits and a space for each
    // byte. That makes 10 + 3 * length characters, so 96 10 at 0x1000 gives 16.
    const char* address_codes;
    // A byte that starts no instruction is listed as the constant "fcc". A prefix byte with no
    // valid key behind it is treated the same way and stands alone, so the byte after it gets a
    // line of its own.
    const char* mnemonic;
    const char* operand;
    const char* cycles_text;
    // Counts prefix, key, postbyte and offset bytes together: 10 AE 89 12 34 is 5. An illegal
    // indexed postbyte adds no offset bytes, so AE 87 stays at 2 whatever follows.
    int length;
};

// Relative targets count from the end of the instruction, modulo 0x10000. 30 8C FE at 0x1000 gives
// 0x1000 + 3 - 2 = $1001, and 16 7F FF at 0x8000 gives 0x8000 + 3 + 0x7FFF = 0x10002, listed as
// $0002. In a 5-bit postbyte the low five bits are signed: 0x1F is -1,x, and 0x2F is 15,y because
// bits 6-5 are 01. Push lists registers from the highest bit down and pull from the lowest up, so
// 0x36 reads y,x,b,a for pshs but a,b,x,y for puls.
const LineCase line_cases[] = {
    // Bytes that start no instruction.
    {"fcc control byte", 0x2000, {0x01}, "2000:     01 ", "fcc", "/\x01/", "??", 1},
    {"fcc high byte", 0x2000, {0xCD}, "2000:     CD ", "fcc", "/\xCD/", "??", 1},
    {"fcc asr direct", 0x0100, {0x07, 0x20}, "0100:     07 ", "fcc", "/\x07/", "??", 1},
    {"fcc asr extended", 0x0100, {0x77, 0x12, 0x34}, "0100:     77 ", "fcc", "/w/", "??", 1},
    {"fcc asr a", 0x0100, {0x47}, "0100:     47 ", "fcc", "/G/", "??", 1},
    {"fcc asr indexed", 0x0100, {0x67, 0x84}, "0100:     67 ", "fcc", "/g/", "??", 1},
    {"fcc store immediate", 0x0100, {0x87, 0x00}, "0100:     87 ", "fcc", "/\x87/", "??", 1},
    {"fcc free inherent", 0x0100, {0x3E}, "0100:     3E ", "fcc", "/>/", "??", 1},
    {"fcc double prefix", 0x3000, {0x10, 0x10, 0x3F}, "3000:     10 ", "fcc", "/\x10/", "??", 1},
    {"fcc prefix without row", 0x3000, {0x10, 0x20, 0xFE}, "3000:     10 ", "fcc", "/\x10/", "??", 1},
    {"fcc page 3 branch", 0x3000, {0x11, 0x21, 0x00, 0x00}, "3000:     11 ", "fcc", "/\x11/", "??", 1},
    {"fcc page 3 load", 0x3000, {0x11, 0x8E, 0x00, 0x00}, "3000:     11 ", "fcc", "/\x11/", "??", 1},

    // Direct and extended.
    {"lda direct", 0x1000, {0x96, 0x10}, "1000:     96 10 ", "lda", "<$10", "~4", 2},
    {"jmp direct", 0x1000, {0x0E, 0xAB}, "1000:     0E AB ", "jmp", "<$ab", "~3", 2},
    {"sts direct prefixed", 0x1000, {0x10, 0xDF, 0x40}, "1000:     10 DF 40 ", "sts", "<$40", "~6", 3},
    {"cmpu direct page 3", 0x1000, {0x11, 0x93, 0xFF}, "1000:     11 93 FF ", "cmpu", "<$ff", "~7", 3},
    {"sta extended", 0x1000, {0xB7, 0xFF, 0x00}, "1000:     B7 FF 00 ", "sta", ">$ff00", "~5", 3},
    {"clr extended", 0x1000, {0x7F, 0xFF, 0x08}, "1000:     7F FF 08 ", "clr", ">$ff08", "~7", 3},
    {"cmps extended page 3", 0x1000, {0x11, 0xBC, 0xC0, 0x00}, "1000:     11 BC C0 00 ", "cmps", ">$c000", "~8", 4},
    {"ldy extended", 0x1000, {0x10, 0xBE, 0x00, 0x01}, "1000:     10 BE 00 01 ", "ldy", ">$0001", "~7", 4},
    {"extended wraps past $FFFF", 0xFFFF, {0xB6, 0x12, 0x34}, "FFFF:     B6 12 34 ", "lda", ">$1234", "~5", 3},
    {"extended word straddles $FFFF", 0xFFFE, {0xB6, 0x12, 0x34}, "FFFE:     B6 12 34 ", "lda", ">$1234", "~5", 3},
    {"indexed word straddles $FFFF", 0xFFFD, {0xA6, 0x9F, 0xC0, 0x01}, "FFFD:     A6 9F C0 01 ", "lda", "[$c001]", "~4+",
     4},
    {"prefixed key wraps", 0xFFFF, {0x10, 0xDE, 0x7F}, "FFFF:     10 DE 7F ", "lds", "<$7f", "~6", 3},

    // Immediate values and register postbytes.
    {"lda immediate", 0x1000, {0x86, 0x0A}, "1000:     86 0A ", "lda", "#$0a", "~2", 2},
    {"ldx immediate", 0x1000, {0x8E, 0xC0, 0x00}, "1000:     8E C0 00 ", "ldx", "#$c000", "~3", 3},
    {"lds immediate prefixed", 0x1000, {0x10, 0xCE, 0xC0, 0x00}, "1000:     10 CE C0 00 ", "lds", "#$c000", "~4", 4},
    {"cmps immediate page 3", 0x1000, {0x11, 0x8C, 0x12, 0xAB}, "1000:     11 8C 12 AB ", "cmps", "#$12ab", "~5", 4},
    {"andcc", 0x1000, {0x1C, 0xFE}, "1000:     1C FE ", "andcc", "#$fe", "~3", 2},
    {"cwai", 0x1000, {0x3C, 0xEF}, "1000:     3C EF ", "cwai", "#$ef", "~20", 2},
    {"tfr", 0x1000, {0x1F, 0x8B}, "1000:     1F 8B ", "tfr", "a,dp", "~6", 2},
    {"exg", 0x1000, {0x1E, 0x01}, "1000:     1E 01 ", "exg", "d,x", "~8", 2},
    {"tfr unknown codes", 0x1000, {0x1F, 0x67}, "1000:     1F 67 ", "tfr", "??,??", "~6", 2},
    {"exg pc and cc", 0x1000, {0x1E, 0x5A}, "1000:     1E 5A ", "exg", "pc,cc", "~8", 2},
    {"exg unknown source", 0x1000, {0x1E, 0xF9}, "1000:     1E F9 ", "exg", "??,b", "~8", 2},
    {"pshs", 0x1000, {0x34, 0x36}, "1000:     34 36 ", "pshs", "y,x,b,a", "~5+", 2},
    {"puls", 0x1000, {0x35, 0x36}, "1000:     35 36 ", "puls", "a,b,x,y", "~5+", 2},
    {"pshs nothing", 0x1000, {0x34, 0x00}, "1000:     34 00 ", "pshs", "", "~5+", 2},
    {"pulu nothing", 0x1000, {0x37, 0x00}, "1000:     37 00 ", "pulu", "", "~5+", 2},
    {"pshs all", 0x1000, {0x34, 0xFF}, "1000:     34 FF ", "pshs", "pc,u,y,x,dp,b,a,cc", "~5+", 2},
    {"puls all", 0x1000, {0x35, 0xFF}, "1000:     35 FF ", "puls", "cc,a,b,dp,x,y,u,pc", "~5+", 2},
    {"pshu all", 0x1000, {0x36, 0xFF}, "1000:     36 FF ", "pshu", "pc,s,y,x,dp,b,a,cc", "~5+", 2},
    {"pulu all", 0x1000, {0x37, 0xFF}, "1000:     37 FF ", "pulu", "cc,a,b,dp,x,y,s,pc", "~5+", 2},
    {"puls one register", 0x1000, {0x35, 0x80}, "1000:     35 80 ", "puls", "pc", "~5+", 2},

    // Indexed: 5-bit offsets, with the register from bits 6-5.
    {"indexed 5-bit", 0x1000, {0xA6, 0x05}, "1000:     A6 05 ", "lda", "5,x", "~4+", 2},
    {"indexed 5-bit -1", 0x1000, {0xA6, 0x1F}, "1000:     A6 1F ", "lda", "-1,x", "~4+", 2},
    {"indexed 5-bit -16", 0x1000, {0xA6, 0x10}, "1000:     A6 10 ", "lda", "-16,x", "~4+", 2},
    {"indexed 5-bit 15 y", 0x1000, {0xA6, 0x2F}, "1000:     A6 2F ", "lda", "15,y", "~4+", 2},
    {"indexed 5-bit 0 u", 0x1000, {0xA6, 0x40}, "1000:     A6 40 ", "lda", "0,u", "~4+", 2},
    {"indexed 5-bit 0 s", 0x1000, {0xA6, 0x60}, "1000:     A6 60 ", "lda", "0,s", "~4+", 2},
    // Indexed: the postbyte table.
    {"indexed ,x+", 0x1000, {0xA7, 0x80}, "1000:     A7 80 ", "sta", ",x+", "~4+", 2},
    {"indexed ,y++", 0x1000, {0xA7, 0xA1}, "1000:     A7 A1 ", "sta", ",y++", "~4+", 2},
    {"indexed ,-u", 0x1000, {0xA7, 0xC2}, "1000:     A7 C2 ", "sta", ",-u", "~4+", 2},
    {"indexed ,--s", 0x1000, {0xA7, 0xE3}, "1000:     A7 E3 ", "sta", ",--s", "~4+", 2},
    {"indexed ,x", 0x1000, {0xA6, 0x84}, "1000:     A6 84 ", "lda", ",x", "~4+", 2},
    {"indexed b,y", 0x1000, {0x6F, 0xA5}, "1000:     6F A5 ", "clr", "b,y", "~6+", 2},
    {"indexed a,u", 0x1000, {0x6F, 0xC6}, "1000:     6F C6 ", "clr", "a,u", "~6+", 2},
    {"indexed 8-bit -128", 0x1000, {0xE6, 0x88, 0x80}, "1000:     E6 88 80 ", "ldb", "-128,x", "~4+", 3},
    {"indexed 8-bit 127", 0x1000, {0xE6, 0xE8, 0x7F}, "1000:     E6 E8 7F ", "ldb", "127,s", "~4+", 3},
    {"indexed 16-bit 256", 0x1000, {0xA6, 0x89, 0x01, 0x00}, "1000:     A6 89 01 00 ", "lda", "256,x", "~4+", 4},
    {"indexed 16-bit -2", 0x1000, {0xA6, 0x89, 0xFF, 0xFE}, "1000:     A6 89 FF FE ", "lda", "-2,x", "~4+", 4},
    {"indexed 16-bit -32768", 0x1000, {0xA6, 0xA9, 0x80, 0x00}, "1000:     A6 A9 80 00 ", "lda", "-32768,y", "~4+", 4},
    {"indexed d,s", 0x1000, {0x30, 0xEB}, "1000:     30 EB ", "leax", "d,s", "~4+", 2},
    {"indexed pcr 8-bit", 0x1000, {0x30, 0x8C, 0xFE}, "1000:     30 8C FE ", "leax", "$1001,pcr", "~4+", 3},
    {"indexed pcr 16-bit", 0x1000, {0x30, 0x8D, 0x80, 0x00}, "1000:     30 8D 80 00 ", "leax", "$9004,pcr", "~4+", 4},
    {"indexed pcr wraps", 0xFFF0, {0x32, 0xED, 0x00, 0x20}, "FFF0:     32 ED 00 20 ", "leas", "$0014,pcr", "~4+", 4},
    {"indexed pcr prefixed", 0x2000, {0x10, 0xAE, 0x8C, 0x10}, "2000:     10 AE 8C 10 ", "ldy", "$2014,pcr", "~6+", 4},
    {"indexed [,x++]", 0x1000, {0xAD, 0x91}, "1000:     AD 91 ", "jsr", "[,x++]", "~7+", 2},
    {"indexed [,--y]", 0x1000, {0xAD, 0xB3}, "1000:     AD B3 ", "jsr", "[,--y]", "~7+", 2},
    {"indexed [,u]", 0x1000, {0x6E, 0xD4}, "1000:     6E D4 ", "jmp", "[,u]", "~3+", 2},
    {"indexed [b,s]", 0x1000, {0x6E, 0xF5}, "1000:     6E F5 ", "jmp", "[b,s]", "~3+", 2},
    {"indexed [a,x]", 0x1000, {0x6E, 0x96}, "1000:     6E 96 ", "jmp", "[a,x]", "~3+", 2},
    {"indexed [8-bit]", 0x1000, {0xEC, 0x98, 0x7F}, "1000:     EC 98 7F ", "ldd", "[127,x]", "~5", 3},
    {"indexed [16-bit]", 0x1000, {0xEC, 0xB9, 0x80, 0x00}, "1000:     EC B9 80 00 ", "ldd", "[-32768,y]", "~5", 4},
    {"indexed [d,u]", 0x1000, {0xEC, 0xDB}, "1000:     EC DB ", "ldd", "[d,u]", "~5", 2},
    {"indexed [pcr 8-bit]", 0x1000, {0xAE, 0x9C, 0x02}, "1000:     AE 9C 02 ", "ldx", "[$1005,pcr]", "~5", 3},
    {"indexed [pcr 16-bit]", 0x1000, {0xAE, 0x9D, 0xF0, 0x00}, "1000:     AE 9D F0 00 ", "ldx", "[$0004,pcr]", "~5", 4},
    {"indexed [address]", 0x1000, {0x10, 0xAE, 0x9F, 0xC0, 0x00}, "1000:     10 AE 9F C0 00 ", "ldy", "[$c000]", "~6+", 5},
    {"indexed [address] $BF", 0x1000, {0xAE, 0xBF, 0xC0, 0x00}, "1000:     AE BF C0 00 ", "ldx", "[$c000]", "~5", 4},
    {"indexed [address] $DF", 0x1000, {0xAE, 0xDF, 0x12, 0x34}, "1000:     AE DF 12 34 ", "ldx", "[$1234]", "~5", 4},
    {"indexed [address] $FF", 0x1000, {0xAE, 0xFF, 0xFF, 0xFE}, "1000:     AE FF FF FE ", "ldx", "[$fffe]", "~5", 4},
    {"ldy 16-bit offset", 0x1000, {0x10, 0xAE, 0x89, 0x12, 0x34}, "1000:     10 AE 89 12 34 ", "ldy", "4660,x", "~6+", 5},
    {"cmps indexed page 3", 0x1000, {0x11, 0xAC, 0x84}, "1000:     11 AC 84 ", "cmps", ",x", "~7+", 3},
    {"indexed offset wraps", 0xFFFE, {0xA6, 0x89, 0x00, 0x10}, "FFFE:     A6 89 00 10 ", "lda", "16,x", "~4+", 4},
    // Indexed: illegal postbytes take no offset bytes.
    {"illegal $87", 0x1000, {0xAE, 0x87, 0x12, 0x34}, "1000:     AE 87 ", "ldx", "?,?", "~5", 2},
    {"illegal $87 prefixed", 0x1000, {0x10, 0xAE, 0x87, 0x12}, "1000:     10 AE 87 ", "ldy", "?,?", "~6+", 3},
    {"illegal $8A", 0x1000, {0xA6, 0x8A}, "1000:     A6 8A ", "lda", "?,?", "~4+", 2},
    {"illegal $8E", 0x1000, {0xA6, 0xAE}, "1000:     A6 AE ", "lda", "?,?", "~4+", 2},
    {"illegal $8F", 0x1000, {0xA6, 0xCF}, "1000:     A6 CF ", "lda", "?,?", "~4+", 2},
    {"illegal $90", 0x1000, {0xA6, 0x90}, "1000:     A6 90 ", "lda", "?,?", "~4+", 2},
    {"illegal $92", 0x1000, {0xA6, 0xF2}, "1000:     A6 F2 ", "lda", "?,?", "~4+", 2},
    {"illegal $97", 0x1000, {0xA6, 0x97}, "1000:     A6 97 ", "lda", "?,?", "~4+", 2},
    {"illegal $9A", 0x1000, {0xA6, 0xBA}, "1000:     A6 BA ", "lda", "?,?", "~4+", 2},
    {"illegal $9E", 0x1000, {0xA6, 0x9E}, "1000:     A6 9E ", "lda", "?,?", "~4+", 2},

    // Inherent.
    {"nop", 0x1000, {0x12}, "1000:     12 ", "nop", "", "~2", 1},
    {"sync", 0x1000, {0x13}, "1000:     13 ", "sync", "", "~4+", 1},
    {"rti", 0x1000, {0x3B}, "1000:     3B ", "rti", "", "~6/~15", 1},
    {"clrb", 0x1000, {0x5F}, "1000:     5F ", "clrb", "", "~2", 1},
    {"swi2", 0x1000, {0x10, 0x3F}, "1000:     10 3F ", "swi2", "", "~20", 2},
    {"swi3", 0x1000, {0x11, 0x3F}, "1000:     11 3F ", "swi3", "", "~20", 2},

    // Branches: targets wrap both ways.
    {"bra to itself", 0x4000, {0x20, 0xFE}, "4000:     20 FE ", "bra", "$4000", "~3", 2},
    {"bne below $0000", 0x0000, {0x26, 0xFC}, "0000:     26 FC ", "bne", "$fffe", "~3", 2},
    {"bra past $FFFF", 0xFFF0, {0x20, 0x0E}, "FFF0:     20 0E ", "bra", "$0000", "~3", 2},
    {"bsr next", 0x1000, {0x8D, 0x00}, "1000:     8D 00 ", "bsr", "$1002", "~7", 2},
    {"lbsr to itself", 0x2000, {0x17, 0xFF, 0xFD}, "2000:     17 FF FD ", "lbsr", "$2000", "~9", 3},
    {"lbra wraps", 0x8000, {0x16, 0x7F, 0xFF}, "8000:     16 7F FF ", "lbra", "$0002", "~5", 3},
    {"lbeq", 0x0000, {0x10, 0x27, 0x00, 0x00}, "0000:     10 27 00 00 ", "lbeq", "$0004", "~5(6)", 4},
    {"lbrn", 0x1000, {0x10, 0x21, 0x80, 0x00}, "1000:     10 21 80 00 ", "lbrn", "$9004", "~5(6)", 4},
};

// Runs every row through the same steps: clear, place, disassemble, compare. The checks are EXPECT
// and not ASSERT, so one wrong row does not hide the rows after it.
TEST_F(DisasmTest, FormatsEachCase) {
    for (const LineCase& c : line_cases) {
        // The checks below print only the differing texts, and many rows share an address, so the
        // trace is what names the failing row.
        SCOPED_TRACE(c.name);
        // Most rows use the same address, so bytes of a longer earlier row would otherwise still
        // stand behind a shorter one. Cleared, whatever follows the placed bytes is zero.
        std::fill(image.begin(), image.end(), 0);
        place(c.address, c.bytes);
        // The start address is passed explicitly. It also feeds the result, since the address
        // column and relative targets are worked out from it.
        listing_line = disassemble_instruction(machine.memory, c.address);
        EXPECT_STREQ(listing_line.address_codes, c.address_codes);
        EXPECT_STREQ(listing_line.mnemonic, c.mnemonic);
        EXPECT_STREQ(listing_line.operand, c.operand);
        EXPECT_STREQ(listing_line.cycles_text, c.cycles_text);
        // The codes column implies a length too, but callers step by this number, so it is checked
        // on its own.
        EXPECT_EQ(listing_line.length, c.length);
    }
}

// A listing takes address + length as its next line, so a byte listed as a
// constant must not swallow the bytes after it.
TEST_F(DisasmTest, ListingResumesAfterEachLine) {
    // Fourteen bytes, 0x1000 to 0x100D, chosen so that a line which is one byte too long swallows
    // the start of the next instruction and changes the mnemonics that follow.
    place(0x1000, {
                      0x10, 0x10,        // fcc, then the second $10 starts
                      0x3F,              //   swi2
                      0x07,              // fcc (no asr)
                      0x20, 0x00,        // bra $1006
                      0x10, 0x20, 0xFE,  // fcc, then bra $1007
                      0x34, 0x00,        // pshs (nothing)
                      0xA6, 0x87,        // lda ?,? (no offset bytes)
                      0x12,              // nop
                  });
    // With correct lengths these nine lines start at 0x1000, 0x1001, 0x1003, 0x1004, 0x1006,
    // 0x1007, 0x1009, 0x100B and 0x100D.
    const char* expected[] = {"fcc", "swi2", "fcc", "bra", "fcc", "bra", "pshs", "lda", "nop"};
    uint16_t address = 0x1000;
    for (const char* mnemonic : expected) {
        // Printed in decimal on a failure, so 4097 means the line at 0x1001.
        SCOPED_TRACE(address);
        listing_line = disassemble_instruction(machine.memory, address);
        EXPECT_STREQ(listing_line.mnemonic, mnemonic);
        // Steps by the reported length and not by a known one. A single wrong length therefore
        // shifts all later lines, and the first mismatch points at the line before it.
        address = static_cast<uint16_t>(address + listing_line.length);
    }
    // The lengths 1+2+1+2+1+2+2+2+1 add up to 14, or 0xE. A wrong length on the last line shows
    // only here, because no mnemonic follows it.
    EXPECT_EQ(address, 0x100E);
}

// Listing the I/O page must not take the waiting key, and the vector area
// shows the image, not the shadow the processor sees.
TEST_F(DisasmTest, ReadsTheImageWithoutSideEffects) {
    // Sets up a key that the program has not read yet. When the 6809 itself loads from $FF09 the
    // key is taken and key_ready drops to 0, so a listing that read memory the way the processor
    // does would lose it.
    machine.key_latch = 'A';
    machine.key_ready = 1;
    // The shadow gets another opcode than the image, so the mnemonic tells which of the two was
    // read.
    std::fill(std::begin(machine.vector_shadow), std::end(machine.vector_shadow), 0x3F);  // swi
    place(0xFFF8, {0x12});                                                               // nop
    // The counter is an int because a uint16_t could never exceed 0xFFFF and the loop would not
    // end. The lines are thrown away, since only the state left behind matters here. The last
    // addresses may fetch bytes from 0x0000 on.
    for (int address = 0xFF00; address <= 0xFFFF; ++address) disassemble_instruction(machine.memory, static_cast<uint16_t>(address));
    EXPECT_EQ(machine.key_ready, 1);
    EXPECT_EQ(machine.key_latch, 'A');
    // SetUp emptied the recorder, so an event found here was caused by this test.
    EXPECT_TRUE(console_record.events.empty());

    // 0x12 from the image gives nop, while 0x3F from the shadow would give swi.
    listing_line = disassemble_instruction(machine.memory, 0xFFF8);
    EXPECT_STREQ(listing_line.mnemonic, "nop");
}

}  // namespace
