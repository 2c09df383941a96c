// Symbols in a script: in arguments, in stop lines and in listings.
#include <fstream>

#include "batch_fixture.h"

namespace {

using BatchSymbolsInScripts = BatchTest;

// greeting.bin with its labels.
const char* const greeting_symbols =
    "start EQU $1000\n"
    "next equ $100D\n"
    "done = $1019\n"
    "101B message\n"
    "FF00 display\n"
    "FF01 display_column\n";

const char* const greeting_bytes =
    "poke 1000 86 1E B7 FF 01 86 09 B7 FF 02 8E 10 1B A6 80 27 08 B7 FF 00 7C FF 01 20 F4 20 FE\n"
    "poke 101B 48 65 6C 6C 6F 00\n";

class SymbolScript : public BatchSymbolsInScripts {
protected:
    ScriptOutcome run_with_symbols(const std::string& script) {
        std::ofstream(path("greeting.sym")) << greeting_symbols;
        return run("symbols " + path("greeting.sym") + "\n" + greeting_bytes + script);
    }
};

TEST_F(SymbolScript, NamesStandForAddressesInArguments) {
    ScriptOutcome outcome = run_with_symbols("set pc start\nbreak done\nrun\nexpect pc done\nexpect mem message 48 65\n"
                                             "unbreak done\nwatch display_column\nset pc start\nrun\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.out,
              "stop: breakpoint $1019 (done)\n"
              "stop: watch $FF01 (display_column) written at $1002\n");
}

TEST_F(SymbolScript, ListingsShowTheLabelOfAnOperandAddress) {
    ScriptOutcome outcome = run_with_symbols("disasm start C\n");
    EXPECT_EQ(outcome.out,
              "1000:     86 1E          lda       #$1e            ~2\n"
              "1002:     B7 FF 01       sta       >display_column ~5\n"
              "1005:     86 09          lda       #$09            ~2\n"
              "1007:     B7 FF 02       sta       >$ff02          ~5\n"
              "100A:     8E 10 1B       ldx       #$101b          ~3\n"  // a value, not an address
              "100D:     A6 80          lda       ,x+             ~4+\n"
              "100F:     27 08          beq       done            ~3\n"
              "1011:     B7 FF 00       sta       >display        ~5\n"
              "1014:     7C FF 01       inc       >display_column ~7\n"
              "1017:     20 F4          bra       next            ~3\n"
              "1019:     20 FE          bra       done            ~3\n"
              "101B:     48             asla                      ~2\n");
}

TEST_F(SymbolScript, ALabelTooLongForTheOperandColumnIsShownWholeAndTheCyclesFollowIt) {
    std::ofstream(path("long.sym")) << "a_label_of_seventeen = $1019\nfar = $1234\n";
    ScriptOutcome outcome = run("symbols " + path("long.sym") +
                                "\npoke 1000 20 17 10 AE 9F 12 34 30 8D 02 29\ndisasm 1000 3\n");
    EXPECT_EQ(outcome.out,
              "1000:     20 17          bra       a_label_of_seventeen ~3\n"
              "1002:     10 AE 9F 12 34 ldy       [far]           ~6+\n"
              "1007:     30 8D 02 29    leax      far,pcr         ~4+\n");
}

TEST_F(SymbolScript, AStepListingShowsLabelsToo) {
    ScriptOutcome outcome = run_with_symbols("set pc start\nstep 2\n");
    EXPECT_EQ(outcome.out.substr(0, 108),
              "1000:     86 1E          lda       #$1e            ~2\n"
              "1002:     B7 FF 01       sta       >display_column ~5\n");
}

TEST_F(SymbolScript, ANameThatLooksHexadecimalMeansTheLabel) {
    std::ofstream(path("hex.sym")) << "add EQU $2000\n";
    ScriptOutcome outcome = run("symbols " + path("hex.sym") + "\npoke add 01\npoke $add 02\n"
                                "expect mem 2000 01\nexpect mem 0ADD 02\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
}

}  // namespace
