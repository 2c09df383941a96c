#include "asm/pass.h"

#include "asm/source_text.h"

namespace {

// Deep enough for any macro that calls others, shallow enough that a macro
// calling itself stops at once.
constexpr unsigned MAX_MACRO_DEPTH = 64;

// Macros that call others several times grow exponentially: these bound what
// the expansions of one pass make, well past any real program, so that such
// a source ends in about a second with one error.
constexpr uint64_t MAX_GENERATED_LINES = 1000000;
constexpr uint64_t MAX_GENERATED_CHARACTERS = 64 << 20;

bool is_local(std::string_view name) { return name.find_first_of("@?$") != std::string_view::npos; }

bool is_condition(const std::string& op) {
    return op == "if" || op == "ifne" || op == "ifeq" || op == "ifgt" || op == "iflt" || op == "ifge" || op == "ifle" ||
           op == "ifdef" || op == "ifndef";
}

}  // namespace

Pass::Pass(AssemblyState& state) : state_(state), stored_by_(65536, 0), storers_(1, SourcePlace{nullptr, 0}) {
    address_ = state.options.origin.value_or(0);
    for (const auto& [name, value] : state.options.symbols) define(name, 0, Value{value, true, true, false}, false);
}

void Pass::run(const SourceFile& main) {
    read_file(main);
    if (defining_ && !stopped_) {
        place_ = defining_->body;
        --place_.line;
        error(0, "MACRO " + defining_name_ + " has no ENDM");
    }
    for (const Conditional& open : conditionals_) {
        if (stopped_) break;
        place_ = open.place;
        error(0, "IF without ENDIF");
    }
}

void Pass::read_file(const SourceFile& file) {
    reading_.push_back(&file);
    const std::string_view text = file.text;
    unsigned number = 0;
    for (std::size_t pos = 0; pos < text.size() && !ended_ && !stopped_;) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        read_line(line, SourcePlace{&file, ++number});
        pos = end + 1;
    }
    reading_.pop_back();
}

void Pass::read_line(std::string_view text, SourcePlace place) {
    place_ = place;
    const std::size_t label_end = text.empty() || is_blank(text[0]) ? 0 : name_length(text, 0);
    const bool comment = !text.empty() && (text[0] == '*' || text[0] == ';');
    const bool colon = label_end < text.size() && text[label_end] == ':';
    const std::size_t op_start = comment ? text.size() : skip_blanks(text, label_end + colon);
    std::size_t op_end = op_start;
    while (op_end < text.size() && !ends_operand(text[op_end])) ++op_end;
    const std::string_view op = text.substr(op_start, op_end - op_start);

    if (defining_) {
        // An ENDM written in the label field still ends the body, rather
        // than the body swallowing the rest of the source.
        if (lower_case(op.empty() ? text.substr(0, label_end) : op) == "endm")
            defining_ = nullptr;
        else
            defining_->lines->emplace_back(text);
        return;
    }
    if (!comment && op.empty() && label_end == 0 && skip_blanks(text, 0) == text.size()) block_ = ++blocks_;
    if (!taking()) {
        const std::string lower = lower_case(op);
        if (is_condition(lower))
            conditionals_.push_back({false, false, false, place_});
        else if (lower == "else" || lower == "endif" || lower == "endc") {
            try {
                conditional_directive(lower, text, op_end);
            } catch (const LineError& fault) {
                error(fault.offset, fault.text);
            }
        }
        return;
    }
    line_address_ = static_cast<int32_t>(address_);
    line_bytes_.clear();
    line_reserves_ = line_is_instruction_ = line_finished_ = false;
    if (!comment) {
        if (label_end == 0 && !text.empty() && !is_blank(text[0]))
            error(0, "a label must start with a letter, _, . or @");
        else if (label_end > 0 && label_end < text.size() && text[label_end] != ':' && !is_blank(text[label_end]))
            error(label_end, "a blank must follow the label");
        else
            assemble_statement(text, text.substr(0, label_end), op_start, op);
    }
    if (!line_finished_) finish_line(text);
}

