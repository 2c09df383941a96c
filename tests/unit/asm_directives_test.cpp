/*
 * Checks the assembler's directives by the bytes they store and by the runs, symbols, warnings and
 * start address of the result. The table covers sources that must assemble without errors, and the
 * single tests after it look at what bytes alone do not show. The tests of include files write
 * real files into a temporary folder, which their fixture makes before each test and removes
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "asm_fixture.h"

namespace {

struct DirectiveCase {
    const char* source;
    const char* bytes;
};

class Directives : public ::testing::TestWithParam<DirectiveCase> {};

// Errors are compared first, as text, so a failing row says why its bytes are missing. Warnings
// are not checked: the table's last row overlaps itself and still passes.
TEST_P(Directives, StoreTheirBytes) {
    const DirectiveCase& c = GetParam();
    const Assembly assembly = assemble(c.source);
    EXPECT_EQ(all_errors(assembly), "") << c.source;
    EXPECT_EQ(hex_bytes(stored_bytes(assembly)), c.bytes) << c.source;
}

// The last row stores twice at $100 and expects both bytes, so the list follows the order of
// storing and is no picture of memory. Some rows turn on small rules: a missing macro argument is
// empty, so \1\3,\2 with 1,2 gives "1,2"; fcs sets the top bit of its last character, making f
// (66) E6; a blank line ends the reach of a @ label, but an ordinary label does not.
INSTANTIATE_TEST_SUITE_P(
    Assembler, Directives,
    ::testing::Values(
        DirectiveCase{"n equ 5\nm = n*2\n fcb n,m", "05 0A"},
        DirectiveCase{"n set 1\n fcb n\nn set n+1\n fcb n", "01 02"},
        DirectiveCase{" fcb 1,2\n .byte 3\n db 4", "01 02 03 04"},
        DirectiveCase{" fdb $1234,-1\n .word 5\n dw 6", "12 34 FF FF 00 05 00 06"},
        DirectiveCase{" fcc /a b/\n fcc \"c\"\n fcn 'd'\n fcs |ef|", "61 20 62 63 64 00 65 E6"},
        DirectiveCase{" pragma cescapes\n fcc \"\\n\\t\\\\\\\"\"\n fcb '\\'", "0A 09 5C 22 5C"},
        DirectiveCase{" fcc \"\\n\"", "5C 6E"}, DirectiveCase{" zmb 3\n fill $aa,2", "00 00 00 AA AA"},
        DirectiveCase{" org 1\n fcb 1\n align 4\n fcb 2", "01 00 00 02"},
        DirectiveCase{" org $10\n rmb 2\nx fcb x", "12"}, DirectiveCase{" ds 1\n .blkb 1\n fdb *", "00 02"},
        DirectiveCase{"  if 1\n fcb 1\n else\n fcb 2\n endif", "01"},
        DirectiveCase{" ifeq 1\n fcb 1\n else\n fcb 2\n endc", "02"},
        DirectiveCase{
            " ifgt -1\n fcb 1\n endif\n iflt -1\n fcb 2\n endif\n ifge 0\n fcb 3\n endif\n ifle 1\n fcb 4\n endif",
            "02 03"},
        DirectiveCase{"x equ 1\n ifdef x\n fcb 1\n endif\n ifndef y\n fcb 2\n endif\n ifdef z\n fcb 3\n endif\nz equ 1",
                      "01 02"},
        DirectiveCase{" if 0\n if 1\n fcb 1\n else\n fcb 2\n endif\n else\n fcb 3\n endif", "03"},
        DirectiveCase{"m macro\n fcb \\1\\3,\\2\n endm\n m 1,2", "01 02"},
        DirectiveCase{"twice macro\n fcc \"\\0\"\n fcc /\\*/\n endm\n Twice a,b", "74 77 69 63 65 61 2C 62"},
        DirectiveCase{"m macro noexpand\n fcc /\\@/\n endm\n m", "5C 40"},
        DirectiveCase{"M MACRO\n nop\n ENDM\n m\n M", "12 12"}, DirectiveCase{"m macro\n nop\nendm\n m", "12"},
        DirectiveCase{"m macro\n@l bra @l\n endm\n m\n m", "20 FE 20 FE"},
        DirectiveCase{"@a bra @a\n\n@a bra @a", "20 FE 20 FE"}, DirectiveCase{"@a nop\nb nop\n bra @a", "12 12 20 FC"},
        DirectiveCase{" nam x\n ttl y\n page\n spc\n opt z\n fcb 1", "01"}, DirectiveCase{" fcb 1\n end\n fcb 2", "01"},
        DirectiveCase{" pragma index0tonone,noindex0tonone\n lda 0,x", "A6 00"},
        DirectiveCase{" pragma autobranchlength,noautobranchlength,cescapes,nocescapes\n fcc /\\n/", "5C 6E"},
DirectiveCase{" org $100\n fcb 1\n org $100\n fcb 2", "01 02"}));

// A bare END leaves the start address unset, which differs from a start address of 0.
TEST(Assembler, EndGivesTheStartAddress) {
    EXPECT_EQ(assemble(" org $1000\nstart nop\n end start").start, 0x1000);
    EXPECT_FALSE(assemble(" nop\n end").start.has_value());
}

// The origin in the options is only where assembly begins: an ORG in the source replaces it, and
// with neither the code starts at 0.
TEST(Assembler, TheTypedOriginHoldsWhereTheSourceHasNoOrg) {
    AssemblyOptions options;
    options.origin = 0x2000;
    Assembly assembly = assemble(" nop", options);
    ASSERT_EQ(assembly.runs.size(), 1u);
    EXPECT_EQ(assembly.runs[0].address, 0x2000);
    EXPECT_EQ(assemble(" org $3000\n nop", options).runs[0].address, 0x3000);
    EXPECT_EQ(assemble(" nop").runs[0].address, 0x0000);
}

