#include "asm/pass.h"
#include "asm/source_text.h"

// What a line gives: its bytes, its reservations and its messages.

Value Pass::expression_at(std::string_view text, std::size_t& pos, bool eight_bits, bool wide) {
    if (at_operand_end(text, pos)) throw LineError{pos, "an expression expected"};
    const std::size_t start = pos;
    const Value value = read_expression(text, pos, *this, eight_bits);
    if (value.wide && !wide) throw LineError{start, "a number beyond 32 bits"};
    return value;
}

// A symbol defined further down is not known even when the pass before gave it a value, so it is
// refused here in every pass. start is kept because reading moves pos past the expression.
Value Pass::known_expression(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    const Value value = expression_at(text, pos);
    if (!value.known) throw LineError{start, "the value must be known at this line (no forward references)"};
    return value;
}

void Pass::expect_end(std::string_view text, std::size_t pos) {
    if (!at_operand_end(text, pos)) throw LineError{pos, "unexpected " + std::string(1, text[pos]) + " in the operand"};
}

// A key above $FF carries a prefix in its high byte: $108E gives 10 8E, while $8E gives 8E alone.
void Pass::emit_opcode(uint16_t key) {
    if (key > 0xFF) emit_byte(static_cast<uint8_t>(key >> 8));
    emit_byte(static_cast<uint8_t>(key));
}

void Pass::emit_byte(uint8_t byte) { line_bytes_.push_back(byte); }

void Pass::emit_word(uint16_t word) {
    emit_byte(static_cast<uint8_t>(word >> 8));
    emit_byte(static_cast<uint8_t>(word));
}

// Signed and unsigned readings both pass, so -1 and 255 each give FF; 256 gives 00 with a warning,
// or throws when strict. An unresolved value is not range-checked but still emits its byte, so the
// line keeps its length.
void Pass::emit_value8(Value value, std::size_t offset, bool strict) {
    if (value.resolved && (value.number < -128 || value.number > 255)) {
        if (strict) throw LineError{offset, "value " + std::to_string(value.number) + " does not fit in 8 bits"};
        warning(offset, "value " + std::to_string(value.number) + " does not fit in 8 bits; its low 8 bits are kept");
    }
    emit_byte(static_cast<uint8_t>(value.number));
}

void Pass::emit_value16(Value value, std::size_t offset) {
    if (value.resolved && (value.number < -32768 || value.number > 65535))
        warning(offset, "value " + std::to_string(value.number) + " does not fit in 16 bits; its low 16 bits are kept");
    emit_word(static_cast<uint16_t>(value.number));
}

void Pass::reserve(int32_t count, int unit, std::size_t offset) {
    if (count < 0 || int64_t{count} * unit > 65536)
        throw LineError{offset, "the count " + std::to_string(count) + " is out of range"};
    line_reserves_ = true;
    address_ = (address_ + static_cast<uint32_t>(count * unit)) & 0xFFFF;
}

void Pass::message(std::vector<AssemblyMessage>& list, std::size_t offset, std::string text) {
    AssemblyMessage entry{place_.file ? place_.file->path : std::string(), place_.line,
                          static_cast<unsigned>(offset + 1), std::move(text), std::string()};
    for (auto call = calls_.rbegin(); call != calls_.rend(); ++call)
        entry.expansion += (entry.expansion.empty() ? "" : ", ") + *call;
    list.push_back(std::move(entry));
}

void Pass::error(std::size_t offset, std::string text) {
    if (stopped_) return;
    message(result.errors, offset, std::move(text));
    if (result.errors.size() >= MAX_ERRORS) stopped_ = true;
}

void Pass::warning(std::size_t offset, std::string text) { message(result.warnings, offset, std::move(text)); }

// Stores the line's bytes at its address, warning once when a byte was
// stored by an earlier line, and lists the line.
void Pass::finish_line(std::string_view text) {
    line_finished_ = true;
    if (defining_structure_ && !line_bytes_.empty()) {
        error(0, "a STRUCT only reserves space; its lines store no bytes");
        line_bytes_.clear();
    }
    const uint32_t storer = line_bytes_.empty() ? 0 : static_cast<uint32_t>(storers_.size());
    if (storer) storers_.push_back(place_);
    bool warned = false;
    for (std::size_t k = 0; k < line_bytes_.size(); ++k) {
        const uint16_t address = static_cast<uint16_t>(line_address_ + k);
        if (stored_by_[address] && !warned) {
            const SourcePlace& earlier = storers_[stored_by_[address]];
            char where[8];
            std::snprintf(where, sizeof where, "$%04X", address);
            warning(0, std::string("bytes at ") + where + " replace those stored by " +
                           (earlier.file ? earlier.file->path : std::string()) + ":" + std::to_string(earlier.line));
            warned = true;
        }
        stored_by_[address] = storer;
        if (!result.runs.empty()) {
            ByteRun& last = result.runs.back();
            if (last.address + last.bytes.size() == address) {
                last.bytes.push_back(line_bytes_[k]);
                continue;
            }
        }
        result.runs.push_back({address, {line_bytes_[k]}});
    }
    if (state_.options.listing) {
        ListedLine listed;
        if (!line_bytes_.empty() || line_reserves_) listed.address = static_cast<uint16_t>(line_address_);
        listed.bytes = line_bytes_;
        if (line_is_instruction_)
            listed.cycles =
                disassemble_bytes(line_bytes_.data(), line_bytes_.size(), static_cast<uint16_t>(line_address_))
                    .cycles_text;
        listed.file = place_.file ? place_.file->path : std::string();
        listed.line = place_.line;
        listed.text = text;
        result.listing.push_back(std::move(listed));
    }
    address_ = (address_ + static_cast<uint32_t>(line_bytes_.size())) & 0xFFFF;
    line_bytes_.clear();
}

// A line that reads other lines (an include, a macro call) is finished
// before them, so that their bytes and listing follow its own.
void Pass::start_nested_lines(std::string_view text) { finish_line(text); }
