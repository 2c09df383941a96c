// morva-asm: assembles a 6809 source into S-records, Intel HEX or a raw
// image, with an optional listing and symbol file.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/version.h"
#include "asm/assembly.h"
#include "asm/expression.h"
#include "asm/listing.h"
#include "asm/pragmas.h"
#include "asm/tool/object_file.h"
#include "formats/output_file.h"

namespace {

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
    Value symbol_value(std::string_view, std::size_t offset) override { throw LineError{offset, "no symbols here"}; }
    int32_t location() const override { return 0; }
};

std::optional<int32_t> definition_value(const std::string& text) {
    NoSymbols scope;
    std::size_t pos = 0;
    try {
        const Value value = read_expression(text, pos, scope);
        if (pos == text.size() && !value.wide) return value.number;
    } catch (const LineError&) {
    }
    return std::nullopt;
}

bool bad_command(const std::string& text) {
    std::fprintf(stderr, "morva-asm: %s\nTry 'morva-asm --help'.\n", text.c_str());
    return false;
}

bool add_definition(const std::string& text, CommandLine& line) {
    const std::size_t equals = text.find('=');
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
        if (arg.size() > 1 && arg[0] == '-') return bad_command("unknown option " + arg);
        if (!line.source.empty()) return bad_command("only one source file, please");
        line.source = arg;
    }
    if (line.source.empty()) return bad_command("no source file");
    if (line.output.empty()) line.output = std::filesystem::path(line.source).replace_extension(".s19").string();
    return true;
}

bool write_file(const std::string& name, const std::string& text) {
    OutputFile file;
    if (file.open(name.c_str()) && file.write_and_close(reinterpret_cast<const uint8_t*>(text.data()), text.size()))
        return true;
    std::fprintf(stderr, "morva-asm: cannot write %s: %s\n", name.c_str(), std::strerror(errno));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (!parse_command_line(argc, argv, line)) return STATUS_BAD_COMMAND;
    std::ifstream in(line.source, std::ios::binary);
    std::string text;
    std::error_code fault;
    if (in && !std::filesystem::is_directory(line.source, fault))
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in || in.bad() || std::filesystem::is_directory(line.source, fault)) {
        std::fprintf(stderr, "morva-asm: cannot read %s\n", line.source.c_str());
        return STATUS_BAD_COMMAND;
    }
    line.options.listing = !line.listing.empty();
    const Assembly assembly = assemble_text(line.source, text, line.options);
    for (const AssemblyMessage& warning : assembly.warnings)
        std::fprintf(stderr, "%s\n", message_text(warning, false).c_str());
    for (const AssemblyMessage& error : assembly.errors)
        std::fprintf(stderr, "%s\n", message_text(error, true).c_str());
    if (!assembly.errors.empty()) return STATUS_SOURCE_ERRORS;

    const ObjectFormat format = line.format.value_or(format_for_name(line.output));
    const std::string header = std::filesystem::path(line.source).stem().string();
    if (!write_file(line.output, object_text(format, assembly, header))) return STATUS_BAD_COMMAND;
    if (!line.listing.empty() && !write_file(line.listing, listing_text(assembly))) return STATUS_BAD_COMMAND;
    if (!line.symbols.empty() && !write_file(line.symbols, symbols_text(assembly.symbols))) return STATUS_BAD_COMMAND;
    return 0;
}
