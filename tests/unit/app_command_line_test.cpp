/*
 * Checks how the argument list turns into a CommandLine, and what the usage text promises. Table
 * rows hold arguments and the exact text expected for them: parse() puts the program name in front
 * and calls the parser, and describe() flattens the result into one string. Comparing whole
 * strings means that a row also fails when a field it does not mention has been set. The address
 * suffix of a file is tested on its own through parse_program_argument().
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Takes the vector by value because it inserts the program name at index 0, where argv[0] belongs;
// the count passed on includes it. No null pointer follows the last argument, so the parser has to
// go by the count. The vector ends with this call, while the strings in the tables are literals
// and live on.
CommandLine parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "morva");
    return parse_command_line(static_cast<int>(arguments.size()), arguments.data());
}

// Prints the fields in a fixed order, whatever order the arguments had: "-y p.sym -b t.bat" gives
// "batch t.bat; symbols p.sym; ". Fields that are not set print nothing, so an empty command line
// gives "". A new field needs a line here, or the tables cannot see it.
std::string describe(const CommandLine& line) {
    std::ostringstream out;
    for (const ProgramArgument& program : line.programs) {
        out << "load " << program.name;
        // Hex stays on in a stream until it is switched off; without std::dec a later "limit
        // 1000000" would print as f4240. The address prints without a prefix, so 0x1000 reads "at
        // 1000".
        if (program.address) out << " at " << std::hex << *program.address << std::dec;
        out << "; ";
    }
    if (line.state_file) out << "state " << *line.state_file << "; ";
    if (line.batch_file) out << "batch " << *line.batch_file << "; ";
    if (line.symbols_file) out << "symbols " << *line.symbols_file << "; ";
    if (line.limit) out << "limit " << *line.limit << "; ";
    for (const ReportRequest& report : line.reports)
        out << (report.format == ReportFormat::tap ? "tap " : "junit ") << report.file << "; ";
    if (line.coverage_file) out << "coverage " << *line.coverage_file << "; ";
    if (line.profile_file) out << "profile " << *line.profile_file << "; ";
    if (line.quick) out << "quick; ";
    if (line.datasheet) out << "datasheet; ";
    for (const std::string& pragmas : line.pragmas) out << "pragma " << pragmas << "; ";
    if (line.help) out << "help; ";
    if (line.version) out << "version; ";
    // The error comes last and has no "; " after it. Whatever was parsed before it is still
    // printed, so the rows also pin down what an erroneous line leaves set.
    if (line.error) out << "error " << line.error->name << ": " << line.error->what;
    return out.str();
}

}  // namespace

// The text after the last '@' is an address only if it is one to four hex digits, with at most one
// '$' before them, and a name remains in front. Otherwise the whole argument is the name:
// "a.bin@10000" stays as it is, while "me@host/a.bin@2000" splits at its second '@'.
TEST(CommandLineParse, ProgramArguments) {
    struct Case {
        const char* argument;
        const char* name;
        int address;  // -1: none
    };
    const Case cases[] = {
        {"greeting.bin@1000", "greeting.bin", 0x1000},
        {"greeting.bin@$1000", "greeting.bin", 0x1000},
        {"a.s19@c0", "a.s19", 0xC0},
        {"a.bin@F", "a.bin", 0xF},
        {"a.bin@ffff", "a.bin", 0xFFFF},
        {"a.bin", "a.bin", -1},
        {"a.bin@", "a.bin@", -1},                  // no digits
        {"a.bin@$", "a.bin@$", -1},
        {"a.bin@10000", "a.bin@10000", -1},        // five digits
        {"a.bin@1g", "a.bin@1g", -1},
        {"a.bin@$$10", "a.bin@$$10", -1},
        {"me@host/a.bin", "me@host/a.bin", -1},    // the last '@' is not followed by an address
        {"me@host/a.bin@2000", "me@host/a.bin", 0x2000},
        {"@1000", "@1000", -1},                    // no name would be left
        {"-", "-", -1},
    };
    for (const Case& c : cases) {
        ProgramArgument program = parse_program_argument(c.argument);
        EXPECT_EQ(program.name, c.name) << c.argument;
        // -1 stands for an absent address; it lies outside 0 to FFFF, so it cannot be mistaken for
        // a real one.
        EXPECT_EQ(program.address ? *program.address : -1, c.address) << c.argument;
    }
}

TEST(CommandLineParse, OptionsAndFiles) {
    struct Case {
        std::vector<const char*> arguments;
        const char* meaning;
    };
    const Case cases[] = {
        {{}, ""},
        {{"a.bin@1000", "b.s19"}, "load a.bin at 1000; load b.s19; "},
        {{"-q"}, "quick; "},
        {{"--quick"}, "quick; "},
        {{"-h"}, "help; "},
        {{"--help"}, "help; "},
        {{"--version"}, "version; "},
        {{"--datasheet"}, "datasheet; "},
        {{"--batch", "s.txt", "--datasheet", "a.bin"}, "load a.bin; batch s.txt; datasheet; "},
        {{"--datasheet=yes"}, "error --datasheet: takes no argument"},
        {{"--pragma=cescapes,noindex0tonone", "--pragma", "shadow"}, "pragma cescapes,noindex0tonone; pragma shadow; "},
        {{"--pragma=cescapes,foo"}, "error --pragma: unknown pragma \"foo\""},
        {{"-s", "m.state"}, "state m.state; "},
        {{"-sm.state"}, "state m.state; "},
        {{"--state", "m.state"}, "state m.state; "},
        {{"--state=m.state"}, "state m.state; "},
        {{"-qs", "m.state", "a.bin"}, "load a.bin; state m.state; quick; "},
        {{"a.bin", "-q", "b.bin@20"}, "load a.bin; load b.bin at 20; quick; "},
        {{"-s", "first", "-s", "second"}, "state second; "},
        {{"--", "-q", "--state"}, "load -q; load --state; "},
        {{"-q", "--", "--"}, "load --; quick; "},
        {{"-s", "-q"}, "state -q; "},  // an option's argument is taken as it stands
        {{"-b", "t.bat"}, "batch t.bat; "},
        {{"--batch", "-"}, "batch -; "},
        {{"a.bin@1000", "-s", "m.state", "--batch=t.bat"}, "load a.bin at 1000; state m.state; batch t.bat; "},
        {{"-y", "p.sym", "-b", "t.bat"}, "batch t.bat; symbols p.sym; "},
        {{"--symbols=p.sym", "-bt.bat"}, "batch t.bat; symbols p.sym; "},
        {{"--limit", "1000000", "-b", "t.bat"}, "batch t.bat; limit 1000000; "},
        {{"-b", "t.bat", "--limit=0"}, "batch t.bat; limit 0; "},
        {{"--limit=5", "--limit", "7", "-b", "t.bat"}, "batch t.bat; limit 7; "},
        {{"-y", "p.sym"}, "symbols p.sym; "},  // the full screen shows labels too
        {{"-b", "t.bat", "--report", "tap", "t.tap"}, "batch t.bat; tap t.tap; "},
        {{"--report=junit", "t.xml", "--report", "tap", "-", "-b", "t.bat"}, "batch t.bat; junit t.xml; tap -; "},
        {{"prog.asm@2000"}, "load prog.asm at 2000; "},
        {{"-b", "t.bat", "--coverage", "c.info"}, "batch t.bat; coverage c.info; "},
        {{"--profile=p.out", "--coverage=c.info", "-b", "t.bat"}, "batch t.bat; coverage c.info; profile p.out; "},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(parse(c.arguments)), c.meaning) << c.meaning;
}

// Two kinds of error meet here. A bad argument ends the parsing at once, so "-x -y" reports -x
// alone. A missing --batch can be known only after the last argument, since "--limit 1000000 -b
// t.bat" is accepted; hence "--profile p.out a.bin" still loads a.bin and keeps the profile before
// its error.
TEST(CommandLineParse, BadArguments) {
    struct Case {
        std::vector<const char*> arguments;
        const char* meaning;
    };
    const Case cases[] = {
        {{"-x"}, "error -x: unknown option"},
        {{"-qx"}, "quick; error -x: unknown option"},
        {{"--frobnicate"}, "error --frobnicate: unknown option"},
        {{"--frob=1"}, "error --frob: unknown option"},
        {{"--quic"}, "error --quic: unknown option"},  // no abbreviations
        {{"-V"}, "error -V: unknown option"},
        {{"-s"}, "error -s: requires an argument"},
        {{"a.bin", "--state"}, "load a.bin; error --state: requires an argument"},
        {{"--quick=yes"}, "error --quick: takes no argument"},
        {{"-x", "-y"}, "error -x: unknown option"},  // the first bad argument only
        {{"-b"}, "error -b: requires an argument"},
        {{"--limit", "100"}, "limit 100; error --limit: needs --batch"},
        {{"-b", "t.bat", "--limit", "1e6"}, "batch t.bat; error --limit: \"1e6\" is not a decimal number"},
        {{"-b", "t.bat", "--limit=$10"}, "batch t.bat; error --limit: \"$10\" is not a decimal number"},
        {{"-b", "t.bat", "--limit"}, "batch t.bat; error --limit: requires an argument"},
        {{"--report", "tap", "t.tap"}, "tap t.tap; error --report: needs --batch"},
        {{"-b", "t.bat", "--report", "xml", "t.xml"}, "batch t.bat; error --report: \"xml\" is neither tap nor junit"},
        {{"-b", "t.bat", "--report", "tap"}, "batch t.bat; tap ; error --report: requires two arguments"},
        {{"-b", "t.bat", "--report"}, "batch t.bat; error --report: requires an argument"},
        {{"--coverage", "c.info"}, "coverage c.info; error --coverage: needs --batch"},
        {{"--profile", "p.out", "a.bin"}, "load a.bin; profile p.out; error --profile: needs --batch"},
        {{"-b", "t.bat", "--profile"}, "batch t.bat; error --profile: requires an argument"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(parse(c.arguments)), c.meaning) << c.meaning;
}

TEST(CommandLineParse, UsageNamesEveryOption) {
    std::string usage = usage_text();
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with that line.
    EXPECT_EQ(usage.rfind("Usage: morva [OPTION]... [FILE[@ADDRESS]]...\n", 0), 0u) << usage;
    // The newline after "--report FORMAT FILE" is part of the check: nothing may follow that
    // option on its line.
    for (const char* option : {"-s, --state FILE", "-b, --batch FILE", "-y, --symbols FILE", "    --limit N", "    --report FORMAT FILE\n", "    --coverage FILE", "    --profile FILE", "    --datasheet", "    --pragma LIST", "-q, --quick", "-h, --help", "    --version", "  --  "})
        EXPECT_NE(usage.find(option), std::string::npos) << option << "\n" << usage;
    std::istringstream lines(usage);
    for (std::string text; std::getline(lines, text);) {
        EXPECT_LT(text.size(), 80u) << text;
        // The longest option must still leave a gap before its help.
        if (text.rfind("  -", 0) == 0) {
            // The search starts at 2 to step over the indent, so the two spaces it finds are those
            // between the option and its help.
            EXPECT_NE(text.find("  ", 2), std::string::npos) << text;
        }
    }
}
