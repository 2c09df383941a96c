#include <cstring>
#include <optional>

#include "asm/pass.h"
#include "asm/source_text.h"
#include "cpu/indexed_forms.h"
#include "disasm/register_names.h"

namespace {

// What may follow a * that forces the direct form: the start of a term.
bool forces_direct(char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || std::strchr("_.?@*+-", ch) != nullptr;
}

// The range of a signed number of that many bits: -16 to 15 for 5, -128 to 127 for 8.
bool fits(int32_t value, int bits) {
    const int32_t limit = 1 << (bits - 1);
    return value >= -limit && value < limit;
}

// The end of the operand field from pos: the first blank or ';', a character
// constant's character never counting.
std::size_t operand_end(std::string_view text, std::size_t pos) {
    while (pos < text.size() && !ends_operand(text[pos])) pos = after_character(text, pos, text.size());
    return pos;
}

// The last comma in [from, to) outside character constants, or npos.
std::size_t last_comma(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t comma = std::string_view::npos;
    for (std::size_t pos = from; pos < to; pos = after_character(text, pos, to))
        if (text[pos] == ',') comma = pos;
    return comma;
}

std::size_t letters(std::string_view text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    return end - pos;
}

int transfer_code(std::string_view name) {
    const std::string lower = lower_case(name);
    for (int code = 0; code < 16; ++code)
        if (transfer_registers[code].bits != 0 && lower == transfer_registers[code].name)
            return code;
    return -1;
}

constexpr unsigned no_index_register = 4;

// X, Y, U or S by its number in index_register_letters, or no_index_register.
unsigned index_register_of(std::string_view name) {
    for (unsigned k = 0; k < 4; ++k)
        if (name.size() == 1 && name[0] == index_register_letters[k]) return k;
    return no_index_register;
}

// The offset of ,R a,R b,R and d,R by the text before the comma, in lower
// case; none for any other.
std::optional<IndexedOffset> register_offset(std::string_view offset) {
    if (offset.empty()) return IndexedOffset::none;
    if (offset == "a") return IndexedOffset::a;
    if (offset == "b") return IndexedOffset::b;
    if (offset == "d") return IndexedOffset::d;
    return std::nullopt;
}

}  // namespace

void Pass::assemble_instruction(std::string_view mnemonic, const Instruction& instruction, std::string_view text,
                                std::size_t pos) {
    line_is_instruction_ = true;
    if (instruction.has(OperandForm::none)) {
        if (mnemonic == "rts") last_rts_ = line_address_ + static_cast<int32_t>(line_bytes_.size());
        emit_opcode(instruction.form(OperandForm::none)->key);
        return;
    }
    if (instruction.has(OperandForm::relative_8) || instruction.has(OperandForm::relative_16)) {
        assemble_branch(mnemonic, instruction, text, pos);
        return;
    }
    for (OperandForm list : {OperandForm::register_list_s, OperandForm::register_list_u}) {
        if (!instruction.has(list)) continue;
        const uint8_t postbyte = register_list(text, pos, list);
        emit_opcode(instruction.form(list)->key);
        emit_byte(postbyte);
        return;
    }
    if (instruction.has(OperandForm::register_pair)) {
        const uint8_t postbyte = register_pair(text, pos);
        emit_opcode(instruction.form(OperandForm::register_pair)->key);
        emit_byte(postbyte);
        return;
    }
    if (at_operand_end(text, pos)) throw LineError{pos, "an operand expected"};
    if (text[pos] == '#') {
        const std::size_t start = ++pos;
        const Value value = expression_at(text, pos, instruction.has(OperandForm::immediate_8));
        expect_end(text, pos);
        if (instruction.has(OperandForm::immediate_8)) {
            emit_opcode(instruction.form(OperandForm::immediate_8)->key);
            emit_value8(value, start, true);
        } else if (instruction.has(OperandForm::immediate_16)) {
            emit_opcode(instruction.form(OperandForm::immediate_16)->key);
            emit_value16(value, start);
        } else {
            throw LineError{start - 1, upper_case(mnemonic) + " has no immediate form"};
        }
        return;
    }
    assemble_memory_operand(instruction, text, pos);
}

