// The assembler knows the instructions of the session's instruction set:
// ASR in its five forms only under the data sheet, whichever set it
// assembled in first.
#include <gtest/gtest.h>

#include "asm_fixture.h"
#include "support/instruction_set_scope.h"

namespace {

constexpr const char* asr_source = " org $1000\n asra\n asrb\n asr <$20\n asr ,x\n asr $1234\n";

TEST(AssemblerInstructionSets, AsrOnlyUnderTheDatasheet) {
    for (int round = 0; round < 2; ++round) {
        {
            const InstructionSetScope scope(InstructionSet::specified);
            const Assembly assembly = assemble(asr_source);
            EXPECT_NE(all_errors(assembly).find("unknown operation asra"), std::string::npos)
                << "round " << round << ": " << all_errors(assembly);
        }
        {
            const InstructionSetScope scope(InstructionSet::datasheet);
            const Assembly assembly = assemble(asr_source);
            EXPECT_EQ(all_errors(assembly), "") << "round " << round;
            EXPECT_EQ(hex_bytes(stored_bytes(assembly)), "47 57 07 20 67 84 77 12 34") << "round " << round;
        }
    }
}

}  // namespace
