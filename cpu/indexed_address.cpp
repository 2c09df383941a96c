#include "cpu/indexed_address.h"

#include <array>
#include <utility>

namespace {

using FormAddress = uint16_t (*)(unsigned postbyte);

template <std::size_t... low_bits>
constexpr std::array<FormAddress, sizeof...(low_bits)> form_addresses(std::index_sequence<low_bits...>) {
    return {&indexed_form_address<low_bits>...};
}

// By the postbyte's low five bits: the plain forms, then the indirect ones.
constexpr auto long_forms = form_addresses(std::make_index_sequence<32>{});

}  // namespace

uint16_t indexed_address_long_form(unsigned postbyte) { return long_forms[postbyte & 0x1F](postbyte); }