void Pass::assemble_statement(std::string_view text, std::string_view label, std::size_t op_start,
                              std::string_view op) {
    ++statement_;
    const std::size_t operand = skip_blanks(text, op_start + op.size());
    try {
        if (op.empty()) {
            if (!label.empty()) define(label, 0, Value{line_address_, true, true, false}, false);
            return;
        }
        const std::string lower = lower_case(op);
        // Most lines are instructions, and no directive shares a name with one.
        if (const Instruction* instruction = find_instruction(lower)) {
            if (!label.empty()) define(label, 0, Value{line_address_, true, true, false}, false);
            assemble_instruction(lower, *instruction, text, operand);
            return;
        }
        if (conditional_directive(lower, text, operand)) return;
        if (lower == "macro") {
            if (label.empty()) throw LineError{op_start, "MACRO needs a name in the label field"};
            defining_name_ = lower_case(label);
            Macro& macro = macros_[defining_name_];
            macro = Macro{std::make_shared<std::vector<std::string>>(), SourcePlace{place_.file, place_.line + 1}};
            defining_ = &macro;
            return;
        }
        if (lower == "endm") throw LineError{op_start, "ENDM without MACRO"};
        if (directive(lower, text, operand, label)) return;
        if (auto found = macros_.find(lower); found != macros_.end()) {
            if (!label.empty()) define(label, 0, Value{line_address_, true, true, false}, false);
            expand_macro(std::string(op), found->second, text, operand);
            return;
        }
        throw LineError{op_start, "unknown operation " + std::string(op)};
    } catch (const LineError& fault) {
        error(fault.offset, fault.text);
    }
}

bool Pass::conditional_directive(std::string_view op, std::string_view text, std::size_t operand) {
    if (op == "else") {
        if (conditionals_.empty()) throw LineError{0, "ELSE without IF"};
        Conditional& open = conditionals_.back();
        if (open.else_seen) throw LineError{0, "a second ELSE for one IF"};
        open.else_seen = true;
        open.taking = open.parent_taking && !open.taking;
        return true;
    }
    if (op == "endif" || op == "endc") {
        if (conditionals_.empty()) throw LineError{0, "ENDIF without IF"};
        conditionals_.pop_back();
        return true;
    }
    if (op.size() < 2 || op[0] != 'i' || op[1] != 'f' || !is_condition(std::string(op))) return false;
    bool holds;
    std::size_t pos = operand;
    if (op == "ifdef" || op == "ifndef") {
        const std::size_t length = name_length(text, pos);
        if (length == 0) throw LineError{pos, "a symbol name expected"};
        holds = defined_above(text.substr(pos, length)) == (op == "ifdef");
        pos += length;
    } else {
        int32_t value;
        try {
            value = known_expression(text, pos).number;
        } catch (const LineError&) {
            // Neither branch is assembled, and the ENDIF still matches.
            conditionals_.push_back({false, false, false, place_});
            throw;
        }
        holds = op == "if" || op == "ifne" ? value != 0
                : op == "ifeq"             ? value == 0
                : op == "ifgt"             ? value > 0
                : op == "iflt"             ? value < 0
                : op == "ifge"             ? value >= 0
                                           : value <= 0;
    }
    expect_end(text, pos);
    conditionals_.push_back({holds, true, false, place_});
    return true;
}

