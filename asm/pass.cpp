/*
 * Reads the source once, from first line to last, and turns each line into bytes, symbols and
 * messages. The path of a line is read_file, read_line, then assemble_statement, which tries
 * instructions, directives, macros and structures in a fixed order; expand_macro sends its
 * generated lines back into read_line, so macro bodies follow the same path. Below a statement, a
 * fault is thrown as a LineError and becomes one message at place_, and reading goes on with the
 * next line. Symbols live in the shared AssemblyState and outlast the pass, while macros,
 * conditionals and block numbers belong to this pass alone.
 */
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
// 64 << 20 is 67108864 characters; expand_macro shifts it back by 20 to print 64 MiB in its
// message.
constexpr uint64_t MAX_GENERATED_CHARACTERS = 64 << 20;

// Expects op in lower case. A name added here also needs its own branch in condition_holds, where
// whatever reaches the last comparison is treated as ifle.
bool is_condition(std::string_view op) {
    for (const char* name : {"if", "ifne", "ifeq", "ifgt", "iflt", "ifge", "ifle", "ifdef", "ifndef", "ifp1", "ifp2",
                             "ifpragma", "ifopt", "ifstr"})
        if (op == name) return true;
    return false;
}

// EDTASM's line numbers: digits at the start of the line and the one blank
// after them.
std::string_view without_line_number(std::string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Only one blank goes with the number: "10 LDA" becomes "LDA" in the label column, while "10
    // LDA" keeps a leading blank, so LDA is read as an operation. Digits with no blank after them
    // are left in place.
    if (digits == 0 || digits >= text.size() || !is_blank(text[digits])) return text;
    return text.substr(digits + 1);
}

// *PRAGMA, *PRAGMAPUSH and *PRAGMAPOP after leading blanks, with any number
// of stars; any other indented star starts a comment.
bool is_star_pragma(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == '*') ++pos;
    std::size_t end = pos;
    while (end < text.size() && !ends_operand(text[end])) ++end;
    const std::string word = lower_case(text.substr(pos, end - pos));
    return word == "pragma" || word == "pragmapush" || word == "pragmapop";
}

// The symbol of the number-th ! label.
std::string anonymous_name(unsigned number) {
    // The first label of a pass is !0. Such a key cannot clash with a label of the source, since
    // split_line takes a ! in the first column as a label of one character.
    std::string name(1, '!');
    name += std::to_string(number);
    return name;
}

}  // namespace

// The fields are views into text, so text must outlive them. A malformed label is returned as
// fault and fault_text rather than thrown, which lets read_line ignore it inside macro bodies and
// skipped branches.
LineFields split_line(std::string_view text, bool dollar_names) {
    LineFields fields;
    const std::size_t first = skip_blanks(text, 0);
    // Stands for "no operation" on the early returns, so that op_start + op.size() is still a
    // valid position in the line.
    fields.op_start = text.size();
    if (first == text.size()) {
        fields.comment = fields.blank = true;
        return fields;
    }
    const char ch = text[first];
    if (ch == ';' || ch == '#' || (ch == '*' && (first == 0 || !is_star_pragma(text, first)))) {
        fields.comment = true;
        return fields;
    }
    std::size_t pos = first;
    if (first == 0) {
        const std::size_t length = ch == '!' ? 1 : name_length(text, 0, dollar_names);
        if (length == 0) {
            fields.fault = 0;
            fields.fault_text = "a label must start with a letter, _, . or @";
            return fields;
        }
        fields.label = text.substr(0, length);
        pos = length;
        // A colon is consumed, but = is left for the operation: "x=5" gives the label x, the
        // operation = and an operand that starts at 5.
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
        } else if (pos < text.size() && !is_blank(text[pos]) && text[pos] != '=') {
            fields.fault = pos;
            fields.fault_text = "a blank must follow the label";
            return fields;
        }
    } else if (const std::size_t length = name_length(text, first);
               length > 0 && first + length < text.size() && text[first + length] == ':') {
        // Away from the first column only a colon makes a name a label: "  loop: nop" has the
        // label loop, and without the colon loop would be the operation.
        fields.label = text.substr(first, length);
        pos = first + length + 1;
    }
    pos = skip_blanks(text, pos);
    // After a label, a field that starts with * or ; is a comment.
    if (!fields.label.empty() && pos < text.size() && (text[pos] == '*' || text[pos] == ';')) return fields;
    std::size_t end = pos;
    if (end < text.size() && text[end] == '=')
        ++end;
    else
        while (end < text.size() && !ends_operand(text[end])) ++end;
    fields.op_start = pos;
    fields.op = text.substr(pos, end - pos);
    return fields;
}

