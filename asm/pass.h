#pragma once
#include <cstdint>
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
    bool local = false;
};

struct SourcePlace {
    const SourceFile* file;
    unsigned line;
};

struct Macro {
    // Shared with the expansions under way, which a redefinition must not
    // pull the lines from under.
    std::shared_ptr<std::vector<std::string>> lines;
    SourcePlace body;  // the place of the first body line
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
};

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
    int32_t location() const override { return line_address_; }
    bool c_escapes() const override { return c_escapes_; }

private:
    struct Conditional {
        bool taking;
        bool parent_taking;
        bool else_seen;
        SourcePlace place;
    };

    void read_file(const SourceFile& file);
    void read_line(std::string_view text, SourcePlace place);
    void assemble_statement(std::string_view text, std::string_view label, std::size_t op_start, std::string_view op);
    bool conditional_directive(std::string_view op, std::string_view text, std::size_t operand);
    bool taking() const { return conditionals_.empty() || conditionals_.back().taking; }
    void expand_macro(const std::string& name, const Macro& macro, std::string_view text, std::size_t operand);
    void exhaust_expansions(std::string text);

    // Symbols
    std::string symbol_key(std::string_view name) const;
    Symbol* find_symbol(std::string_view name);
    void define(std::string_view name, std::size_t offset, Value value, bool variable);
    bool defined_above(std::string_view name) const;

    // Directives; false when op is none.
    bool directive(std::string_view op, std::string_view text, std::size_t operand, std::string_view label);
    void store_data(std::string_view text, std::size_t operand, bool words);
    void store_text(std::string_view text, std::size_t operand, int ending);
    void include_source(std::string_view text, std::size_t operand);
    void include_binary(std::string_view text, std::size_t operand);
    void set_pragmas(std::string_view text, std::size_t operand);
    std::string quoted_path(std::string_view text, std::size_t& pos);
    const SourceFile* find_file(const std::string& path, std::size_t offset);

    // Instructions
    void assemble_instruction(std::string_view mnemonic, const Instruction& instruction, std::string_view text,
                              std::size_t operand);
    void assemble_memory_operand(const Instruction& instruction, std::string_view text, std::size_t pos);
    void assemble_indexed(const Instruction& instruction, std::string_view text, std::size_t pos);
    void assemble_branch(std::string_view mnemonic, const Instruction& instruction, std::string_view text,
                         std::size_t pos);
    uint8_t register_list(std::string_view text, std::size_t pos, OperandForm stack);
    uint8_t register_pair(std::string_view text, std::size_t pos);

    // Helpers over the line
    Value expression_at(std::string_view text, std::size_t& pos);
    Value known_expression(std::string_view text, std::size_t& pos);
    void expect_end(std::string_view text, std::size_t pos);
    void emit_opcode(uint16_t key);
    void emit_byte(uint8_t byte);
    void emit_word(uint16_t word);
    // An 8-bit immediate out of range is an error, a byte of data a warning.
    void emit_value8(Value value, std::size_t offset, bool strict);
    void emit_value16(Value value, std::size_t offset);
    void reserve(int32_t count, std::size_t offset);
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
    std::string defining_name_;
    unsigned macro_depth_ = 0;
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
    bool ended_ = false;
    bool unsettled_ = false;
    bool read_forward_ = false;
    bool stopped_ = false;

    uint32_t address_ = 0;      // the location counter, 16 bits
    int32_t line_address_ = 0;  // its value at the line's first byte
    uint8_t direct_page_ = 0;
    bool c_escapes_ = false;
    bool auto_branch_length_ = false;
    bool index0_to_none_ = false;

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