void Pass::expand_macro(const std::string& name, const Macro& macro, std::string_view text, std::size_t operand) {
    if (macro_depth_ >= MAX_MACRO_DEPTH) {
        abandon_expansion_ = true;
        throw LineError{
            0, "macro calls nested more than " + std::to_string(MAX_MACRO_DEPTH) + " deep (does a macro call itself?)"};
    }
    if (macro_depth_ == 0) outermost_call_ = place_;
    // An expansion counts as a line itself, so that empty bodies count too.
    generated_lines_ += macro.lines->size() + 1;
    if (generated_lines_ > MAX_GENERATED_LINES)
        return exhaust_expansions("macro expansions make more than " + std::to_string(MAX_GENERATED_LINES) + " lines");
    std::size_t end = operand;
    while (end < text.size() && !is_blank(text[end])) ++end;
    const std::string_view all = text.substr(operand, end - operand);
    std::vector<std::string_view> arguments;
    for (std::size_t pos = 0; pos < all.size();) {
        std::size_t comma = all.find(',', pos);
        if (comma == std::string_view::npos) comma = all.size();
        arguments.push_back(all.substr(pos, comma - pos));
        pos = comma + 1;
        if (comma + 1 == all.size()) arguments.emplace_back();
    }
    const std::string unique = std::to_string(++expansions_);
    start_nested_lines(text);
    const SourcePlace call = place_;
    const std::shared_ptr<const std::vector<std::string>> lines = macro.lines;
    const SourcePlace body_place = macro.body;
    const uint64_t outer_block = block_;
    block_ = ++blocks_;
    ++macro_depth_;
    std::string line;
    for (std::size_t k = 0; k < lines->size() && !abandon_expansion_ && !ended_ && !stopped_; ++k) {
        const std::string& body = (*lines)[k];
        line.clear();
        for (std::size_t i = 0; i < body.size(); ++i) {
            const char next = i + 1 < body.size() ? body[i + 1] : '\0';
            if (body[i] != '\\' || next == '\0') {
                line += body[i];
                continue;
            }
            ++i;
            if (next >= '1' && next <= '9') {
                const std::size_t index = static_cast<std::size_t>(next - '1');
                if (index < arguments.size()) line += arguments[index];
            } else if (next == '0') {
                line += name;
            } else if (next == '*') {
                line += all;
            } else if (next == '@') {
                line += unique;
            } else {
                line += '\\';
                line += next;
            }
            if (line.size() > MAX_GENERATED_CHARACTERS - generated_characters_) break;
        }
        generated_characters_ += line.size();
        if (generated_characters_ > MAX_GENERATED_CHARACTERS) {
            exhaust_expansions("macro expansions make more than " + std::to_string(MAX_GENERATED_CHARACTERS >> 20) +
                               " MiB of text");
            break;
        }
        read_line(line, SourcePlace{body_place.file, body_place.line + static_cast<unsigned>(k)});
    }
    --macro_depth_;
    if (macro_depth_ == 0) abandon_expansion_ = false;
    block_ = outer_block;
    place_ = call;
}

// One error at the line of the source that started the expansions, and the
// end of the assembly: every pass would make the same lines again.
void Pass::exhaust_expansions(std::string text) {
    place_ = outermost_call_;
    error(0, std::move(text));
    stopped_ = exhausted_ = true;
}

std::string Pass::symbol_key(std::string_view name) const {
    std::string key(name);
    if (is_local(name)) {
        key += '\x01';
        key += std::to_string(block_);
    }
    return key;
}

Symbol* Pass::find_symbol(std::string_view name) {
    auto found = state_.symbol_index.find(symbol_key(name));
    return found == state_.symbol_index.end() ? nullptr : &state_.symbols[found->second];
}

Value Pass::symbol_value(std::string_view name, std::size_t offset) {
    const Symbol* found = find_symbol(name);
    if (found) {
        const Symbol& symbol = *found;
        if (symbol.defined) return Value{symbol.value, symbol.known, true, false};
        read_forward_ = true;
        if (symbol.had_value) return Value{symbol.value, false, true, false};
    }
    if (state_.first_pass || found) {
        // Defined further down, or never: a later pass tells.
        read_forward_ = unsettled_ = true;
        return Value{0, false, false, false};
    }
    if (reported_undefined_.insert(std::string(name)).second)
        error(offset, "symbol " + std::string(name) + " is not defined");
    return Value{0, false, false, false};
}

void Pass::define(std::string_view name, std::size_t offset, Value value, bool variable) {
    std::string key = symbol_key(name);
    auto [slot, added] = state_.symbol_index.try_emplace(key, static_cast<uint32_t>(state_.symbols.size()));
    if (added) state_.symbols.push_back(Symbol{std::move(key)});
    Symbol& symbol = state_.symbols[slot->second];
    if (symbol.defined) {
        if (variable && symbol.variable) {
            symbol.value = value.number;
            symbol.known = value.known;
        } else if (variable != symbol.variable) {
            error(offset,
                  "symbol " + std::string(name) + " is already defined" + (variable ? " as a constant" : " with SET"));
        } else if (value.number == symbol.value || !value.resolved) {
            warning(offset, "symbol " + std::string(name) + " is defined again with the same value");
        } else {
            error(offset, "symbol " + std::string(name) + " is already defined with another value");
        }
        return;
    }
    symbol.value = value.number;
    symbol.known = value.known;
    symbol.defined = true;
    symbol.variable = variable;
    symbol.local = is_local(name);
}

bool Pass::defined_above(std::string_view name) const {
    auto found = state_.symbol_index.find(symbol_key(name));
    return found != state_.symbol_index.end() && state_.symbols[found->second].defined;
}