// One slot for each of the 65536 addresses. storers_ starts with a placeholder entry because index
// 0 in stored_by_ means that nothing was stored there.
Pass::Pass(AssemblyState& state) : state_(state), stored_by_(65536, 0), storers_(1, SourcePlace{nullptr, 0}) {
    address_ = state.options.origin.value_or(0);
    // Defined as variables, so the source may give them another value with SET, but a label or
    // constant of the same name is an error.
    for (const auto& [name, value] : state.options.symbols) define(name, 0, Value{value, true, true}, true);
}

void Pass::run(const SourceFile& main) {
    place_ = SourcePlace{&main, 0};
    apply_pragmas(state_.options.pragmas);
    read_file(main);
    if (defining_ && defining_ != &discarded_) {
        place_ = defining_->body;
        --place_.line;
        warning(0, "MACRO " + defining_->name + " has no ENDM");
    }
    for (const Conditional& open : conditionals_) {
        place_ = open.place;
        warning(0, "IF without ENDIF");
    }
    if (defining_structure_) {
        place_ = structure_place_;
        error(0, "STRUCT " + *defining_structure_ + " has no ENDSTRUCT");
    }
}

void Pass::apply_pragmas(const std::vector<std::string>& lists) {
    for (const std::string& list : lists) {
        // Each list has its own try, so a fault in one does not keep the later ones from being
        // applied.
        try {
            set_pragmas(list, 0, "pragma");
        } catch (const LineError& fault) {
            error(fault.offset, fault.text + " (--pragma=" + list + ")");
        }
    }
}

void Pass::read_file(const SourceFile& file) {
    reading_.push_back(&file);
    const std::string_view text = file.text;
    unsigned number = 0;
    // A final newline adds no empty line: "a\nb\n" is read as two lines. The flags are tested
    // before each line, so a line that sets one is the last to be read.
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
    text = without_line_number(text);
    const LineFields fields = split_line(text, dollar_names());
    const std::string_view op = fields.op;

    // This comes before the conditionals: IF, ELSE and even MACRO lines in a body are stored as
    // text and take effect only when the macro is expanded. The first ENDM ends the body, so an
    // inner definition cannot bring its own.
    if (defining_) {
        // An ENDM written in the label field still ends the body, rather
        // than the body swallowing the rest of the source.
        if (lower_case(op.empty() ? fields.label : op) == "endm")
            defining_ = nullptr;
        else
            defining_->lines->emplace_back(text);
        return;
    }
    // A blank line ends the reach of local names, since symbol_key puts block_ in their keys.
    // Numbers come from blocks_, which only grows, so no block is used twice. Blank lines in
    // skipped branches count too.
    if (fields.blank) block_ = ++blocks_;
    if (!taking()) {
        const std::string lower = lower_case(op);
        // An IF inside a skipped branch is pushed with parent_taking false, so its own ELSE cannot
        // start taking lines, and its ENDIF closes it rather than the outer IF.
        if (is_condition(lower))
            conditionals_.push_back({false, false, place_});
        else if (lower == "else" || lower == "endif" || lower == "endc")
            conditional_directive(lower, text, fields.op_start + op.size());
        return;
    }
    // Both are fixed before the statement runs: labels and location() give the address of the
    // line's first byte, and a backward ! reference does not find a ! label on its own line.
    line_address_ = static_cast<int32_t>(address_);
    line_anonymous_ = anonymous_;
    line_bytes_.clear();
    line_reserves_ = line_is_instruction_ = line_finished_ = false;
    if (fields.fault_text)
        error(fields.fault, fields.fault_text);
    else if (!fields.comment)
        assemble_statement(text, fields.label, fields.op_start, op);
    if (!line_finished_) finish_line(text);
}

