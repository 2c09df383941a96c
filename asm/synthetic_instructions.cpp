// Instructions that pragmas add: the MC6800's names written as the 6809
// instructions that do their work (6800compat), the emulators' BREAK
// (emuext), and branches to ?rts (qrts).
#include <algorithm>

#include "asm/pass.h"
#include "asm/source_text.h"

namespace {

struct SyntheticRow {
    const char* mnemonic;
    Pragma pragma;
    // The instructions, one a line; "@" stands for the line's operand.
    const char* lines;
};

constexpr SyntheticRow synthetic_rows[] = {
    {"aba", Pragma::compat_6800, "pshs b\nadda ,s+"},
    {"cba", Pragma::compat_6800, "pshs b\ncmpa ,s+"},
    {"sba", Pragma::compat_6800, "pshs b\nsuba ,s+"},
    {"clc", Pragma::compat_6800, "andcc #$fe"},
    {"cli", Pragma::compat_6800, "andcc #$ef"},
    {"clv", Pragma::compat_6800, "andcc #$fd"},
    {"sec", Pragma::compat_6800, "orcc #$01"},
    {"sei", Pragma::compat_6800, "orcc #$10"},
    {"sev", Pragma::compat_6800, "orcc #$02"},
    {"des", Pragma::compat_6800, "leas -1,s"},
    {"ins", Pragma::compat_6800, "leas 1,s"},
    {"dex", Pragma::compat_6800, "leax -1,x"},
    {"inx", Pragma::compat_6800, "leax 1,x"},
    {"psha", Pragma::compat_6800, "pshs a"},
    {"pshb", Pragma::compat_6800, "pshs b"},
    {"pula", Pragma::compat_6800, "puls a"},
    {"pulb", Pragma::compat_6800, "puls b"},
    {"tab", Pragma::compat_6800, "tfr a,b\ntstb"},
    {"tba", Pragma::compat_6800, "tfr b,a\ntsta"},
    {"tap", Pragma::compat_6800, "tfr a,cc"},
    {"tpa", Pragma::compat_6800, "tfr cc,a"},
    {"tsx", Pragma::compat_6800, "tfr s,x"},
    {"txs", Pragma::compat_6800, "tfr x,s"},
    {"wai", Pragma::compat_6800, "cwai #$ff"},
    {"cpx", Pragma::compat_6800, "cmpx @"},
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
    for (const SyntheticRow& row : synthetic_rows) {
        if (mnemonic != row.mnemonic || !pragmas_.on(row.pragma)) continue;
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
