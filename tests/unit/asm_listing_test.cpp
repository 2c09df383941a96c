/*
 * Pins the text of the assembler's listing and symbol table character by character, so a change of
 * column width or order shows up here.
 */
#include <gtest/gtest.h>

#include "asm/listing.h"
#include "asm_fixture.h"

namespace {

TEST(AssemblerListing, ShowsAddressBytesCyclesLineAndSourceThenTheSymbols) {
    AssemblyOptions options;
    options.listing = true;
    const Assembly assembly =
        assemble(" org $1000\nstart lda ,x+\n fcc /abcdefghijk/\n rmb 2\nv equ 5\n lbeq start", options);
    // Bytes wrap five to a row: the 11 characters of fcc take rows at $1002, $1007 and $100C. The
    // lbeq ends at $1013, so its offset to $1000 is -$13, or FFED.
    EXPECT_EQ(listing_text(assembly),
              "                                  1   org $1000\n"
              "1000  A6 80           ~4+         2  start lda ,x+\n"
              "1002  61 62 63 64 65              3   fcc /abcdefghijk/\n"
              "1007  66 67 68 69 6A\n"
              "100C  6B\n"
              "100D                              4   rmb 2\n"
              "                                  5  v equ 5\n"
              "100F  10 27 FF ED     ~5(6)       6   lbeq start\n"
              "\n"
              "Symbols:\n"
              "start EQU $1000\n"
              "v EQU $0005\n");
}

TEST(AssemblerListing, SymbolsAreSortedAndShownAsSixteenBits) {
    // Capitals sort before small letters, and values are cut to their low 16 bits: -1 shows as
    // $FFFF.
    EXPECT_EQ(symbols_text({{"b", -1}, {"B", 0x12345}, {"a", 16}}), "B EQU $2345\na EQU $0010\nb EQU $FFFF\n");
}

}  // namespace