// The ifdef stands on the first line, so the symbols must exist before any line is read; otherwise
// nothing would be stored.
TEST(Assembler, GivenSymbolsAreDefinedBeforeTheFirstLine) {
    AssemblyOptions options;
    options.symbols = {{"value", 7}, {"flag", 1}};
    EXPECT_EQ(hex_bytes(stored_bytes(assemble(" ifdef flag\n lda #value\n endif", options))), "86 07");
}

// The gap splits the output: fcb fills $10, rmb passes over $11 to $13, and a second run begins at
// $14.
TEST(Assembler, RmbReservesWithoutStoring) {
    const Assembly assembly = assemble(" org $10\n fcb 1\n rmb 3\n fcb 2");
    ASSERT_EQ(assembly.runs.size(), 2u);
    EXPECT_EQ(assembly.runs[1].address, 0x14);
}

TEST(Assembler, OverlappingLinesWarnAndTheLaterBytesStand) {
    const Assembly assembly = assemble(" org $100\n fcb 1\n org $100\n fcb 2");
    ASSERT_EQ(assembly.warnings.size(), 1u);
    EXPECT_EQ(assembly.warnings[0].line, 4u);
    EXPECT_NE(assembly.warnings[0].text.find("test.asm:2"), std::string::npos) << assembly.warnings[0].text;
    EXPECT_EQ(assembly.runs.back().bytes[0], 2);
}

// Values are kept signed in 32 bits, so -1 stays -1 and does not turn into FFFF.
TEST(Assembler, SymbolsHoldEveryNonLocalName) {
    const Assembly assembly = assemble(" org $10\nb nop\n@l nop\na equ -1");
    EXPECT_EQ(assembly.symbols, (std::map<std::string, int32_t>{{"a", -1}, {"b", 0x10}}));
}

// Each name depends on one defined further down: c is 5, which makes b 6 and a 7.
TEST(Assembler, ChainedForwardReferencesSettle) {
    const Assembly assembly = assemble(" fdb a\na equ b+1\nb equ c+1\nc equ 5");
    EXPECT_EQ(hex_bytes(stored_bytes(assembly)), "00 07");
}

TEST(Assembler, ForwardReferencesGrowOperandsToTheirLongForms) {
    // lda later takes extended, then every address after it counts that.
    const Assembly assembly = assemble(" org $10\n lda later\n lda ,x\nlater fdb later");
    // The first lda takes three bytes from $10 and the second two from $13, so later is $15. Its
    // value would fit the direct form, but the forward reference keeps the extended one.
    EXPECT_EQ(hex_bytes(stored_bytes(assembly)), "B6 00 15 A6 84 00 15");
}

// Gives each test its own folder, with the test's name in the path so that tests do not meet each
// other's files. TearDown also runs after a failed ASSERT, so the folder goes then too.
class IncludeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("morva_asm_include_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_ / "lib");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    void write(const std::string& name, const std::string& text) {
        // Binary mode keeps the bytes and line ends as given. The temporary stream closes at the
        // end of the statement, so the file is complete before the assembler reads it.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

TEST_F(IncludeFiles, AreFoundBesideTheIncluderThenInTheFolders) {
    write("main.asm", " include \"part.asm\"\n include other.asm\n includebin \"data.bin\"\n fcb 9");
    write("part.asm", " fcb 1\n");
    write("lib/other.asm", " fcb 2");
    // The length is given because the data holds a zero byte, at which a plain literal would be
    // cut off after one byte.
    write("data.bin", std::string("\x03\x00\x04", 3));
    AssemblyOptions options;
    options.include_folders = {path("lib")};
    const Assembly assembly = assemble_file(path("main.asm"), options);
    EXPECT_EQ(all_errors(assembly), "");
    EXPECT_EQ(hex_bytes(stored_bytes(assembly)), "01 02 03 00 04 09");
}

// In the circle, a.asm is named again as ./a.asm, so a different spelling of the path must still
// be recognised. The error is placed at the include that closes the circle, in b.asm; column 10 in
// self.asm is the opening quote.
TEST_F(IncludeFiles, AnIncludeOfAFileBeingReadIsAnError) {
    write("self.asm", " nop\n include \"self.asm\"\n");
    write("a.asm", " include \"b.asm\"\n");
    write("b.asm", " include \"./a.asm\"\n");
    const Assembly self = assemble_file(path("self.asm"), {});
    ASSERT_EQ(self.errors.size(), 1u);
    EXPECT_EQ(self.errors[0].line, 2u);
    EXPECT_EQ(self.errors[0].column, 10u);
    EXPECT_NE(self.errors[0].text.find("is already being read"), std::string::npos);
    const Assembly circle = assemble_file(path("a.asm"), {});
    ASSERT_EQ(circle.errors.size(), 1u);
    EXPECT_NE(circle.errors[0].file.find("b.asm"), std::string::npos);
}

TEST_F(IncludeFiles, AMissingFileIsAnError) {
    write("main.asm", " include \"none.asm\"\n");
    const Assembly assembly = assemble_file(path("main.asm"), {});
    ASSERT_EQ(assembly.errors.size(), 1u);
    // The message gives the name as the source wrote it, without the folder.
    EXPECT_EQ(assembly.errors[0].text, "cannot read none.asm");
}

}  // namespace