void Pass::assemble_statement(std::string_view text, std::string_view label, std::size_t op_start,
                              std::string_view op) {
    // Counted before anything can throw, so a faulty statement takes a number as well.
    // grown_branches relies on a statement having the same number in every pass.
    ++statement_;
    const std::size_t operand = skip_blanks(text, op_start + op.size());
    try {
        if (op.empty()) {
            define_label(label);
            return;
        }
        std::string lower = lower_case(op);
        if (lower[0] == '*') lower.erase(0, lower.find_first_not_of('*') - 1);
        // ??op is the instruction even where a macro takes its name.
        const bool instruction_only = lower.compare(0, 2, "??") == 0;
        if (instruction_only) lower.erase(0, 2);
        if (!instruction_only && pragmas_.on(Pragma::shadow) && call_macro(lower, label, text, operand)) return;
        // Most lines are instructions, and no directive shares a name with one.
        if (const Instruction* instruction = find_instruction(lower)) {
            if (state_.options.specified_set_only && !in_specified_set(lower))
                throw LineError{op_start,
                                lower + " is not in this instruction set; start morva with --datasheet to run it"};
            // Defined before the operand is read, so an instruction that refers to its own label
            // finds it as a symbol already defined above, not as a forward reference.
            define_label(label);
            assemble_instruction(lower, *instruction, text, operand);
            return;
        }
        if (synthetic_instruction(lower, label, text, operand)) return;
        if (instruction_only) throw LineError{op_start, "unknown instruction " + std::string(op.substr(2))};
        if (conditional_directive(lower, text, operand)) return;
        if (lower == "macro" || lower == "macr") {
            define_macro(label, op_start);
            return;
        }
        // read_line consumes the ENDM of an open definition, so one that arrives here has no
        // MACRO.
        if (lower == "endm") throw LineError{op_start, "ENDM without MACRO"};
        if (directive(lower, text, operand, label)) return;
        if (call_macro(lower, label, text, operand)) return;
        if (auto structure = structures_.find(lower); structure != structures_.end()) {
            store_structure(label, structure->second);
            return;
        }
        throw LineError{op_start, "unknown operation " + std::string(op)};
    } catch (const LineError& fault) {
        error(fault.offset, fault.text);
    }
}

bool Pass::call_macro(const std::string& name, std::string_view label, std::string_view text, std::size_t operand) {
    const auto macro = macros_.find(name);
    if (macro == macros_.end()) return false;
    // Before the expansion, so the label has the address where the expansion starts and, if it is
    // local, belongs to the caller's block rather than the macro's.
    define_label(label);
    expand_macro(macro->second, text, operand);
    return true;
}

// A second definition is an error; its body is read and dropped.
void Pass::define_macro(std::string_view label, std::size_t op_start) {
    if (label.empty()) throw LineError{op_start, "MACRO needs a name in the label field"};
    const SourcePlace body{place_.file, place_.line + 1};
    auto [slot, added] = macros_.try_emplace(lower_case(label));
    if (!added) {
        discarded_ = Macro{std::make_shared<std::vector<std::string>>(), body, std::string(label)};
        // Set before the throw, so that the body lines that follow are collected and not assembled
        // as ordinary statements. The first definition stays in force.
        defining_ = &discarded_;
        throw LineError{0, "macro " + std::string(label) + " is already defined"};
    }
    slot->second = Macro{std::make_shared<std::vector<std::string>>(), body, std::string(label)};
    // A pointer into the table is kept while the body is read; adding elements to an unordered_map
    // does not move the existing ones.
    defining_ = &slot->second;
}

