#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "asm_fixture.h"

// Sources that try to make the assembler crash or hang end in errors.

namespace {

TEST(AssemblerBadInput, TenThousandNestedIfsAreRead) {
    std::string source;
    for (int k = 0; k < 10000; ++k) source += " if 1\n";
    source += " nop\n";
    for (int k = 0; k < 10000; ++k) source += " endif\n";
    const Assembly assembly = assemble(source);
    EXPECT_EQ(all_errors(assembly), "");
    EXPECT_EQ(hex_bytes(stored_bytes(assembly)), "12");
}

TEST(AssemblerBadInput, AMebibyteLineIsOneError) {
    for (char fill : {'(', '-', 'a', ',', '"'}) {
        const Assembly assembly = assemble(" fcb " + std::string(1 << 20, fill));
        EXPECT_EQ(assembly.errors.size(), 1u) << fill;
    }
    // A long number is beyond 32 bits and a long label is a label.
    const Assembly long_words = assemble(" fcb 1" + std::string(1 << 20, '0') + "\n" + std::string(1 << 20, 'x'));
    ASSERT_EQ(long_words.errors.size(), 1u);
    EXPECT_EQ(long_words.errors[0].text, "a number beyond 32 bits");
}

TEST(AssemblerBadInput, AMacroThatCallsItselfStopsAtTheDepthLimit) {
    const Assembly assembly = assemble("m macro\n m\n m\n endm\n m\n nop");
    ASSERT_EQ(assembly.errors.size(), 1u) << all_errors(assembly);
    EXPECT_EQ(assembly.errors[0].text, "macro calls nested more than 64 deep (does a macro call itself?)");
    EXPECT_EQ(assembly.errors[0].line, 2u);
}

TEST(AssemblerBadInput, AMacroThatRedefinesItselfWhileExpandingIsSafe) {
    // The expansion's last line defines m again: an error, its body dropped.
    const Assembly assembly = assemble("m macro\n nop\nm macro\n endm\n m\n fcb 2\n endm\n m");
    ASSERT_EQ(assembly.errors.size(), 2u) << all_errors(assembly);
    EXPECT_EQ(assembly.errors[0].text, "macro m is already defined");
    EXPECT_EQ(assembly.errors[0].expansion, "in the expansion of m at test.asm:5");
}

TEST(AssemblerBadInput, BinaryJunkGivesErrorsOnly) {
    std::mt19937 random(6809);
    for (int round = 0; round < 20; ++round) {
        std::string junk(4096, '\0');
        for (char& ch : junk) ch = static_cast<char>(random());
        const Assembly assembly = assemble(junk);
        EXPECT_LE(assembly.errors.size(), MAX_ERRORS);
    }
}

}  // namespace

namespace {

TEST(AssemblerBadInput, ValuesThatNeverSettleAreAnError) {
    const Assembly assembly = assemble(" fdb a\na equ b+1\nb equ a");
    ASSERT_EQ(assembly.errors.size(), 1u) << all_errors(assembly);
    EXPECT_EQ(assembly.errors[0].text, "the values do not settle after 64 passes");
    EXPECT_TRUE(assembly.runs.empty());
}

TEST(AssemblerBadInput, LongChainsSettle) {
    // Twenty equates, each defined by the next, and twenty short branches
    // that each grow only once the one after them has.
    std::string source = " fdb e0\n";
    char line[64];
    for (int k = 0; k < 20; ++k) {
        std::snprintf(line, sizeof line, "e%d equ e%d+1\n", k, k + 1);
        source += line;
    }
    source += "e20 equ 0\n pragma autobranchlength\n";
    for (int k = 0; k < 20; ++k) {
        std::snprintf(line, sizeof line, " bra b%d\n rmb 124\n", k);
        source += line;
    }
    for (int k = 19; k >= 0; --k) {
        std::snprintf(line, sizeof line, "b%d nop\n", k);
        source += line;
    }
    const Assembly assembly = assemble(source);
    EXPECT_EQ(all_errors(assembly), "");
    EXPECT_EQ(assembly.runs[0].bytes[1], 20);
}

}  // namespace