void Pass::assemble_memory_operand(const Instruction& instruction, std::string_view text, std::size_t pos) {
    if (text[pos] == '[' || last_comma(text, pos, operand_end(text, pos)) != std::string_view::npos) {
        if (!instruction.has(OperandForm::indexed)) throw LineError{pos, "this instruction has no indexed form"};
        assemble_indexed(instruction, text, pos);
        return;
    }
    // A * written before a term forces the direct form as < does.
    const bool star_force = text[pos] == '*' && (at_operand_end(text, pos + 1) || forces_direct(text[pos + 1]));
    const char force = text[pos] == '<' || text[pos] == '>' ? text[pos++] : star_force ? '<' : '\0';
    if (star_force && !at_operand_end(text, pos + 1)) ++pos;
    const std::size_t start = pos;
    const Value value = expression_at(text, pos);
    expect_end(text, pos);
    const bool on_page = ((static_cast<uint32_t>(value.number) >> 8) & 0xFF) == direct_page_ &&
                         value.number >= -32768 && value.number <= 65535;
    const bool direct =
        instruction.has(OperandForm::direct) && (force == '<' || (force == '\0' && value.known && on_page));
    if (force == '<' && !instruction.has(OperandForm::direct))
        throw LineError{start - 1, "this instruction has no direct form"};
    if (direct) {
        if (force == '<' && value.resolved) {
            if (value.number < -32768 || value.number > 65535)
                throw LineError{start, "direct address " + std::to_string(value.number) + " is out of range"};
            if (!on_page && !(value.number >= -128 && value.number <= 255))
                warning(start, "the address is outside the direct page; its low byte is used");
        }
        emit_opcode(instruction.form(OperandForm::direct)->key);
        emit_byte(static_cast<uint8_t>(value.number));
        return;
    }
    if (!instruction.has(OperandForm::extended)) throw LineError{start, "this instruction has no extended form"};
    emit_opcode(instruction.form(OperandForm::extended)->key);
    emit_value16(value, start);
}

