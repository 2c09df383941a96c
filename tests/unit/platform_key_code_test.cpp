/*
 * Checks how a typed key becomes the 16-bit code that the machine reads, and that the code page
 * 437 tables behind characters agree in both directions. A table of samples covers both kinds of
 * key, and two sweeps cover the ranges around them.
 */
#include "platform/key_code.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

TEST(MachineKeyCode, TypedKeys) {
    struct Case {
        const char* name;
        TypedKey key;
        uint16_t code;
    };
    // A character gives its code page 437 byte, so U+00E9 gives 0x82, and one with no byte there
    // gives 0. A decoded key puts the low byte of its curses code in the high byte: KEY_LEFT,
    // 0x104, gives 0x0400.
    const Case cases[] = {
        {"letter", {false, 'q'}, 'q'},
        {"Ctrl-H", {false, 8}, 8},
        {"Backspace", {true, KEY_BACKSPACE}, 8},
        {"Enter", {false, 13}, 13},
        {"keypad Enter", {true, KEY_ENTER}, 13},
        {"Ctrl-J", {false, 10}, 10},
        {"Esc", {false, 27}, 27},
        {"DEL as a character", {false, 127}, 127},
        {"e acute", {false, 0xE9}, 0x82},
        {"pound sign", {false, 0xA3}, 0x9C},
        {"no-break space", {false, 0xA0}, 0xFF},
        {"smiling face", {false, 0x263A}, 0x01},
        {"euro sign", {false, 0x20AC}, 0},
        {"CJK character", {false, 0x4E2D}, 0},
        {"Left", {true, KEY_LEFT}, static_cast<uint16_t>((KEY_LEFT & 0xFF) << 8)},
        {"F1", {true, KEY_F(1)}, static_cast<uint16_t>((KEY_F(1) & 0xFF) << 8)},
        {"Delete", {true, KEY_DC}, static_cast<uint16_t>((KEY_DC & 0xFF) << 8)},
    };
    for (const Case& c : cases) EXPECT_EQ(machine_key_code(c.key), c.code) << c.name;
}

TEST(MachineKeyCode, EveryDecodedKeyHasNoCharacter) {
    for (int code = KEY_MIN; code <= KEY_MAX; ++code) {
        // These two give the characters 8 and 13, so their low byte is not zero.
        if (code == KEY_BACKSPACE || code == KEY_ENTER) continue;
        EXPECT_EQ(machine_key_code({true, code}) & 0xFF, 0) << "key " << code;
    }
}

// Every character that the display draws for a byte above ASCII is read
// back as that byte, so that a key and the byte it shows as agree.
TEST(Cp437, UnicodeReadsBackEveryByteAboveAscii) {
    // An int counter can reach 256 and end the loop, where a uint8_t would wrap to 0.
    for (int byte = 128; byte < 256; ++byte)
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<uint8_t>(byte))), byte) << "byte " << byte;
    for (int ascii = 0; ascii < 128; ++ascii)
        EXPECT_EQ(unicode_to_cp437(static_cast<char32_t>(ascii)), ascii) << "ASCII " << ascii;
}
