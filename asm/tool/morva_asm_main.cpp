// morva-asm: assembles a 6809 source into S-records, Intel HEX or a raw
// image, with an optional listing and symbol file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "app/version.h"
#include "asm/assembly.h"
#include "asm/expression.h"
#include "asm/listing.h"
#include "asm/pragmas.h"
#include "asm/tool/object_file.h"
#include "formats/file_identity.h"
#include "formats/input_file.h"
#include "formats/output_set.h"

namespace {

// Errors in the source give 1. A bad command line, an unreadable source and an output that is
// refused or cannot be written all give 2.
constexpr int STATUS_SOURCE_ERRORS = 1;
constexpr int STATUS_BAD_COMMAND = 2;

constexpr const char* USAGE =
    "Usage: morva-asm [options] SOURCE\n"
    "Assembles a 6809 source file.\n"
    "\n"
    "  -o OUT         write the program to OUT (default: SOURCE with the extension .s19);\n"
    "                 .s19 .s1 .srec .mot give S-records, .hex .ihx .ihex Intel HEX,\n"
    "                 any other name a raw image\n"
    "  -f FORMAT      s19, hex or bin, whatever OUT's extension\n"
    "  -l LISTING     write a listing to LISTING\n"
    "  -s SYMBOLS     write the symbols to SYMBOLS, one \"name EQU $XXXX\" a line\n"
    "  -I DIR         look for included files in DIR too (repeatable)\n"
    "  -D NAME[=VALUE] define NAME before the first line (value 1 when absent)\n"
    "      --pragma=NAME,... set these pragmas before the first line (repeatable)\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the program's name and version and exit\n";

// What the arguments ask for, filled in by parse_command_line. An empty listing or symbols name
// means that output is not wanted, and an absent format leaves the choice to the output's name.
struct CommandLine {
    std::string source;
    std::string output;
    std::optional<ObjectFormat> format;
    std::string listing;
    std::string symbols;
    AssemblyOptions options;
};

// A -D value: a number in any of the source's notations within 32 bits, no
// symbols.
class NoSymbols final : public ExpressionScope {
public:
    // Throwing ends the evaluation at the first symbol, and definition_value turns the LineError
    // into an absent value.
    Value symbol_value(std::string_view, std::size_t offset) override { throw LineError{offset, "no symbols here"}; }
    int32_t location() const override { return 0; }
};

std::optional<int32_t> definition_value(const std::string& text) {
    NoSymbols scope;
    std::size_t pos = 0;
    try {
        const Value value = read_expression(text, pos, scope);
        // The expression must use up the whole text, so anything left over after a number makes
        // the definition fail instead of being dropped.
        if (pos == text.size() && !value.wide) return value.number;
    } catch (const LineError&) {
    }
    return std::nullopt;
}

// Returns false so that a parsing function can complain and fail in one return statement.
bool bad_command(const std::string& text) {
    std::fprintf(stderr, "morva-asm: %s\nTry 'morva-asm --help'.\n", text.c_str());
    return false;
}

bool add_definition(const std::string& text, CommandLine& line) {
    const std::size_t equals = text.find('=');
    // The first "=" splits the text. Without one, equals is npos, substr takes the whole text as
    // the name, and the value stays 1.
    const std::string name = text.substr(0, equals);
    if (name.empty() || name_length(name, 0) != name.size()) return bad_command("-D needs a symbol name: " + text);
    std::optional<int32_t> value = 1;
    if (equals != std::string::npos) value = definition_value(text.substr(equals + 1));
    if (!value) return bad_command("-D needs a number after =: " + text);
    line.options.symbols.emplace_back(name, *value);
    return true;
}

bool parse_format(const std::string& text, CommandLine& line) {
    if (text == "s19")
        line.format = ObjectFormat::s_records;
    else if (text == "hex")
        line.format = ObjectFormat::intel_hex;
    else if (text == "bin")
        line.format = ObjectFormat::binary;
    else
        return bad_command("unknown format " + text + " (s19, hex or bin)");
    return true;
}

// False after a complaint; exits for --help and --version.
bool parse_command_line(int argc, char** argv, CommandLine& line) {
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "-h" || arg == "--help") {
            std::fputs(USAGE, stdout);
            std::exit(0);
        }
        if (arg == "--version") {
            std::printf("morva-asm %s\n", PROGRAM_VERSION);
            std::exit(0);
        }
        if (arg == "--pragma" || arg.rfind("--pragma=", 0) == 0) {
            if (arg == "--pragma" && ++k >= argc) return bad_command("option --pragma needs a value");
            const std::string list = arg == "--pragma" ? argv[k] : arg.substr(9);
            if (auto unknown = unknown_pragma(list)) return bad_command("unknown pragma " + *unknown);
            line.options.pragmas.push_back(list);
            continue;
        }
        // The second character alone selects the option and the rest is its value, so "-lout.lst"
        // equals "-l out.lst", and "-format" is read as -f with the value "ormat". With nothing
        // attached, the next argument is taken whatever it looks like, even if it starts with "-".
        if (arg.size() >= 2 && arg[0] == '-' && std::strchr("oflsID", arg[1]) && arg != "--") {
            std::string value = arg.substr(2);
            if (value.empty()) {
                if (++k >= argc) return bad_command("option " + arg + " needs a value");
                value = argv[k];
            }
            bool fine = true;
            switch (arg[1]) {
            case 'o': line.output = value; break;
            case 'f': fine = parse_format(value, line); break;
            case 'l': line.listing = value; break;
            case 's': line.symbols = value; break;
            case 'I': line.options.include_folders.push_back(value); break;
            default: fine = add_definition(value, line); break;
            }
            if (!fine) return false;
            continue;
        }
        // A lone "-" is not an option here and falls through as a source name.
        if (arg.size() > 1 && arg[0] == '-') return bad_command("unknown option " + arg);
        if (!line.source.empty()) return bad_command("only one source file, please");
        line.source = arg;
    }
    if (line.source.empty()) return bad_command("no source file");
    // "demo/game.asm" gives "demo/game.s19", in the source's own folder. The name does not follow
    // -f, so "-f hex" without -o puts Intel HEX under that .s19 name.
    if (line.output.empty()) line.output = std::filesystem::path(line.source).replace_extension(".s19").string();
    return true;
}

