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

// The first poke is the program that disasm start 12 lists further down; the second is the text at
// message. Its closing 00 is what makes the beq at $100F leave the loop for done.
const char* const greeting_bytes =
    "poke 1000 86 1E B7 FF 01 86 09 B7 FF 02 8E 10 1B A6 80 27 08 B7 FF 00 7C FF 01 20 F4 20 FE\n"
    "poke 101B 48 65 6C 6C 6F 00\n";

class SymbolScript : public BatchSymbolsInScripts {
protected:
    // The symbols come first, then the bytes, then the script, so a script can use the names right
    // away. pc is not set here: a script that runs the program has to do it.
    ScriptOutcome run_with_symbols(const std::string& script) {
        std::ofstream(path("greeting.sym")) << greeting_symbols;
        return run("symbols " + path("greeting.sym") + "\n" + greeting_bytes + script);
    }
};

TEST_F(SymbolScript, NamesStandForAddressesInArguments) {
    // The first run goes through to done. The second starts over with the breakpoint removed and
    // stops as soon as the sta at $1002 writes $FF01, well before the inc at $1014 would.
    ScriptOutcome outcome = run_with_symbols("set pc start\nbreak done\nrun\nexpect pc done\nexpect mem message 48 65\n"
                                             "unbreak done\nwatch display_column\nset pc start\nrun\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.out,
              "stop: breakpoint $1019 (done)\n"
              "stop: watch $FF01 (display_column) written at $1002\n");
}

TEST_F(SymbolScript, ListingsShowTheLabelOfAnOperandAddress) {
    // The operand at $1007 has no label and stays a number. Branch targets are worked out before
    // they are looked up: $1011 + 8 = $1019, done, and $1019 - 12 = $100D, next.
    ScriptOutcome outcome = run_with_symbols("disasm start 12\n");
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
    // The label has 20 characters, while the operand column is 16 wide with its closing space.
    std::ofstream(path("long.sym")) << "a_label_of_seventeen = $1019\nfar = $1234\n";
    // The three operands reach their labels differently: the branch by $1002 + $17 = $1019, the
    // ldy through an address held in the instruction, and the leax relative to pc, $100B + $0229 =
    // $1234.
    ScriptOutcome outcome = run("symbols " + path("long.sym") +
                                "\npoke 1000 20 17 10 AE 9F 12 34 30 8D 02 29\ndisasm 1000 3\n");
    EXPECT_EQ(outcome.out,
              "1000:     20 17          bra       a_label_of_seventeen ~3\n"
              "1002:     10 AE 9F 12 34 ldy       [far]           ~6+\n"
              "1007:     30 8D 02 29    leax      far,pcr         ~4+\n");
}

TEST_F(SymbolScript, AStepListingShowsLabelsToo) {
    ScriptOutcome outcome = run_with_symbols("set pc start\nstep 2\n");
    // A listing line is 54 characters with its newline, so 108 covers the two instructions and
    // leaves out whatever step prints after them.
    EXPECT_EQ(outcome.out.substr(0, 108),
              "1000:     86 1E          lda       #$1e            ~2\n"
              "1002:     B7 FF 01       sta       >display_column ~5\n");
}

TEST_F(SymbolScript, ANameThatLooksHexadecimalMeansTheLabel) {
    std::ofstream(path("hex.sym")) << "add EQU $2000\n";
    // add is also the number $0ADD. Two different values show which address each spelling reached:
    // the bare word goes to the label at $2000, the one with $ to the number.
    ScriptOutcome outcome = run("symbols " + path("hex.sym") + "\npoke add 01\npoke $add 02\n"
                                "expect mem 2000 01\nexpect mem 0ADD 02\n");
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
}

}  // namespace

namespace {

// A direct operand is the address DP * 256 + offset, with DP as it is when
// the line is listed.
TEST_F(BatchSymbolsInScripts, ADirectOperandNamesTheLabelInTheDirectPage) {
    std::ofstream(path("dp.sym")) << "inptr EQU $002E\nvar EQU $102E\nflag EQU $0005\n";
    // The offsets $2E and $05 fall on inptr and flag with DP 0. With DP $10 they mean $102E, which
    // is var, and $1005, which has no label and is listed as the bare offset.
    const std::string start = "symbols " + path("dp.sym") + "\npoke 1000 9E 2E 96 05 0F 2E D7 07\n";
    struct Case {
        const char* name;
        const char* script;
        const char* listing;
    };
    const Case cases[] = {
        {"page 0", "disasm 1000 4\n",
         "1000:     9E 2E          ldx       <inptr          ~5\n"
         "1002:     96 05          lda       <flag           ~4\n"
         "1004:     0F 2E          clr       <inptr          ~6\n"
         "1006:     D7 07          stb       <$07            ~4\n"},
        {"page $10", "set dp 10\ndisasm 1000 3\n",
         "1000:     9E 2E          ldx       <var            ~5\n"
         "1002:     96 05          lda       <$05            ~4\n"
         "1004:     0F 2E          clr       <var            ~6\n"},
        {"a step lists with DP as it is then", "set dp 10\nset pc 1000\nstep\n",
         "1000:     9E 2E          ldx       <var            ~5\n"
         "A=00 B=00 DP=10 CC=04 X=0000 Y=0000 U=0000 S=0000 PC=1002 CYCLES=5\n"},
    };
    for (const Case& c : cases) {
        // Clears DP and the cycle count left by the case before; the register line of the last
        // case depends on both.
        reset();
        ScriptOutcome outcome = run(start + c.script);
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.err;
        EXPECT_EQ(outcome.out, c.listing) << c.name;
    }
}

// The labels a stop line and a listing give after symbol lists that define
// names again or share addresses, and lists in other assemblers' forms.
TEST_F(BatchSymbolsInScripts, StopLinesAndListingsUseTheLatestDefinition) {
    struct Case {
        const char* name;
        const char* symbols;
        const char* out;
    };
    // 4121 and 4109 are $1019 and $100D in decimal. In the first case done has moved to $2000 and
    // nothing names $100D, so the stop line and the listing both show plain addresses.
    const Case cases[] = {
        {"a name defined again leaves its old address", "done EQU $1019\ndone EQU $2000\n",
         "stop: breakpoint $1019\n1017:     20 F4          bra       $100d           ~3\n"},
        {"a shared address takes the last name", "done EQU $1019\nloop EQU $1019\nnext = $100D\nagain = $100D\n",
         "stop: breakpoint $1019 (loop)\n1017:     20 F4          bra       again           ~3\n"},
        {"decimal EQU, SET and a colon", "done: EQU 4121 ; the loop\n* next\nnext SET 4109\n",
         "stop: breakpoint $1019 (done)\n1017:     20 F4          bra       next            ~3\n"},
        {"a linker map", "Symbol: done (greeting.o) = 1019\nSymbol: next (greeting.o) = 100D\n",
         "stop: breakpoint $1019 (done)\n1017:     20 F4          bra       next            ~3\n"},
    };
    for (const Case& c : cases) {
        reset();
        std::ofstream(path("g.sym")) << c.symbols;
        ScriptOutcome outcome =
            run("symbols " + path("g.sym") + "\n" + greeting_bytes + "set pc 1000\nbreak 1019\nrun\ndisasm 1017 1\n");
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.err;
        // Defining a name twice or sharing an address must not produce a message either.
        EXPECT_EQ(outcome.err, "") << c.name;
        EXPECT_EQ(outcome.out, c.out) << c.name;
    }
}

}  // namespace
