/*
 * Turns the argument list into a CommandLine and prints the same option table as help text. The
 * parser takes arguments in order: a plain one is split into a file and an address, while an
 * option is looked up in the table and its row's function stores the value in the result under
 * construction. Those functions also report a bad value through the result's error field, which
 * ends the reading and spares the checks that follow. Options that need a script are checked only
 * once all arguments are in, since --batch may come last.
 */
#include "app/command_line.h"

#include <cstring>

#include "app/version.h"
#include "asm/pragmas.h"
#include "batch/script_number.h"
#include "ui/parse_hex.h"

namespace {

// One row per option: a new option is a new row, and --help lists it.
struct OptionRow {
    char short_name;        // '\0' when the option has a long name only
    const char* long_name;
    // The parser tests this only for null; the text itself, such as "FORMAT FILE", is just for the
    // summary, and a second value is read only if apply_second is set.
    const char* argument;   // the argument's name in the summary; nullptr for a flag
    const char* help;
    // Gets nullptr for a flag, otherwise the value's text within argv. It has no result: a value
    // it rejects is reported by setting line.error.
    void (*apply)(CommandLine& line, const char* value);
    // For an option that takes a second value after the first, as the next
    // argument; applied after apply.
    void (*apply_second)(CommandLine& line, const char* value) = nullptr;
};

const OptionRow option_table[] = {
    {'s', "state", "FILE", "restore the registers from FILE (a machine-state file)",
     [](CommandLine& line, const char* value) { line.state_file = value; }},
    {'b', "batch", "FILE", "run the script FILE (- for standard input), no screen",
     [](CommandLine& line, const char* value) { line.batch_file = value; }},
    {'y', "symbols", "FILE", "read labels from the symbol list FILE",
     [](CommandLine& line, const char* value) { line.symbols_file = value; }},
    {'\0', "limit", "N", "with --batch, stop runs with no MAX after N instructions",
     [](CommandLine& line, const char* value) {
         if (auto limit = decimal_number(value))
             line.limit = *limit;
         else
             line.error = ArgumentError{"--limit", std::string("\"") + value + "\" is not a decimal number"};
     }},
    {'\0', "report", "FORMAT FILE", "with --batch, write the results to FILE as tap or junit",
     [](CommandLine& line, const char* value) {
         // The request goes in with an empty file name, which apply_second fills in through
         // back(). A rejected format adds no request, so apply_second must not run after an error.
         if (auto format = report_format(value))
             line.reports.push_back({*format, ""});
         else
             line.error = ArgumentError{"--report", std::string("\"") + value + "\" is neither tap nor junit"};
     },
     [](CommandLine& line, const char* value) { line.reports.back().file = value; }},
    {'\0', "coverage", "FILE", "with --batch, write the code's coverage to FILE (lcov)",
     [](CommandLine& line, const char* value) { line.coverage_file = value; }},
    {'\0', "profile", "FILE", "with --batch, write a profile to FILE (callgrind)",
     [](CommandLine& line, const char* value) { line.profile_file = value; }},
    {'q', "quick", nullptr, "start at the main screen, skipping the title boxes",
     [](CommandLine& line, const char*) { line.quick = true; }},
    {'\0', "datasheet", nullptr, "run, list and assemble the MC6809 of its data sheet",
     [](CommandLine& line, const char*) { line.datasheet = true; }},
    {'\0', "pragma", "LIST", "assemble loaded sources with the pragmas of LIST",
     [](CommandLine& line, const char* value) {
         // A LIST is kept whole as one element, and only when none of it is unknown.
         if (auto unknown = unknown_pragma(value))
             line.error = ArgumentError{"--pragma", "unknown pragma \"" + *unknown + "\""};
         else
             line.pragmas.emplace_back(value);
     }},
    {'m', "machine", "NAME", "run on the machine NAME (sbc, specified) or machine file",
     [](CommandLine& line, const char* value) { line.machine = value; }},
    {'h', "help", nullptr, "show this summary and exit",
     [](CommandLine& line, const char*) { line.help = true; }},
    {'\0', "version", nullptr, "show the program's name and version and exit",
     [](CommandLine& line, const char*) { line.version = true; }},
};

const OptionRow* find_short(char name) {
    for (const OptionRow& row : option_table)
        if (row.short_name != '\0' && row.short_name == name) return &row;
    return nullptr;
}

// The whole name must match: --sym does not stand for --symbols.
const OptionRow* find_long(const std::string& name) {
    for (const OptionRow& row : option_table)
        if (name == row.long_name) return &row;
    return nullptr;
}

bool is_address(const std::string& text) {
    // A leading '$' is not counted: "$1F00" has 4 digits, while "$" alone and an empty text have 0
    // and are refused.
    std::size_t digits = text.size() - (text.rfind('$', 0) == 0 ? 1 : 0);
    if (digits < 1 || digits > 4) return false;
    for (std::size_t i = text.size() - digits; i < text.size(); ++i)
        if (hex_digit_value(text[i]) < 0) return false;
    return true;
}

// Reads the arguments one at a time; an option's value may follow it as the
// next argument.
class Parser {
public:
    Parser(int argc, const char* const argv[]) : argc_(argc), argv_(argv) {}

