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

namespace {

// Branches that each grow only once the one after them has: every short
// branch jumps over the next one to just past it, at the edge of its range,
// and the last one jumps too far.
std::string cascade(int links) {
    std::string source = " pragma autobranchlength\n";
    char line[64];
    for (int k = 0; k < links; ++k) {
        std::snprintf(line, sizeof line, "b%d bra t%d\n", k, k);
        source += line;
        if (k > 0) {
            std::snprintf(line, sizeof line, "t%d\n", k - 1);
            source += line;
        }
        if (k + 1 < links) source += " rmb 125\n";
    }
    std::snprintf(line, sizeof line, " rmb 200\nt%d nop\n", links - 1);
    return source + line;
}

TEST(AssemblerBadInput, EveryBranchLengthCascadeSettles) {
    for (int links : {2, 63, 64, 65, 200}) {
        const Assembly assembly = assemble(cascade(links));
        ASSERT_EQ(all_errors(assembly), "") << links;
        // Every branch long: LBRA, and each jumps the 125 bytes and the next LBRA.
        int32_t address = 0;
        for (int k = 0; k + 1 < links; ++k, address += 3 + 125)
            EXPECT_EQ(assembly.symbols.at(std::string(1, 'b').append(std::to_string(k))), address)
                << links << " links, branch " << k;
        const std::vector<uint8_t> bytes = stored_bytes(assembly);
        ASSERT_EQ(bytes.size(), 3u * links + 1) << links;
        EXPECT_EQ(hex_bytes({bytes.begin(), bytes.begin() + 3}), "16 00 80") << links;
        EXPECT_EQ(hex_bytes({bytes.end() - 4, bytes.end()}), "16 00 C8 12") << links;
    }
}

}  // namespace

namespace {

// Eight macros, each calling the one before it ten times, the first one
// holding the given body: 10^7 expansions of it.
std::string macro_bomb(const std::string& body) {
    std::string source = "m0 macro\n" + body + " endm\n";
    for (int k = 1; k < 8; ++k) {
        source += 'm' + std::to_string(k) + " macro\n";
        for (int call = 0; call < 10; ++call) source += " m" + std::to_string(k - 1) + "\n";
        source += " endm\n";
    }
    return source;
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int k = 0; k < times; ++k) all += text;
    return all;
}

TEST(AssemblerBadInput, MacroBombsEndInOneErrorAtTheCall) {
    struct Case {
        std::string source;
        unsigned line;  // of the call in the source
        const char* error;
    };
    const std::string lines = "macro expansions make more than 1000000 lines";
    const std::string text = "macro expansions make more than 64 MiB of text";
    std::string widening = "w0 macro\n fcc /\\1/\n endm\n";
    for (int k = 1; k < 64; ++k)
        widening += 'w' + std::to_string(k) + " macro\n w" + std::to_string(k - 1) + " \\1\\1\\1\\1\n endm\n";
    const Case cases[] = {
        {macro_bomb(" nop\n") + " nop\n m7\n", 89, lines.c_str()},
        {macro_bomb("") + " m7\n", 87, lines.c_str()},
        {macro_bomb(" fcb " + repeated("1,", 10000) + "1\n") + " m7\n", 88, text.c_str()},
        {widening + " w63 1\n", 193, text.c_str()},
    };
    for (const Case& c : cases) {
        const Assembly assembly = assemble(c.source);
        ASSERT_EQ(assembly.errors.size(), 1u) << c.error << "\n" << all_errors(assembly).substr(0, 400);
        EXPECT_EQ(assembly.errors[0].text, c.error);
        EXPECT_EQ(assembly.errors[0].line, c.line) << c.error;
        EXPECT_TRUE(assembly.runs.empty());
    }
}

TEST(AssemblerBadInput, LargeMacroExpansionsWithinTheBoundAssemble) {
    // 10^5 expansions of a two-line body.
    const Assembly assembly = assemble(macro_bomb(" fcb 1\n fcb 2\n") + " m5\n");
    EXPECT_EQ(all_errors(assembly), "");
    EXPECT_EQ(stored_bytes(assembly).size(), 200000u);
}

}  // namespace
