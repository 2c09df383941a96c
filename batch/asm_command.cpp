// "asm ADDRESS "TEXT"": one line assembled into memory, as a patch is typed.
#include <cctype>
#include <cstdio>
#include <map>
#include <string>

#include "asm/assembly.h"
#include "asm/instruction_set.h"
#include "batch/batch_commands.h"
#include "cpu/instruction_set.h"
#include "formats/program_image.h"

namespace {

std::string lower_case(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

std::string operation_of(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return lower_case(text.substr(first, text.find_first_of(" \t;", first) - first));
}

// An instruction or a data directive stores bytes where the line is; any
// other directive would move them or define a name, which is no patch.
bool stores_in_place(const std::string& operation) {
    return find_instruction(operation) || operation == "fcb" || operation == "fdb" || operation == "fcc";
}

bool is_name_character(char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.' || ch == '$' || ch == '@' ||
           ch == '?';
}

// The script's symbols that the line could name, once each: every run of
// the characters a name is made of that is a symbol. The line can name no
// other, so a line costs time in its length, not in the number of symbols.
std::vector<std::pair<std::string, int32_t>> symbols_named(const std::string& text, const SymbolTable& symbols) {
    std::map<std::string, int32_t> named;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at;
        while (end < text.size() && is_name_character(text[end])) ++end;
        if (end == at) {
            ++at;
            continue;
        }
        const std::string name = text.substr(at, end - at);
        if (auto value = symbols.value_of(name)) named.emplace(name, *value);
        at = end;
    }
    return {named.begin(), named.end()};
}

// "1000: 86 01", sixteen bytes a line as dump prints them.
void print_bytes(std::ostream& out, uint16_t address, const std::vector<uint8_t>& bytes) {
    constexpr std::size_t line_bytes = 16;
    for (std::size_t at = 0; at < bytes.size(); at += line_bytes) {
        char text[8];
        std::snprintf(text, sizeof text, "%04X:", static_cast<uint16_t>(address + at));
        out << text;
        for (std::size_t k = at; k < bytes.size() && k < at + line_bytes; ++k) {
            std::snprintf(text, sizeof text, " %02X", bytes[k]);
            out << text;
        }
        out << '\n';
    }
}

}  // namespace

void asm_command(BatchSession& session, const ScriptArguments& arguments) {
    const uint16_t address = arguments.address(0, "ADDRESS");
    const std::string& text = arguments.word(1, "TEXT");
    arguments.at_most(2);
    // A second line could move the location or include a file: a patch is one line.
    if (text.find_first_of("\r\n") != std::string::npos) arguments.fail("TEXT must be one line");
    const std::string operation = operation_of(text);
    if (!stores_in_place(operation)) arguments.fail("\"" + text + "\" is not an instruction, FCB, FDB or FCC");
    AssemblyOptions options;
    options.origin = address;
    options.symbols = symbols_named(text, session.symbols);
    // As a load does, this system's own set refuses ASR.
    options.specified_set_only = instruction_set == InstructionSet::specified;
    // The blank keeps the operation out of the label's column.
    const Assembly assembly = assemble_text("asm", " " + text, options);
    if (!assembly.errors.empty()) arguments.fail(assembly.errors.front().text);
    session.out.flush();
    for (const AssemblyMessage& warning : assembly.warnings)
        *session.errors << "morva: " << session.script_name << ':' << session.line_number
                        << ": warning: " << warning.text << '\n';
    for (const ByteRun& run : assembly.runs) {
        store_image(run.bytes.data(), run.bytes.size(), run.address);
        print_bytes(session.out, run.address, run.bytes);
    }
    // The script's line is the instruction's source, for coverage.
    if (find_instruction(operation) && !assembly.runs.empty())
        session.counting.loaded.add_script_line(session.script_name, static_cast<unsigned>(session.line_number), address);
}
