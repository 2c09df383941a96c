// "asm ADDRESS "TEXT"": one line assembled into memory, as a patch is typed.
#include <cctype>
#include <cstdio>
#include <string>

#include "asm/assembly.h"
#include "asm/instruction_set.h"
#include "batch/batch_commands.h"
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
    const std::string operation = operation_of(text);
    if (!stores_in_place(operation)) arguments.fail("\"" + text + "\" is not an instruction, FCB, FDB or FCC");
    AssemblyOptions options;
    options.origin = address;
    for (const auto& [name, value] : session.symbols.values()) options.symbols.emplace_back(name, value);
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
