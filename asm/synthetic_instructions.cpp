// Instructions that pragmas add: the MC6800's names written as the 6809
// instructions that do their work (6800compat), the emulators' BREAK
// (emuext), and branches to ?rts (qrts).
#include <algorithm>

#include "asm/pass.h"
#include "asm/source_text.h"

namespace {

struct SyntheticRow {
    const char* mnemonic;
    // The instructions, one a line; "@" stands for the line's operand.
    const char* lines;
};

constexpr SyntheticRow synthetic_rows[] = {
    {"aba", "pshs b\nadda ,s+"},
    {"cba", "pshs b\ncmpa ,s+"},
    {"sba", "pshs b\nsuba ,s+"},
    {"clc", "andcc #$fe"},
    {"cli", "andcc #$ef"},
    {"clv", "andcc #$fd"},
    {"sec", "orcc #$01"},
    {"sei", "orcc #$10"},
    {"sev", "orcc #$02"},
    {"des", "leas -1,s"},
    {"ins", "leas 1,s"},
    {"dex", "leax -1,x"},
    {"inx", "leax 1,x"},
    {"psha", "pshs a"},
    {"pshb", "pshs b"},
    {"pula", "puls a"},
    {"pulb", "puls b"},
    {"tab", "tfr a,b\ntstb"},
    {"tba", "tfr b,a\ntsta"},
    {"tap", "tfr a,cc"},
    {"tpa", "tfr cc,a"},
    {"tsx", "tfr s,x"},
    {"txs", "tfr x,s"},
    {"wai", "cwai #$ff"},
    {"cpx", "cmpx @"},
};

}  // namespace

bool Pass::synthetic_instruction(std::string_view mnemonic, std::string_view label, std::string_view text,
                                 std::size_t operand) {
    if (mnemonic == "break" && pragmas_.on(Pragma::emulator_extensions)) {
        define_label(label);
        line_is_instruction_ = true;
        emit_opcode(0x113E);
        return true;
    }
    if (!pragmas_.on(Pragma::compat_6800)) return false;
    for (const SyntheticRow& row : synthetic_rows) {
        if (mnemonic != row.mnemonic) continue;
        define_label(label);
        std::size_t operand_end = operand;
        while (operand_end < text.size() && !is_blank(text[operand_end])) ++operand_end;
        for (std::string_view lines = row.lines; !lines.empty();) {
            const std::size_t newline = std::min(lines.find('\n'), lines.size());
            std::string line(lines.substr(0, newline));
            lines.remove_prefix(std::min(newline + 1, lines.size()));
            if (const std::size_t at = line.find('@'); at != std::string::npos)
                line.replace(at, 1, text.substr(operand, operand_end - operand));
            const std::size_t blank = line.find(' ');
            const std::string name = line.substr(0, blank);
            assemble_instruction(name, *find_instruction(name), line,
                                 blank == std::string::npos ? line.size() : blank + 1);
        }
        return true;
    }
    return false;
}

// ?rts is the nearest RTS above when the branch reaches it; otherwise the
// branch, its condition turned round, steps over an RTS stored here (BRA
// becomes the RTS itself).
bool Pass::quick_rts_branch(const OpcodeForm& form, std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && !ends_operand(text[end])) ++end;
    if (!pragmas_.on(Pragma::quick_rts) || lower_case(text.substr(pos, end - pos)) != "?rts") return false;
    if (form.key < 0x20 || form.key > 0x2F) throw LineError{pos, "?rts needs a short conditional branch or BRA"};
    const int32_t offset = last_rts_ - (line_address_ + form.length);
    if (last_rts_ >= 0 && offset >= -128) {
        emit_opcode(form.key);
        emit_byte(static_cast<uint8_t>(offset));
        return true;
    }
    if (form.key != 0x20) {
        emit_opcode(static_cast<uint16_t>(form.key ^ 1));
        emit_byte(1);
    }
    last_rts_ = line_address_ + static_cast<int32_t>(line_bytes_.size());
    emit_byte(0x39);
    return true;
}