    CommandLine run() {
        bool options_ended = false;
        for (next_ = 1; next_ < argc_ && !line_.error;) {
            // next_ moves on before the argument is handled, so the option functions find a
            // separate value at argv_[next_] and the current argument at argv_[next_ - 1].
            std::string argument = argv_[next_++];
            // A lone "-" or an empty argument is taken as a file name here. "--" has to be tested
            // before the long options, which would refuse it as an unknown, empty name.
            if (options_ended || argument.size() < 2 || argument[0] != '-')
                line_.programs.push_back(parse_program_argument(argument));
            else if (argument == "--")
                options_ended = true;
            else if (argument.rfind("--", 0) == 0)
                long_option(argument);
            else
                short_options(argument);
        }
        // A default MAX, reports, coverage or a profile mean nothing to the
        // screen, so any of them without a script is a mistake.
        if (!line_.error && !line_.batch_file) {
            // Only one error can be held, so with several of these present the first in this order
            // is named, whatever their order on the command line.
            if (line_.limit) fail("--limit", "needs --batch");
            else if (!line_.reports.empty()) fail("--report", "needs --batch");
            else if (line_.coverage_file) fail("--coverage", "needs --batch");
            else if (line_.profile_file) fail("--profile", "needs --batch");
        }
        return line_;
    }

private:
    void fail(const std::string& name, const char* what) { line_.error = ArgumentError{name, what}; }

    // --name, --name VALUE or --name=VALUE.
    void long_option(const std::string& argument) {
        // The first '=' splits, so a value may hold others: --state=a=b names the file "a=b". With
        // no '=', substr below takes the whole argument as the name.
        std::size_t equals = argument.find('=');
        std::string name = argument.substr(0, equals);
        const OptionRow* row = find_long(name.substr(2));
        if (!row) return fail(name, "unknown option");
        if (!row->argument) {
            if (equals != std::string::npos) return fail(name, "takes no argument");
            return row->apply(line_, nullptr);
        }
        if (equals == std::string::npos) return take_value(*row, name);
        // For --limit=500, equals is 7 and the value starts at index 8. An empty value, as in
        // --limit=, is still passed to apply and not counted as missing.
        row->apply(line_, argv_[next_ - 1] + equals + 1);
        // The second value is the next argument even when the first was joined on: --report=tap
        // FILE.
        take_second_value(*row, name);
    }

    // -q, -s VALUE, -sVALUE, and flags grouped as in -qs VALUE.
    void short_options(const std::string& argument) {
        for (std::size_t i = 1; i < argument.size(); ++i) {
            std::string name = std::string("-") + argument[i];
            const OptionRow* row = find_short(argument[i]);
            if (!row) return fail(name, "unknown option");
            if (!row->argument) {
                row->apply(line_, nullptr);
                continue;
            }
            // An option with a value takes all that is left of the group: -qsFILE sets quick and
            // then reads "FILE", but -sq restores from a file named "q".
            if (i + 1 < argument.size()) {
                row->apply(line_, argv_[next_ - 1] + i + 1);
                return take_second_value(*row, name);
            }
            return take_value(*row, name);
        }
    }

