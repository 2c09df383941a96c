/*
 * Compares what a script expects with the emulated machine and records the outcome of each check.
 * expect_command chooses a handler by the first word; the handler parses its arguments, reads
 * registers, memory, the display or the last stop line, and hands the verdict with an expected and
 * a found text to check. A malformed argument goes to arguments.fail instead, so it is a script
 * error and not a failed check. The handlers count on fail not returning, since the lines after it
 * use the values it guards.
 */
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "batch/batch_commands.h"
#include "batch/batch_text.h"
#include "batch/register_fields.h"
#include "batch/screen_rows.h"
#include "cpu/machine_state.h"
#include "cpu/memory_map.h"
#include "platform/console.h"
#include "platform/display_buffer.h"

namespace {

// A pass is recorded as an empty failure, so passes are recorded too. A mismatch is both stored
// for the report and printed at once, and control then returns to the handler.
void check(BatchSession& session, bool passed, const std::string& expected, const std::string& found) {
    if (passed) return session.results.record_check(std::nullopt);
    session.results.record_check(CheckFailure{session.place(), expected, found});
    session.out << "FAIL " << session.script_name << ':' << session.line_number << ": expected " << expected
                << ", found " << found << '\n';
}

// The digits follow the register's width, so 15 reads 0F in an 8-bit register and 000F in a wider
// one. The buffer holds a name of up to ten characters beside four digits.
std::string register_text(const RegisterField& reg, uint16_t value) {
    char text[16];
    std::snprintf(text, sizeof text, reg.bits == 8 ? "%s=%02X" : "%s=%04X", reg.name, value);
    return text;
}

// Gives for example "1000: 12 34". The one small buffer serves the address first and then each
// byte in turn.
std::string memory_text(uint16_t address, const std::vector<uint8_t>& bytes) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X:", address);
    std::string result = text;
    for (uint8_t byte : bytes) {
        std::snprintf(text, sizeof text, " %02X", byte);
        result += text;
    }
    return result;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

void expect_register(BatchSession& session, const ScriptArguments& arguments) {
    const RegisterField& reg = arguments.register_field(0);
    uint16_t value = arguments.register_value(1, reg);
    arguments.at_most(2);
    uint16_t found = register_value(reg);
    check(session, found == value, register_text(reg, value), register_text(reg, found));
}

// The value is signed, as it is when cycles_command sets the counter, so a negative count can be
// expected.
void expect_cycles(BatchSession& session, const ScriptArguments& arguments) {
    const int32_t value = arguments.signed_decimal(1, "DECIMAL");
    arguments.at_most(2);
    check(session, machine.total_cycles == value, "CYCLES=" + std::to_string(value),
          "CYCLES=" + std::to_string(machine.total_cycles));
}

// Read through the memory map, as dump reads them.
void expect_memory(BatchSession& session, const ScriptArguments& arguments) {
    const uint16_t address = arguments.address(1, "ADDRESS");
    // Asked for although the result is unused: with no BYTE at all, two empty lists would compare
    // equal and the check would pass.
    arguments.word(2, "BYTE");
    std::vector<uint8_t> expected;
    for (std::size_t k = 2; k < arguments.count(); ++k) expected.push_back(arguments.byte(k, "BYTE"));
    std::vector<uint8_t> found;
    // The sum is cut to 16 bits, so two bytes expected at FFFF are read from FFFF and 0000.
    for (std::size_t k = 0; k < expected.size(); ++k) found.push_back(mem_read(static_cast<uint16_t>(address + k)));
    check(session, found == expected, memory_text(address, expected), memory_text(address, found));
}

// The row as screen prints it, trailing blanks cut on both sides.
void expect_screen(BatchSession& session, const ScriptArguments& arguments) {
    const uint64_t row = arguments.decimal(1, "ROW");
    const std::string row_text = "row " + std::to_string(row);
    // Tested while the row is still 64 bits wide, so a huge number cannot shrink into the valid
    // range in the cast to int below.
    if (row >= DISPLAY_LINES) arguments.fail(row_text + " is not from 0 to " + std::to_string(DISPLAY_LINES - 1));
    std::string expected = arguments.word(2, "TEXT");
    arguments.at_most(3);
    // For "AB  " the last non-blank is at 1 and the erase starts at 2. For a blank or empty text
    // the search gives npos, and npos + 1 is 0, so everything goes.
    expected.erase(expected.find_last_not_of(' ') + 1);
    const std::string found = screen_row(static_cast<int>(row));
    check(session, found == expected, row_text + " " + quoted(expected), quoted(found));
}

// The order matters: expect_flag computes the bit number from a letter's index here.
constexpr char flag_names[] = "EFHINZVC";  // from bit 7 down

// expect flag NAME 0|1, NAME one of the condition-code letters in any case.
void expect_flag(BatchSession& session, const ScriptArguments& arguments) {
    const std::string& name = arguments.word(1, "NAME");
    const std::string& value = arguments.word(2, "0 or 1");
    arguments.at_most(3);
    // The cast to unsigned char is needed because toupper is undefined for negative values. A name
    // that is not one character long becomes 0.
    const char letter = name.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))) : 0;
    // A 0 must not be searched for: strchr would find the string's terminator, at index 8, and the
    // bit would come out as -1.
    const char* found_letter = letter ? std::strchr(flag_names, letter) : nullptr;
    if (!found_letter) arguments.fail("\"" + name + "\" is not a flag (E, F, H, I, N, Z, V, C)");
    if (value != "0" && value != "1") arguments.fail("\"" + value + "\" is neither 0 nor 1");
    // Z is at index 5, which gives bit 2.
    const int bit = 7 - static_cast<int>(found_letter - flag_names);
    const char found = (machine.cc >> bit & 1) ? '1' : '0';
    check(session, found == value[0], std::string(1, letter) + "=" + value, std::string(1, letter) + "=" + found);
}

