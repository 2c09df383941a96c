#include <gtest/gtest.h>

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
    // A long number wraps at 32 bits and a long label is a label.
    EXPECT_EQ(all_errors(assemble(" fcb 1" + std::string(1 << 20, '0') + "\n" + std::string(1 << 20, 'x'))), "");
}

TEST(AssemblerBadInput, AMacroThatCallsItselfStopsAtTheDepthLimit) {
    const Assembly assembly = assemble("m macro\n m\n m\n endm\n m\n nop");
    ASSERT_EQ(assembly.errors.size(), 1u) << all_errors(assembly);
    EXPECT_EQ(assembly.errors[0].text, "macro calls nested more than 64 deep (does a macro call itself?)");
    EXPECT_EQ(assembly.errors[0].line, 2u);
}

TEST(AssemblerBadInput, AMacroThatRedefinesItselfWhileExpandingIsSafe) {
    // The expansion's last line starts a new m, which the lines after the call complete.
    const Assembly assembly = assemble("m macro\n nop\nm macro\n endm\n m\n fcb 2\n endm\n m");
    EXPECT_EQ(all_errors(assembly), "");
    EXPECT_EQ(hex_bytes(stored_bytes(assembly)), "12 02");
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
