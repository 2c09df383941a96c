#include "asm/pragmas.h"

#include <algorithm>
#include <string>

#include "asm/source_text.h"

namespace {

struct PragmaName {
    const char* name;
    Pragma pragma;
    bool value;  // what the name sets the pragma to
};

constexpr PragmaName names[] = {
    {"cescapes", Pragma::c_escapes, true},
    {"autobranchlength", Pragma::auto_branch_length, true},
    {"index0tonone", Pragma::index0_to_none, true},
    {"dollarnotlocal", Pragma::dollar_not_local, true},
    {"dollarlocal", Pragma::dollar_not_local, false},
    {"pcaspcr", Pragma::pc_as_pcr, true},
    {"symbolnocase", Pragma::symbol_no_case, true},
    {"symbolcase", Pragma::symbol_no_case, false},
    {"condundefzero", Pragma::cond_undef_zero, true},
    {"shadow", Pragma::shadow, true},
    {"m80ext", Pragma::m80_extensions, true},
    {"6800compat", Pragma::compat_6800, true},
    {"qrts", Pragma::quick_rts, true},
    {"emuext", Pragma::emulator_extensions, true},
    // Listing, object-file and diagnostic switches, and the names for the
    // 6809 itself: the bytes do not depend on them.
    {"list", Pragma::quiet, false},
    {"nolist", Pragma::quiet, true},
    {"export", Pragma::quiet, true},
    {"undefextern", Pragma::quiet, true},
    {"importundefexport", Pragma::quiet, true},
    {"testmode", Pragma::quiet, true},
    {"forwardrefmax", Pragma::quiet, true},
    {"operandsizewarning", Pragma::quiet, true},
    {"newsource", Pragma::quiet, true},
    {"noexpandcond", Pragma::quiet, true},
    {"expandcond", Pragma::quiet, false},
    {"6809", Pragma::quiet, true},
};

// The pragma a name sets and the value it sets, "no" prefix read.
std::optional<PragmaName> find_name(std::string_view written) {
    const std::string name = lower_case(written);
    for (const PragmaName& known : names)
        if (name == known.name) return known;
    // Whole names are tried first, so "nolist" matches its own row and is not read as "no" plus
    // "list". The prefix inverts the row's value: "nodollarlocal" finds dollarlocal, which is
    // false, and returns true, the same as "dollarnotlocal".
    if (name.size() > 2 && name.compare(0, 2, "no") == 0)
        for (const PragmaName& known : names)
            if (name.compare(2, std::string::npos, known.name) == 0)
                return PragmaName{known.name, known.pragma, !known.value};
    return std::nullopt;
}

std::size_t slot(Pragma pragma) { return static_cast<std::size_t>(pragma); }

}  // namespace

Pragmas::Pragmas() { on_[slot(Pragma::index0_to_none)] = true; }

bool Pragmas::set(std::string_view name) {
    const std::optional<PragmaName> found = find_name(name);
    if (found) on_[slot(found->pragma)] = found->value;
    return found.has_value();
}

bool Pragmas::push(std::string_view name) {
    const std::optional<PragmaName> found = find_name(name);
    if (found) pushed_[slot(found->pragma)].push_back(on_[slot(found->pragma)]);
    return found.has_value();
}

bool Pragmas::pop(std::string_view name) {
    const std::optional<PragmaName> found = find_name(name);
    if (!found) return false;
    std::vector<bool>& stack = pushed_[slot(found->pragma)];
    // A pop with nothing pushed keeps the state and still returns true, as the result tells only
    // whether the name is known.
    if (!stack.empty()) {
        on_[slot(found->pragma)] = stack.back();
        stack.pop_back();
    }
    return true;
}

std::optional<bool> Pragmas::state(std::string_view name) const {
    const std::optional<PragmaName> found = find_name(name);
    if (!found) return std::nullopt;
    // With symbol_no_case off, "symbolcase" gives true and "symbolnocase" false.
    return on_[slot(found->pragma)] == found->value;
}

std::optional<std::string> unknown_pragma(std::string_view list) {
    for (std::size_t start = 0;;) {
        // Without a further comma, min turns npos into the list's size, which ends the loop after
        // the last name. An empty name, as in "shadow,,qrts", is unknown and comes back as an
        // empty string, so callers must test the optional and not the text.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view name = list.substr(start, comma - start);
        if (!find_name(name)) return std::string(name);
        if (comma == list.size()) return std::nullopt;
        start = comma + 1;
    }
}

std::string unknown_pragma_text(std::string_view name) {
    const std::string lower = lower_case(name);
    for (const char* unsupported : {"6309", "6309conv", "6809conv"})
        if (lower == unsupported) return "pragma " + std::string(name) + " is not supported here";
    return "unknown pragma " + std::string(name);
}