void Pass::define_label(std::string_view label) {
    if (label.empty()) return;
    const Value here{line_address_, true, true};
    if (label == "!") {
        define(anonymous_name(anonymous_++), 0, here, false);
    } else if (defining_structure_) {
        // Inside a STRUCT a label x of the structure point becomes the symbol point.x, and it is
        // also recorded as a field at the line's address.
        const std::string field = *defining_structure_ + "." + std::string(label);
        define(field, 0, here, false);
        structures_[*defining_structure_].fields.emplace_back(label, line_address_);
    } else {
        define(label, 0, here, false);
    }
}

// Stray ELSEs and ENDIFs are read as lwasm reads them: a warning, then an
// ELSE starts skipping and an ENDIF is dropped.
bool Pass::conditional_directive(std::string_view op, std::string_view text, std::size_t operand) {
    if (op == "else") {
        if (conditionals_.empty()) {
            warning(0, "ELSE without IF");
            conditionals_.push_back({true, true, place_});
        }
        Conditional& open = conditionals_.back();
        // ELSE turns an open branch from taking to skipping and back, but only where the
        // surrounding lines are taken. For a stray ELSE the entry just pushed is taking, so this
        // turns it off.
        open.taking = open.parent_taking && !open.taking;
        return true;
    }
    if (op == "endif" || op == "endc") {
        if (conditionals_.empty())
            warning(0, "ENDIF without IF");
        else
            conditionals_.pop_back();
        return true;
    }
    if (!is_condition(op)) return false;
    std::size_t pos = operand;
    try {
        const bool holds = condition_holds(op, text, pos);
        expect_end(text, pos);
        // The parent is taking here, because read_line handles an IF in a skipped branch itself
        // and never evaluates its condition.
        conditionals_.push_back({holds, true, place_});
    } catch (const LineError&) {
        // Neither branch is assembled, and the ENDIF still matches.
        conditionals_.push_back({false, false, place_});
        throw;
    }
    return true;
}

bool Pass::condition_holds(std::string_view op, std::string_view text, std::size_t& pos) {
    if (op == "ifdef" || op == "ifndef") {
        const std::size_t length = name_length(text, pos);
        if (length == 0) throw LineError{pos, "a symbol name expected"};
        const bool defined = defined_above(text.substr(pos, length));
        pos += length;
        // For ifdef this is defined == true, for ifndef defined == false. Only definitions above
        // the line in this pass count, so a later definition does not change the answer in a later
        // pass.
        return defined == (op == "ifdef");
    }
    if (op == "ifp1" || op == "ifp2") {
        warning(0, upper_case(op) + " is taken as true in every pass");
        return true;
    }
    if (op == "ifpragma" || op == "ifopt") {
        const std::size_t start = pos;
        while (pos < text.size() && is_name_char(text[pos])) ++pos;
        const std::optional<bool> state = pragmas_.state(text.substr(start, pos - start));
        if (!state) throw LineError{start, "unknown pragma " + std::string(text.substr(start, pos - start))};
        return *state;
    }
    if (op == "ifstr") return strings_compare(text, pos);
    // While set, symbol_value gives 0 for a symbol not defined above. It must be cleared on the
    // failing path too, or operands of later lines would silently read undefined symbols as 0.
    undefined_is_zero_ = pragmas_.on(Pragma::cond_undef_zero);
    int32_t value;
    try {
        value = known_expression(text, pos).number;
    } catch (const LineError&) {
        undefined_is_zero_ = false;
        throw;
    }
    undefined_is_zero_ = false;
    return op == "if" || op == "ifne" ? value != 0
           : op == "ifeq"             ? value == 0
           : op == "ifgt"             ? value > 0
           : op == "iflt"             ? value < 0
           : op == "ifge"             ? value >= 0
                                      : value <= 0;
}

