#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// The codes that the keyboard hands the 6809 for a text typed as UTF-8: a
// character beyond ASCII gives its code page 437 code, or 0 where code page
// 437 has none, as a typed key does. A byte marked in escaped (a \xHH
// escape, whatever follows it) and a byte that starts no valid UTF-8
// sequence stand for themselves. escaped is empty or as long as text.
std::vector<uint8_t> keyboard_codes(std::string_view text, const std::vector<bool>& escaped);