void Pass::assemble_indexed(const Instruction& instruction, std::string_view text, std::size_t pos) {
    const OpcodeForm form = *instruction.form(OperandForm::indexed);
    const bool indirect = text[pos] == '[';
    std::size_t end;
    if (indirect) {
        ++pos;
        end = pos;
        while (end < text.size() && text[end] != ']') end = after_character(text, end, text.size());
        if (end >= text.size()) throw LineError{pos - 1, "[ without ]"};
        expect_end(text, end + 1);
    } else {
        end = operand_end(text, pos);
    }
    const std::size_t comma = last_comma(text, pos, end);
    emit_opcode(form.key);
    if (comma == std::string_view::npos) {
        // [address] and [>address]: extended indirect.
        if (text[pos] == '<') throw LineError{pos, "extended indirect has no direct form; write [>address]"};
        if (text[pos] == '>') ++pos;
        const std::size_t start = pos;
        const Value value = expression_at(text, pos);
        if (pos != end) throw LineError{pos, "unexpected " + std::string(1, text[pos]) + " in the operand"};
        emit_byte(indexed_postbyte(indexed_form_row(IndexedBase::absolute, IndexedOffset::constant, 0, 2), 0, true));
        emit_value16(value, start);
        return;
    }

    const std::string index = lower_case(text.substr(comma + 1, end - comma - 1));
    const std::string_view name = std::string_view(index).substr(
        index.find_first_not_of('-') == std::string::npos ? index.size() : index.find_first_not_of('-'));
    const std::size_t register_at = comma + 1;
    std::string_view base = name.substr(0, name.find('+'));
    const unsigned index_register = index_register_of(base);
    const bool pcr = base == "pcr" || (base == "pc" && pragmas_.on(Pragma::pc_as_pcr));
    const bool pc = base == "pc" && !pcr;
    const std::size_t decrements = index.size() - name.size();
    const std::size_t increments = name.size() - base.size();
    if ((index_register == no_index_register && !pcr && !pc) ||
        name.find_first_not_of('+', base.size()) != std::string_view::npos || decrements > 2 || increments > 2 ||
        (decrements && increments) || ((pc || pcr) && (decrements || increments)))
        throw LineError{register_at, "an index register expected (X, Y, U, S, PC or PCR)"};
    // The postbyte of a form of R, or of PC where R is not named.
    const auto postbyte = [&](IndexedBase from, IndexedOffset offset, int step = 0, unsigned offset_bytes = 0) {
        return indexed_postbyte(indexed_form_row(from, offset, step, offset_bytes),
                                from == IndexedBase::index ? index_register : 0, indirect);
    };
    const std::string offset = lower_case(text.substr(pos, comma - pos));

    if (decrements || increments) {
        if (!offset.empty()) throw LineError{pos, "auto increment and decrement take no offset"};
        const int step = increments ? static_cast<int>(increments) : -static_cast<int>(decrements);
        if (indirect &&
            !indexed_forms[indexed_form_row(IndexedBase::index, IndexedOffset::none, step)].indirect_allowed())
            throw LineError{register_at, "[,R+] and [,-R] do not exist; use ++ or --"};
        emit_byte(postbyte(IndexedBase::index, IndexedOffset::none, step));
        return;
    }
    if (!pc && !pcr) {
        if (const std::optional<IndexedOffset> accumulator = register_offset(offset)) {
            emit_byte(postbyte(IndexedBase::index, *accumulator));
            return;
        }
    }

    int force_bits = 0;
    if (offset.compare(0, 2, "<<") == 0)
        force_bits = 5, pos += 2;
    else if (offset[0] == '<')
        force_bits = 8, ++pos;
    else if (offset[0] == '>')
        force_bits = 16, ++pos;
    const std::size_t start = pos;
    const Value value = expression_at(text, pos);
    if (pos != comma) throw LineError{pos, "unexpected " + std::string(1, text[pos]) + " in the offset"};

    if (pc || pcr) {
        if (force_bits == 5) throw LineError{start - 2, "program-counter offsets have no 5-bit form"};
        const int32_t next8 = line_address_ + static_cast<int32_t>(line_bytes_.size()) + 2;
        const int32_t offset8 = pcr ? value.number - next8 : value.number;
        const bool short_form = force_bits == 8 || (force_bits == 0 && value.known && fits(offset8, 8));
        if (short_form) {
            if (value.resolved && !fits(offset8, 8))
                throw LineError{start, "the offset " + std::to_string(offset8) + " does not fit in 8 bits"};
            emit_byte(postbyte(IndexedBase::pc, IndexedOffset::constant, 0, 1));
            emit_byte(static_cast<uint8_t>(offset8));
            return;
        }
        emit_byte(postbyte(IndexedBase::pc, IndexedOffset::constant, 0, 2));
        if (pcr)
            emit_word(static_cast<uint16_t>(value.number - (next8 + 1)));
        else
            emit_value16(value, start);
        return;
    }
    // Only a zero written as the digit 0 keeps its offset byte by default;
    // any other known zero means no offset at all.
    const bool written_zero = comma == start + 1 && text[start] == '0';
    const bool zero_to_none = value.number == 0 && !written_zero && pragmas_.on(Pragma::index0_to_none);
    int bits = force_bits;
    if (bits == 0) {
        if (value.known && zero_to_none)
            bits = -1;
        else if (value.known && fits(value.number, 5))
            bits = 5;
        else if (value.known && fits(value.number, 8))
            bits = 8;
        else
            bits = 16;
    }
    if (!offset5_form.indirect_allowed()) {
        if (force_bits == 5 && indirect) throw LineError{start - 2, "indirect offsets have no 5-bit form"};
        if (bits == 5 && indirect) bits = 8;
    }
    if (bits == -1) {
        emit_byte(postbyte(IndexedBase::index, IndexedOffset::none));
    } else if (bits == 5) {
        if (value.resolved && !fits(value.number, 5))
            throw LineError{start, "the offset " + std::to_string(value.number) + " does not fit in 5 bits"};
        emit_byte(offset5_postbyte(index_register, value.number));
    } else if (bits == 8) {
        if (value.resolved && !fits(value.number, 8))
            throw LineError{start, "the offset " + std::to_string(value.number) + " does not fit in 8 bits"};
        emit_byte(postbyte(IndexedBase::index, IndexedOffset::constant, 0, 1));
        emit_byte(static_cast<uint8_t>(value.number));
    } else {
        emit_byte(postbyte(IndexedBase::index, IndexedOffset::constant, 0, 2));
        emit_value16(value, start);
    }
}