// IFSTR eq,a,b and ne,a,b: bare words, compared as they are written.
bool Pass::strings_compare(std::string_view text, std::size_t& pos) {
    std::string_view words[3];
    for (int k = 0; k < 3; ++k) {
        const std::size_t start = pos;
        while (pos < text.size() && !is_blank(text[pos]) && text[pos] != ',') {
            if (text[pos] == '"') throw LineError{pos, "IFSTR compares bare words"};
            ++pos;
        }
        // A word may be empty: "eq,," compares two empty words and holds, which lets a macro test
        // for a missing argument.
        words[k] = text.substr(start, pos - start);
        if (k < 2) {
            if (pos >= text.size() || text[pos] != ',') throw LineError{pos, "IFSTR needs eq or ne and two words"};
            ++pos;
        }
    }
    const std::string how = lower_case(words[0]);
    if (how != "eq" && how != "ne") throw LineError{0, "IFSTR needs eq or ne"};
    return (words[1] == words[2]) == (how == "eq");
}

void Pass::expand_macro(const Macro& macro, std::string_view text, std::size_t operand) {
    if (macro_depth_ >= MAX_MACRO_DEPTH) {
        // Tells all the enclosing expansions to stop as well, so that a macro calling itself gives
        // one error instead of one at each level. It is cleared when the outermost expansion ends.
        abandon_expansion_ = true;
        throw LineError{
            0, "macro calls nested more than " + std::to_string(MAX_MACRO_DEPTH) + " deep (does a macro call itself?)"};
    }
    if (macro_depth_ == 0) outermost_call_ = place_;
    // An expansion counts as a line itself, so that empty bodies count too.
    generated_lines_ += macro.lines->size() + 1;
    if (generated_lines_ > MAX_GENERATED_LINES)
        return exhaust_expansions("macro expansions make more than " + std::to_string(MAX_GENERATED_LINES) + " lines");
    // The arguments end at the first blank; a backslash takes the next
    // character as it is, so \, puts a comma in an argument.
    std::size_t end = operand;
    std::vector<std::string> arguments;
    // No operand means no arguments at all; otherwise there is one more than the unescaped commas.
    // "a,,b" gives a, an empty one and b, and "a\,b,c" gives "a,b" and c.
    if (end < text.size() && !is_blank(text[end])) arguments.emplace_back();
    for (; end < text.size() && !is_blank(text[end]); ++end) {
        if (text[end] == '\\' && end + 1 < text.size())
            arguments.back() += text[++end];
        else if (text[end] == ',')
            arguments.emplace_back();
        else
            arguments.back() += text[end];
    }
    const std::string_view all = text.substr(operand, end - operand);
    start_nested_lines(text);
    const SourcePlace call = place_;
    const std::shared_ptr<const std::vector<std::string>> lines = macro.lines;
    const SourcePlace body_place = macro.body;
    // Each expansion has a block of its own, so a local label in a macro can be defined again by
    // each call. The caller's block is restored afterwards, so local names on both sides of the
    // call still match.
    const uint64_t outer_block = block_;
    block_ = ++blocks_;
    ++macro_depth_;
    calls_.push_back("in the expansion of " + macro.name + " at " + call.file->path + ":" + std::to_string(call.line));
    for (std::size_t k = 0; k < lines->size() && !abandon_expansion_ && !ended_ && !stopped_; ++k) {
        const std::string line =
            expanded_line((*lines)[k], macro, arguments, all, MAX_GENERATED_CHARACTERS - generated_characters_);
        // The limit passed above cannot wrap around: the total is at most the maximum when a line
        // starts, and the first line to exceed it sets stopped_, which ends the enclosing loops
        // too.
        generated_characters_ += line.size();
        if (generated_characters_ > MAX_GENERATED_CHARACTERS) {
            exhaust_expansions("macro expansions make more than " + std::to_string(MAX_GENERATED_CHARACTERS >> 20) +
                               " MiB of text");
            break;
        }
        read_line(line, SourcePlace{body_place.file, body_place.line + static_cast<unsigned>(k)});
    }
    calls_.pop_back();
    --macro_depth_;
    if (macro_depth_ == 0) abandon_expansion_ = false;
    block_ = outer_block;
    place_ = call;
}

