// The assembler knows the MC6809's whole instruction set, ASR included,
// whatever set the machine runs; a machine on this system's own set refuses
// ASR where it loads a source.
#include <gtest/gtest.h>

#include <fstream>

#include "asm/source_program.h"
#include "asm_fixture.h"
#include "batch_fixture.h"
#include "support/instruction_set_scope.h"

namespace {

// One line for each form ASR has: on A, on B, direct, indexed and extended. Their opcodes are 47,
// 57, 07, 67 and 77.
constexpr const char* asr_source = " org $1000\n asra\n asrb\n asr <$20\n asr ,x\n asr $1234\n";

TEST(AssemblerInstructionSets, AsrAssemblesUnderEitherSet) {
    for (InstructionSet set : {InstructionSet::specified, InstructionSet::datasheet}) {
        // Declared inside the loop, so one turn's scope ends before the next set's begins.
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
    // Two blanks put the name at column 3, and the message gives it in lower case although the
    // source has Asra. The nop and lsla around it must pass.
    EXPECT_EQ(message_text(assembly.errors[0], true),
              "test.asm:2:3: error: asra is not in this instruction set; start morva with --datasheet to run it");
}

}  // namespace

namespace {

using SourceLoads = BatchTest;

TEST_F(SourceLoads, RefuseAsrOnThisSystemsSetAndStoreItOnTheDataSheets) {
    const std::string source = path("halve.asm");
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before the script loads it.
    std::ofstream(source) << " org $1000\n lda #$81\n asra\n";
    {
        const InstructionSetScope scope(InstructionSet::specified);
        const ScriptOutcome outcome = run("load " + source + "\n");
        EXPECT_EQ(outcome.status, 2);
        // Two messages are expected in order: the assembler's, with the source's own path and
        // place, then the script's, with the line of its load command.
        EXPECT_EQ(outcome.err, source +
                                   ":3:2: error: asra is not in this instruction set; start morva with --datasheet "
                                   "to run it\nmorva: test.bat:1: load: " +
                                   source + ": Error in line 3, nothing loaded\n");
    }
    const InstructionSetScope scope(InstructionSet::datasheet);
    // The same file now loads: 86 81 is lda #$81 and 47 is asra.
    const ScriptOutcome outcome = run("load " + source + "\nexpect mem 1000 86 81 47\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
}

TEST_F(SourceLoads, StartWithTheCommandLinesPragmas) {
    const std::string source = path("text.asm");
    // The file itself holds a backslash and an n, which cescapes turns into the single byte 0A.
    std::ofstream(source) << " org $1000\n fcc \"\\n\"\n";
    source_pragmas = {"cescapes"};
    const ScriptOutcome outcome = run("load " + source + "\nexpect mem 1000 0A\n");
    source_pragmas.clear();
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
}

}  // namespace