void Pass::assemble_branch(std::string_view mnemonic, const Instruction& instruction, std::string_view text,
                           std::size_t pos) {
    // Under autobranchlength, > before a term forces the long form; a lone
    // > is the next ! label.
    bool force_long = false;
    if (pragmas_.on(Pragma::auto_branch_length) && pos + 1 < text.size() && text[pos] == '>' &&
        !at_operand_end(text, pos + 1) && !std::strchr("+-", text[pos + 1]) &&
        instruction.has(OperandForm::relative_8)) {
        force_long = true;
        ++pos;
    }
    if (instruction.has(OperandForm::relative_8) &&
        quick_rts_branch(*instruction.form(OperandForm::relative_8), text, pos))
        return;
    const std::size_t start = pos;
    const Value target = expression_at(text, pos);
    expect_end(text, pos);
    if (instruction.has(OperandForm::relative_8)) {
        const OpcodeForm form = *instruction.form(OperandForm::relative_8);
        const int32_t offset = target.number - (line_address_ + form.length);
        std::string long_mnemonic(1, 'l');
        long_mnemonic += mnemonic;
        const Instruction* long_form =
            pragmas_.on(Pragma::auto_branch_length) ? find_instruction(long_mnemonic) : nullptr;
        const bool can_grow = long_form && long_form->has(OperandForm::relative_16);
        if (can_grow && (force_long || state_.grown_branches.count(statement_) || (target.known && !fits(offset, 8)))) {
            assemble_branch(long_mnemonic, *long_form, text, start);
            return;
        }
        if (target.resolved && !fits(offset, 8)) {
            if (can_grow) {
                state_.grown_branches.insert(statement_);
                unsettled_ = true;
                // Long at once, so that the lines below move in this pass and
                // a branch above that this one pushes out of range grows in
                // the next: a chain takes one pass a link, none of them
                // counted against the bound.
                assemble_branch(long_mnemonic, *long_form, text, start);
                return;
            } else {
                const int32_t beyond = offset > 0 ? offset - 127 : -128 - offset;
                throw LineError{start, "branch out of range by " + std::to_string(beyond) + " bytes"};
            }
        }
        emit_opcode(form.key);
        emit_byte(static_cast<uint8_t>(offset));
        return;
    }
    const OpcodeForm form = *instruction.form(OperandForm::relative_16);
    emit_opcode(form.key);
    emit_word(static_cast<uint16_t>(target.number - (line_address_ + form.length)));
}

// Builds the push or pull postbyte with one bit per register, so order and repetition in the list
// make no difference; an empty list gives 0.
uint8_t Pass::register_list(std::string_view text, std::size_t pos, OperandForm stack) {
    const char* const* names = stack == OperandForm::register_list_s ? pshs_register_names : pshu_register_names;
    const char* const own = stack == OperandForm::register_list_s ? "s" : "u";
    uint8_t postbyte = 0;
    while (!at_operand_end(text, pos)) {
        const std::size_t start = pos;
        const std::size_t length = letters(text, pos);
        const std::string name = lower_case(text.substr(pos, length));
        pos += length;
        if (name == "all") {
            postbyte = 0xFF;
        } else if (name == "d") {
            // D is A and B together, bits 1 and 2.
            postbyte |= 0x06;
        } else if (name == own) {
            throw LineError{start, "a stack cannot push or pull its own register " + upper_case(name)};
        } else {
            int bit = -1;
            // The table entries end in a comma, hence the one added to name. They run from bit 7
            // down: entry 0 sets $80 and entry 7 sets $01.
            for (int k = 0; k < 8; ++k)
                if (!name.empty() && name + "," == names[k]) bit = 7 - k;
            if (bit < 0) throw LineError{start, "a register expected (CC A B D DP X Y U S PC)"};
            postbyte = static_cast<uint8_t>(postbyte | 1 << bit);
        }
        if (pos < text.size() && text[pos] == ',')
            ++pos;
        else
            break;
    }
    expect_end(text, pos);
    return postbyte;
}

// The first register goes into the high four bits and the second into the low four: codes 1 and 2
// make $12.
uint8_t Pass::register_pair(std::string_view text, std::size_t pos) {
    int codes[2];
    for (int k = 0; k < 2; ++k) {
        const std::size_t length = letters(text, pos);
        codes[k] = transfer_code(text.substr(pos, length));
        if (codes[k] < 0) throw LineError{pos, "a register expected (A B CC DP D X Y U S PC)"};
        pos += length;
        if (k == 0) {
            if (pos >= text.size() || text[pos] != ',') throw LineError{pos, "two registers expected"};
            ++pos;
        }
    }
    expect_end(text, pos);
    return static_cast<uint8_t>(codes[0] << 4 | codes[1]);
}
