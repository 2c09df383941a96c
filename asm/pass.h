#pragma once
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "asm/assembly.h"
#include "asm/expression.h"
#include "asm/instruction_set.h"
#include "asm/pragmas.h"

// One reading of the whole source. The first pass learns the symbols; each
// later one reads the source again with every symbol's value from the pass
// before for forward references, until no value changes. Operand sizes are
// chosen from what is known above each line, the same in every pass, so
// the addresses agree from the first pass on.

struct SourceFile {
    std::string path;
    std::string folder;  // with a trailing '/', or empty
    std::string text;
};

struct Symbol {
    std::string key;  // the name, and a local name's block after it
    int32_t value = 0;
    int32_t previous = 0;    // at the end of the pass before
    bool defined = false;    // above the current line in this pass
    bool known = false;      // its value was known where it was defined
    bool had_value = false;  // defined in an earlier pass
    bool variable = false;   // SET
    bool hidden = false;     // local, anonymous or a structure's size: not in the symbol list
    // For an EQU or SET whose expression names a symbol never defined: that
    // symbol, an error only where this one is used.
    std::string undefined = {};
};

struct SourcePlace {
    const SourceFile* file;
    unsigned line;
};

struct Macro {
    // Shared with the expansions under way, so that nothing done to the
    // table of macros while one expands pulls its lines from under it.
    std::shared_ptr<std::vector<std::string>> lines;
    SourcePlace body;  // the place of the first body line
    std::string name;  // as its definition writes it
};

// A STRUCT's fields, by offset, and its size.
struct Structure {
    std::vector<std::pair<std::string, int32_t>> fields;
    int32_t size = 0;
};

// One line cut into its fields.
struct LineFields {
    std::string_view label;  // "!" for an anonymous label
    std::size_t op_start = 0;
    std::string_view op;
    bool comment = false;                        // a comment line
    bool blank = false;                          // blanks only
    std::size_t fault = std::string_view::npos;  // where the label field is malformed
    const char* fault_text = nullptr;
};

// What every pass shares: the files read once, the symbols, and the short
// branches that had to grow.
struct AssemblyState {
    AssemblyOptions options;
    std::unordered_map<std::string, std::unique_ptr<SourceFile>> files;  // by canonical path
    // In the order of their first definition; passes walk them in turn.
    std::vector<Symbol> symbols;
    std::unordered_map<std::string, uint32_t> symbol_index;
    std::set<uint64_t> grown_branches;  // pass-independent statement numbers
    bool first_pass = true;
    std::time_t started = std::time(nullptr);  // what DTS and DTB store, the same in every pass
};

// With dollar_names, a label may start with $.
LineFields split_line(std::string_view text, bool dollar_names);

class Pass final : public ExpressionScope {
public:
    explicit Pass(AssemblyState& state);

    void run(const SourceFile& main);

    // True when a later pass may see other values than this one did.
    bool unsettled() const { return unsettled_; }
    // True when a line read a symbol defined further down.
    bool read_forward() const { return read_forward_; }
    // True when the macro expansions grew past their bound.
    bool exhausted() const { return exhausted_; }

    Assembly result;

    Value symbol_value(std::string_view name, std::size_t offset) override;
    Value anonymous_label(bool forward, std::size_t offset) override;
    int32_t location() const override { return line_address_; }
    bool dollar_names() const override { return pragmas_.on(Pragma::dollar_not_local); }

private:
    struct Conditional {
        bool taking;
        bool parent_taking;
        SourcePlace place;
    };

    void read_file(const SourceFile& file);
    void read_line(std::string_view text, SourcePlace place);
    void assemble_statement(std::string_view text, std::string_view label, std::size_t op_start, std::string_view op);
    void define_macro(std::string_view label, std::size_t op_start);
    bool conditional_directive(std::string_view op, std::string_view text, std::size_t operand);
    bool condition_holds(std::string_view op, std::string_view text, std::size_t& pos);
    bool taking() const { return conditionals_.empty() || conditionals_.back().taking; }
    bool c_escapes() const { return pragmas_.on(Pragma::c_escapes); }
    // False when no macro has the name.
    bool call_macro(const std::string& name, std::string_view label, std::string_view text, std::size_t operand);
    void expand_macro(const Macro& macro, std::string_view text, std::size_t operand);
    std::string expanded_line(const std::string& body, const Macro& macro, const std::vector<std::string>& arguments,
                              std::string_view all, std::size_t limit) const;
    void define_label(std::string_view label);
    void apply_pragmas(const std::vector<std::string>& lists);

    bool strings_compare(std::string_view text, std::size_t& pos);
    void exhaust_expansions(std::string text);

    // Symbols
    bool is_local(std::string_view name) const;
    Value undefined_symbol(const std::string& name, std::size_t offset);
    std::string symbol_key(std::string_view name) const;
    Symbol* find_symbol(std::string_view name);
    void define(std::string_view name, std::size_t offset, Value value, bool variable);
    bool defined_above(std::string_view name) const;

