#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/register_fields.h"
#include "batch/script_words.h"
#include "session/symbol_table.h"

// The words of one command line after the command name, read as the command
// needs them. Every reader throws ScriptError naming the command and what is
// wrong, so a command reads its arguments in order and never checks them.
class ScriptArguments {
public:
    ScriptArguments(const std::vector<ScriptWord>& words, const SymbolTable& symbols);

    const std::string& command() const { return words_[0].text; }
    std::size_t count() const { return words_.size() - 1; }
    bool has(std::size_t k) const { return k < count(); }

    // Word k (from 0) as what it must be; what names it in messages.
    const std::string& word(std::size_t k, const char* what) const;
    // The same with the marks of its escaped bytes.
    const ScriptWord& script_word(std::size_t k, const char* what) const;
    // Symbols and numbers of up to 16 bits joined by + and - (start+10,
    // $FF00, &100), whose value must be from $0000 to $FFFF.
    uint16_t address(std::size_t k, const char* what) const;
    // The same with a value from $00 to $FF.
    uint8_t byte(std::size_t k, const char* what) const;
    // The same for the register, which it must fit ("VALUE" in messages).
    uint16_t register_value(std::size_t k, const RegisterField& reg) const;
    // A count or a row: decimal, as every count is.
    uint64_t decimal(std::size_t k, const char* what) const;
    // A signed decimal number of 32 bits, as the cycle total holds.
    int32_t signed_decimal(std::size_t k, const char* what) const;
    const RegisterField& register_field(std::size_t k) const;
    // Throws when there are more than n words.
    void at_most(std::size_t n) const;

    [[noreturn]] void fail(const std::string& message) const;

private:
    std::optional<int64_t> term_value(std::string_view text) const;
    std::optional<int64_t> expression_value(std::string_view text) const;

    const std::vector<ScriptWord>& words_;
    const SymbolTable& symbols_;
};