// The source's text; false after the complaint. Only a regular file is
// read: a pipe would wait for a writer for ever, a device read on without end.
bool read_source(const std::string& name, std::string& text) {
    InputFile in;
    if (in.open(name.c_str()) && in.read_all(text)) return true;
    // stat is asked only after the read has failed, to choose the message: a name that exists but
    // is a folder, for example, is reported as not a regular file.
    struct stat status {};
    const bool other_kind = ::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
    std::fprintf(stderr, "morva-asm: cannot read %s: %s\n", name.c_str(),
                 other_kind ? "not a regular file" : std::strerror(errno));
    return false;
}

// The outputs that would overwrite the source or a file it includes, by
// device and inode, so that a link or another spelling of the name is seen;
// false after the complaint.
bool outputs_spare_sources(const std::vector<PlannedOutput>& outputs, const std::string& source,
                           const std::vector<std::string>& included) {
    // Each identity is paired with the words that describe its file in the complaint. A file for
    // which identity_of gives none is left out of the comparison.
    std::vector<std::pair<FileIdentity, std::string>> read;
    if (auto identity = identity_of(source)) read.emplace_back(*identity, "the source " + source);
    for (const std::string& name : included)
        if (auto identity = identity_of(name)) read.emplace_back(*identity, "the included file " + name);
    bool spared = true;
    for (const PlannedOutput& output : outputs) {
        const std::optional<FileIdentity> identity = identity_of(output.name);
        // An output without an identity equals no entry, as an empty optional never equals a
        // value, so it passes. The break limits the complaint to one per output, while the outer
        // loop goes on to report the other outputs that clash.
        for (const auto& [file, what] : read)
            if (identity == file) {
                std::fprintf(stderr, "morva-asm: %s would overwrite %s; nothing is written\n", output.name.c_str(),
                             what.c_str());
                spared = false;
                break;
            }
    }
    return spared;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (!parse_command_line(argc, argv, line)) return STATUS_BAD_COMMAND;
    std::string text;
    if (!read_source(line.source, text)) return STATUS_BAD_COMMAND;
    // Set before assembling, because listing_text below works from what the assembly kept.
    line.options.listing = !line.listing.empty();
    const Assembly assembly = assemble_text(line.source, text, line.options);
    for (const AssemblyMessage& warning : assembly.warnings)
        std::fprintf(stderr, "%s\n", message_text(warning, false).c_str());
    for (const AssemblyMessage& error : assembly.errors)
        std::fprintf(stderr, "%s\n", message_text(error, true).c_str());
    // Warnings and errors have all been printed by now. Leaving here means a source with errors
    // writes no output, not even a listing.
    if (!assembly.errors.empty()) return STATUS_SOURCE_ERRORS;

    const ObjectFormat format = line.format.value_or(format_for_name(line.output));
    const std::string header = std::filesystem::path(line.source).stem().string();
    // Every output's text is built in memory first, so the checks and the writing below deal with
    // the complete set.
    std::vector<PlannedOutput> outputs{{line.output, object_text(format, assembly, header)}};
    if (!line.listing.empty()) outputs.push_back({line.listing, listing_text(assembly)});
    if (!line.symbols.empty()) outputs.push_back({line.symbols, symbols_text(assembly.symbols)});
    // This has to follow the assembly, which is what finds the included files, and come before the
    // writing, which could destroy one of them.
    if (!outputs_spare_sources(outputs, line.source, assembly.included)) return STATUS_BAD_COMMAND;
    // An empty result means success; otherwise it names the output that failed. errno is read for
    // the message, so a call placed in between could replace the reason.
    const std::string failed = write_all_or_none(outputs);
    if (failed.empty()) return 0;
    std::fprintf(stderr, "morva-asm: cannot write %s: %s\n", failed.c_str(), std::strerror(errno));
    return STATUS_BAD_COMMAND;
}
