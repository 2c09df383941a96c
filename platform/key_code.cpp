#include "platform/key_code.h"

#include "platform/console.h"
#include "platform/cp437.h"

uint16_t machine_key_code(TypedKey key) {
    if (!key.decoded) return unicode_to_cp437(static_cast<char32_t>(key.code));
    switch (key.code) {
    case KEY_BACKSPACE: return 8;
    case KEY_ENTER: return 13;
    case CONTROL_C_KEY: return INTERRUPT_KEY;
    case INVALID_BYTE_KEY: return 0;
    default: break;
    }
    uint16_t code = static_cast<uint16_t>((key.code & 0xFF) << 8);
    // No curses key has such a code, but Ctrl-C must stay one of a kind.
    return code == INTERRUPT_KEY ? 0 : code;
}
