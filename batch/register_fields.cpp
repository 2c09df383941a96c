/*
 * Finds registers by name in a constant table and reads or writes them in the global machine
 * through member pointers. D has no member of its own, so its null pointer sends both directions
 * to get_d and set_d.
 */
#include "batch/register_fields.h"

#include <cctype>

#include "cpu/registers.h"

namespace {

const RegisterField fields[] = {
    {"A", 8, &MachineState::a},   {"B", 8, &MachineState::b},   {"D", 16, nullptr},
    {"DP", 8, &MachineState::dp}, {"CC", 8, &MachineState::cc}, {"X", 16, &MachineState::x},
    {"Y", 16, &MachineState::y},  {"U", 16, &MachineState::u},  {"S", 16, &MachineState::s},
    {"PC", 16, &MachineState::pc},
};

// Both strings must end together, or "D" would match DP. Only the typed side is raised, so table
// names must be upper case.
bool same_name(std::string_view typed, const char* name) {
    std::size_t k = 0;
    for (; k < typed.size() && name[k]; ++k)
        if (std::toupper(static_cast<unsigned char>(typed[k])) != name[k]) return false;
    return k == typed.size() && !name[k];
}

}  // namespace

const RegisterField* find_register(std::string_view name) {
    for (const RegisterField& reg : fields)
        if (same_name(name, reg.name)) return &reg;
    return nullptr;
}

uint16_t register_value(const RegisterField& reg) { return reg.field ? machine.*reg.field : get_d(); }

void set_register_value(const RegisterField& reg, uint16_t value) {
    if (reg.field)
        machine.*reg.field = value;
    else
        set_d(value);
}