    // The next argument is taken whatever it looks like. This lets --batch - mean standard input,
    // and also makes --state --quick name a file "--quick".
    void take_value(const OptionRow& row, const std::string& name) {
        if (next_ >= argc_) return fail(name, "requires an argument");
        row.apply(line_, argv_[next_++]);
        take_second_value(row, name);
    }

    void take_second_value(const OptionRow& row, const std::string& name) {
        // The error test keeps --report from calling back() on an empty list after a bad format.
        if (!row.apply_second || line_.error) return;
        if (next_ >= argc_) return fail(name, "requires two arguments");
        row.apply_second(line_, argv_[next_++]);
    }

    int argc_;
    const char* const* argv_;
    // Index of the next unread argument; 0 is the program's own name.
    int next_ = 1;
    CommandLine line_;
};

}  // namespace

// For example, "rom@1F00" gives "rom" at $1F00, "a@b@$200" gives "a@b" at $200, and "@100" and
// "me@home" stay whole names. A suffix that happens to be hexadecimal counts as an address:
// "a@cafe" loads "a" at $CAFE.
ProgramArgument parse_program_argument(const std::string& argument) {
    std::size_t at = argument.rfind('@');
    if (at == std::string::npos || at == 0) return {argument, std::nullopt};
    std::string address = argument.substr(at + 1);
    if (!is_address(address)) return {argument, std::nullopt};
    return {argument.substr(0, at), parse_hex(address.c_str())};
}

CommandLine parse_command_line(int argc, const char* const argv[]) { return Parser(argc, argv).run(); }

std::string usage_text() {
    std::string text = std::string("Usage: ") + PROGRAM_NAME + " [OPTION]... [FILE[@ADDRESS]]...\n" +
        "Starts the MORVA 6809 simulator and monitor with each FILE loaded in order\n"
        "as File, \"Load a program\" loads it: a raw image at ADDRESS (hexadecimal,\n"
        "$ allowed, $0000 when absent); an S-record or Intel HEX file at its own\n"
        "addresses, or moved so that its lowest address lands on ADDRESS; a source\n"
        "(.asm .s .a09 .s09 .6809) assembled with ADDRESS as its first address. A\n"
        "state file named with --state is restored after the loads.\n\n";
    constexpr std::size_t left_width = 22;
    auto add_line = [&](std::string left, const char* help) {
        // An option too long for the column has its help on a line of its own.
        if (left.size() + 2 > left_width) left += "\n";
        // Pads to the help column, on the new line if one was started: "--report FORMAT FILE" with
        // its indent is 26 characters, 27 with the line break, and grows to 49, which puts 22
        // spaces before the help. At 20 characters or fewer the help stays on the same line with
        // at least two spaces between.
        left.resize(left.back() == '\n' ? left.size() + left_width : left_width, ' ');
        text += left + help + "\n";
    };
    for (const OptionRow& row : option_table) {
        // Both forms are six characters wide, so the long names line up.
        std::string left = row.short_name ? std::string("  -") + row.short_name + ", " : std::string(6, ' ');
        left += std::string("--") + row.long_name;
        if (row.argument) left += std::string(" ") + row.argument;
        add_line(left, row.help);
    }
    // Added by hand because the parser handles "--" itself and the table has no row for it.
    add_line("  --", "end the options: every later argument is a FILE");
    text += "\nExit status: 0, or 2 after a bad argument, which is named on standard error\n"
            "(every error of a source, as FILE:LINE:COLUMN: error: TEXT).\n"
            "With --batch: 0 when every expect held, 1 when one failed, 2 when a script\n"
            "line could not be carried out or a report could not be written.\n";
    return text;
}