// \1-\9 and {1}, {2}, ... are the arguments, \0, {0} and { without digits
// the macro's name, \* all of them. A {...} reference drops the character
// after its closing brace, as lwasm does.
std::string Pass::expanded_line(const std::string& body, const Macro& macro, const std::vector<std::string>& arguments,
                                std::string_view all, std::size_t limit) const {
    // An argument that the call did not give expands to nothing and is no error.
    auto argument = [&](std::size_t number) -> std::string_view {
        if (number == 0) return macro.name;
        return number <= arguments.size() ? std::string_view(arguments[number - 1]) : std::string_view();
    };
    std::string line;
    // Past the limit the line is cut short: the caller ends the assembly.
    for (std::size_t i = 0; i < body.size() && line.size() <= limit; ++i) {
        const char ch = body[i];
        const char next = i + 1 < body.size() ? body[i + 1] : '\0';
        if (ch == '{') {
            std::size_t end = i + 1, number = 0;
            while (end < body.size() && body[end] >= '0' && body[end] <= '9' && number < 1000)
                number = number * 10 + static_cast<std::size_t>(body[end++] - '0');
            line += argument(number);
            // end is at the closing brace, and the loop's own step moves past one more: in "{1}xy"
            // end is 2, i becomes 3, and reading goes on at y.
            i = end + 1;
        } else if (ch == '\\' && next >= '0' && next <= '9') {
            // Only one digit is read, so \10 is argument 1 followed by a 0; later arguments need
            // the braces.
            line += argument(static_cast<std::size_t>(next - '0'));
            ++i;
        } else if (ch == '\\' && next == '*') {
            line += all;
            ++i;
        } else if (ch == '\\' && next != '\0') {
            // Both characters are kept and passed over together. So \\1 is not taken as an
            // argument, and \, reaches a nested macro call still escaped, where expand_macro
            // resolves it.
            line += ch;
            line += next;
            ++i;
        } else {
            line += ch;
        }
    }
    return line;
}

// One error at the line of the source that started the expansions, and the
// end of the assembly: every pass would make the same lines again.
void Pass::exhaust_expansions(std::string text) {
    place_ = outermost_call_;
    // The error stands at the outermost call, outside every expansion.
    std::vector<std::string> calls;
    // Swapped out rather than cleared: the expansions under way still remove their own entries
    // from calls_ as they end.
    calls.swap(calls_);
    error(0, std::move(text));
    calls.swap(calls_);
    stopped_ = exhausted_ = true;
}

std::string Pass::symbol_key(std::string_view name) const {
    std::string key = pragmas_.on(Pragma::symbol_no_case) ? lower_case(name) : std::string(name);
    if (is_local(name)) {
        // The separator keeps name and block apart. Without it, a@1 in block 2 and a@ in block 12
        // would share the key a@12.
        key += '\x01';
        key += std::to_string(block_);
    }
    return key;
}

bool Pass::is_local(std::string_view name) const {
    // The character may stand anywhere in the name, not just at its end.
    return name.find_first_of(pragmas_.on(Pragma::dollar_not_local) ? "@?" : "@?$") != std::string_view::npos;
}