    // Directives; false when op is none.
    bool directive(std::string_view op, std::string_view text, std::size_t operand, std::string_view label);
    void store_data(std::string_view text, std::size_t operand, int size, bool low_first);
    void store_text(std::string_view text, std::size_t operand, int ending);
    void include_source(std::string_view text, std::size_t operand);
    void include_binary(std::string_view text, std::size_t operand);
    // Unknown names are an error for PRAGMA, ignored for *PRAGMA and OPT.
    void set_pragmas(std::string_view text, std::size_t operand, std::string_view how);
    void end_structure(std::size_t offset);
    void store_date(bool as_text);
    void store_structure(std::string_view label, const Structure& structure);
    std::string quoted_path(std::string_view text, std::size_t& pos);
    const SourceFile* find_file(const std::string& path, std::size_t offset);

    // Instructions
    void assemble_instruction(std::string_view mnemonic, const Instruction& instruction, std::string_view text,
                              std::size_t operand);
    void assemble_memory_operand(const Instruction& instruction, std::string_view text, std::size_t pos);
    void assemble_indexed(const Instruction& instruction, std::string_view text, std::size_t pos);
    void assemble_branch(std::string_view mnemonic, const Instruction& instruction, std::string_view text,
                         std::size_t pos);
    bool synthetic_instruction(std::string_view mnemonic, std::string_view label, std::string_view text,
                               std::size_t operand);
    bool quick_rts_branch(const OpcodeForm& form, std::string_view text, std::size_t pos);
    uint8_t register_list(std::string_view text, std::size_t pos, OperandForm stack);
    uint8_t register_pair(std::string_view text, std::size_t pos);

    // Helpers over the line
    // An 8-bit expression reads ~ in 8 bits; only FQB takes a value beyond 32 bits.
    Value expression_at(std::string_view text, std::size_t& pos, bool eight_bits = false, bool wide = false);
    Value known_expression(std::string_view text, std::size_t& pos);
    void expect_end(std::string_view text, std::size_t pos);
    void emit_opcode(uint16_t key);
    void emit_byte(uint8_t byte);
    void emit_word(uint16_t word);
    // An 8-bit immediate out of range is an error, a byte of data a warning.
    void emit_value8(Value value, std::size_t offset, bool strict);
    void emit_value16(Value value, std::size_t offset);
    void reserve(int32_t count, int unit, std::size_t offset);
    void error(std::size_t offset, std::string text);
    void warning(std::size_t offset, std::string text);
    void message(std::vector<AssemblyMessage>& list, std::size_t offset, std::string text);
    void finish_line(std::string_view text);
    void start_nested_lines(std::string_view text);

    AssemblyState& state_;
    SourcePlace place_{nullptr, 0};
    std::vector<const SourceFile*> reading_;
    std::vector<Conditional> conditionals_;
    std::unordered_map<std::string, Macro> macros_;
    Macro* defining_ = nullptr;  // the macro whose body is being read
    Macro discarded_;            // the body of a macro defined twice
    unsigned macro_depth_ = 0;
    std::vector<std::string> calls_;  // the expansions under way, innermost last
    std::unordered_map<std::string, Structure> structures_;
    std::optional<std::string> defining_structure_;
    uint32_t structure_address_ = 0;  // the location counter before STRUCT
    SourcePlace structure_place_{nullptr, 0};
    std::optional<uint32_t> before_org_;
    bool abandon_expansion_ = false;
    unsigned expansions_ = 0;
    uint64_t generated_lines_ = 0;
    uint64_t generated_characters_ = 0;
    SourcePlace outermost_call_{nullptr, 0};
    bool exhausted_ = false;
    uint64_t block_ = 0;
    uint64_t blocks_ = 0;
    uint64_t statement_ = 0;
    std::set<std::string> reported_undefined_;
    // While an EQU or SET reads its expression: the first symbol never
    // defined, which is reported where the result is used.
    bool deferring_undefined_ = false;
    std::string deferred_undefined_;
    bool undefined_is_zero_ = false;  // a condition under PRAGMA condundefzero
    unsigned anonymous_ = 0;          // ! labels defined in this pass
    unsigned line_anonymous_ = 0;     // those above the current line
    int32_t last_rts_ = -1;           // the address of the last RTS, for ?rts
    bool ended_ = false;
    bool unsettled_ = false;
    bool read_forward_ = false;
    bool stopped_ = false;

    uint32_t address_ = 0;      // the location counter, 16 bits
    int32_t line_address_ = 0;  // its value at the line's first byte
    uint8_t direct_page_ = 0;
    Pragmas pragmas_;

    // The line being assembled
    std::vector<uint8_t> line_bytes_;
    bool line_reserves_ = false;
    bool line_is_instruction_ = false;
    bool line_finished_ = false;

    // Who stored each address, for the overlap warning: an index into
    // storers_, 0 for none.
    std::vector<uint32_t> stored_by_;
    std::vector<SourcePlace> storers_;
};
