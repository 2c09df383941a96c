#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The switches PRAGMA, *PRAGMA, OPT and --pragma set, with the stacks of
// *PRAGMAPUSH and *PRAGMAPOP.

enum class Pragma : uint8_t {
    c_escapes,
    auto_branch_length,
    index0_to_none,
    dollar_not_local,
    pc_as_pcr,
    symbol_no_case,
    cond_undef_zero,
    shadow,
    m80_extensions,
    compat_6800,
    quick_rts,
    emulator_extensions,
    // Accepted for lwasm's sources; nothing here depends on them.
    quiet,
};
constexpr std::size_t PRAGMA_COUNT = static_cast<std::size_t>(Pragma::quiet) + 1;

class Pragmas {
public:
    Pragmas();

    bool on(Pragma pragma) const { return on_[static_cast<std::size_t>(pragma)]; }
    // False for a name this assembler does not know. A "no" prefix turns
    // the pragma off.
    bool set(std::string_view name);
    bool push(std::string_view name);
    bool pop(std::string_view name);
    // The pragma's state, or none for an unknown name.
    std::optional<bool> state(std::string_view name) const;

private:
    std::array<bool, PRAGMA_COUNT> on_{};
    std::array<std::vector<bool>, PRAGMA_COUNT> pushed_;
};

// The first name of a comma-separated list that is not a pragma, as a
// command line checks it before anything is assembled.
std::optional<std::string> unknown_pragma(std::string_view list);

// The error for a name PRAGMA does not know; lwasm's names for the HD6309
// and its convenience instructions say that they are not supported.
std::string unknown_pragma_text(std::string_view name);
