#include "platform/key_code.h"

#include "platform/cp437.h"

uint16_t machine_key_code(TypedKey key) {
    if (!key.decoded) return unicode_to_cp437(static_cast<char32_t>(key.code));
    switch (key.code) {
    case KEY_BACKSPACE: return 8;
    case KEY_ENTER: return 13;
    default: return static_cast<uint16_t>((key.code & 0xFF) << 8);
    }
}