// expect cc MASK VALUE: only the flags in MASK are compared.
void expect_masked_cc(BatchSession& session, const ScriptArguments& arguments) {
    const uint8_t mask = arguments.byte(1, "MASK");
    const uint8_t value = arguments.byte(2, "VALUE");
    arguments.at_most(3);
    // Such a VALUE could not equal the masked register whatever the flags are, so it is refused as
    // a mistake in the script. MASK 0F with VALUE 10 leaves 10 here.
    if (value & ~mask) {
        char text[64];
        std::snprintf(text, sizeof text, "VALUE $%02X has bits outside MASK $%02X", value, mask);
        arguments.fail(text);
    }
    char expected[24];
    char found[24];
    std::snprintf(expected, sizeof expected, "CC&%02X=%02X", mask, value);
    std::snprintf(found, sizeof found, "CC&%02X=%02X", mask, machine.cc & mask);
    check(session, (machine.cc & mask) == value, expected, found);
}

// Control characters written as the script's escapes, so that a failure stays on one line.
std::string escaped(const std::string& text) {
    std::string result = "\"";
    for (char ch : text) {
        // Where char is signed, bytes from 80 up are negative and would pass the test for being
        // below 0x20; as unsigned bytes they are copied unchanged, which keeps UTF-8 text
        // readable.
        const auto byte = static_cast<uint8_t>(ch);
        if (ch == '\n') {
            result += "\\n";
        } else if (ch == '\r') {
            result += "\\r";
        } else if (ch == '\\' || ch == '"') {
            result += '\\';
            result += ch;
        } else if (byte < 0x20 || byte == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            result += hex;
        } else {
            result += ch;
        }
    }
    return result + "\"";
}

// The whole text that the program has written since the record began.
void expect_output(BatchSession& session, const ScriptArguments& arguments) {
    const std::string& expected = arguments.word(1, "TEXT");
    arguments.at_most(2);
    const std::string found = output_text(output_record().bytes);
    check(session, found == expected, "output " + escaped(expected), escaped(found));
}

// TEXT may leave out the "stop: " that every stop line starts with.
void expect_stop(BatchSession& session, const ScriptArguments& arguments) {
    const std::string& expected = arguments.word(1, "TEXT");
    arguments.at_most(2);
    constexpr std::string_view prefix = "stop: ";
    const std::string& last = session.last_stop.value_or("");
    // Without a stop the check fails even for an empty TEXT, which would match the empty default.
    // Otherwise TEXT need only begin the line, with or without the prefix. The substr throws on a
    // line shorter than the prefix, so last_stop has to hold a full stop line.
    const bool passed = session.last_stop && (last.starts_with(expected) ||
                                               std::string_view(last).substr(prefix.size()).starts_with(expected));
    check(session, passed, "stop " + quoted(expected), session.last_stop ? quoted(last) : "no stop yet");
}

}  // namespace

void expect_command(BatchSession& session, const ScriptArguments& arguments) {
    const std::string& what = arguments.word(0, "REG, cycles, flag, mem, output, screen or stop");
    // Looked up first because cc has two forms, told apart by the word count: "cc 05" compares the
    // whole register, "cc 0F 05" just the masked flags. A word that is neither a keyword nor a
    // register ends in expect_register, where register_field has to reject it.
    const RegisterField* reg = find_register(what);
    if (what == "mem")
        expect_memory(session, arguments);
    else if (what == "screen")
        expect_screen(session, arguments);
    else if (what == "stop")
        expect_stop(session, arguments);
    else if (what == "cycles")
        expect_cycles(session, arguments);
    else if (what == "flag")
        expect_flag(session, arguments);
    else if (what == "output")
        expect_output(session, arguments);
    else if (reg && reg->field == &MachineState::cc && arguments.count() > 2)
        expect_masked_cc(session, arguments);
    else
        expect_register(session, arguments);
}