// The pointer leads into a vector that define may grow, so it must not be kept across a
// definition.
Symbol* Pass::find_symbol(std::string_view name) {
    auto found = state_.symbol_index.find(symbol_key(name));
    return found == state_.symbol_index.end() ? nullptr : &state_.symbols[found->second];
}

Value Pass::symbol_value(std::string_view name, std::size_t offset) {
    const Symbol* found = find_symbol(name);
    // The order of cases matters: a definition above wins, then the zero of a condition, then the
    // value from an earlier pass. That last one is marked as not known, so that choices made from
    // known values do not depend on it.
    if (found && found->defined) {
        if (!found->undefined.empty()) return undefined_symbol(found->undefined, offset);
        return Value{found->value, found->known, true};
    }
    if (undefined_is_zero_) return Value{0, true, true};
    if (found) {
        read_forward_ = true;
        if (!found->undefined.empty()) return undefined_symbol(found->undefined, offset);
        if (found->had_value) return Value{found->value, false, true};
    }
    if (state_.first_pass || found) {
        // Defined further down, or never: a later pass tells.
        read_forward_ = unsettled_ = true;
        return Value{0, false, false};
    }
    // The table outlasts the passes, so a name still missing from it after the first pass has no
    // definition that was reached.
    return undefined_symbol(std::string(name), offset);
}

// Reported once, where a value that needs it is used.
Value Pass::undefined_symbol(const std::string& name, std::size_t offset) {
    if (deferring_undefined_) {
        if (deferred_undefined_.empty()) deferred_undefined_ = name;
    } else if (reported_undefined_.insert(name).second) {
        error(offset, "symbol " + name + " is not defined");
    }
    return Value{0, false, false};
}

Value Pass::anonymous_label(bool forward, std::size_t offset) {
    if (!forward) {
        if (line_anonymous_ == 0) throw LineError{offset, "no ! label above this line"};
        return symbol_value(anonymous_name(line_anonymous_ - 1), offset);
    }
    // The next ! label will get this number. With !0 and !1 above and !2 on the line itself,
    // backward gives !1 and forward gives !3.
    const std::string name = anonymous_name(anonymous_);
    if (!state_.first_pass && !find_symbol(name)) throw LineError{offset, "no ! label below this line"};
    return symbol_value(name, offset);
}

void Pass::define(std::string_view name, std::size_t offset, Value value, bool variable) {
    std::string key = symbol_key(name);
    // The index is the size before the push below, so both must happen together. A symbol from an
    // earlier pass keeps its position and only gets its new value.
    auto [slot, added] = state_.symbol_index.try_emplace(key, static_cast<uint32_t>(state_.symbols.size()));
    if (added) state_.symbols.push_back(Symbol{std::move(key)});
    Symbol& symbol = state_.symbols[slot->second];
    // Already defined in this pass. Only SET after SET changes the value; otherwise the first
    // definition stays and an error is reported, saying whether the two values agree.
    if (symbol.defined) {
        if (variable && symbol.variable) {
            symbol.value = value.number;
            symbol.known = value.known;
            symbol.undefined = deferred_undefined_;
        } else if (variable != symbol.variable) {
            error(offset,
                  "symbol " + std::string(name) + " is already defined" + (variable ? " as a constant" : " with SET"));
        } else {
            error(offset, "symbol " + std::string(name) + " is already defined with " +
                              (value.number == symbol.value ? "the same value" : "another value"));
        }
        return;
    }
    symbol.value = value.number;
    symbol.known = value.known;
    symbol.defined = true;
    symbol.variable = variable;
    symbol.hidden = is_local(name) || name[0] == '!' || name.find('{') != std::string_view::npos;
    symbol.undefined = deferred_undefined_;
}

bool Pass::defined_above(std::string_view name) const {
    auto found = state_.symbol_index.find(symbol_key(name));
    // An entry alone is not enough: symbols from earlier passes, and forward references, are in
    // the table before their definition is reached.
    return found != state_.symbol_index.end() && state_.symbols[found->second].defined;
}
