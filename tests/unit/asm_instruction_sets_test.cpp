// The assembler knows the MC6809's whole instruction set, ASR included,
// whatever set the machine runs; a machine on this system's own set refuses
// ASR where it loads a source.
#include <gtest/gtest.h>

#include "asm_fixture.h"
#include "support/instruction_set_scope.h"

namespace {

constexpr const char* asr_source = " org $1000\n asra\n asrb\n asr <$20\n asr ,x\n asr $1234\n";

TEST(AssemblerInstructionSets, AsrAssemblesUnderEitherSet) {
    for (InstructionSet set : {InstructionSet::specified, InstructionSet::datasheet}) {
        const InstructionSetScope scope(set);
        const Assembly assembly = assemble(asr_source);
        EXPECT_EQ(all_errors(assembly), "");
        EXPECT_EQ(hex_bytes(stored_bytes(assembly)), "47 57 07 20 67 84 77 12 34");
    }
}

TEST(AssemblerInstructionSets, TheSpecifiedSetOnlyRefusesAsrNamingTheDataSheet) {
    AssemblyOptions options;
    options.specified_set_only = true;
    const Assembly assembly = assemble(" nop\n  Asra\n lsla\n", options);
    ASSERT_EQ(assembly.errors.size(), 1u) << all_errors(assembly);
    EXPECT_EQ(message_text(assembly.errors[0], true),
              "test.asm:2:3: error: asra is not in this instruction set; start morva with --datasheet to run it");
}

}  // namespace
