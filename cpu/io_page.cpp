/*
 * Gives the I/O page's addresses their side effects: writes act on the installed display, and
 * reads bring the key latch of machine into the image. The image bytes double as the registers, so
 * a column or row is merely stored, then looked up when a character is put out. Reading the data
 * register is what uses up a key; peek shows the same byte and leaves the key ready.
 */
#include "cpu/io_page.h"

#include "cpu/key_wait.h"
#include "cpu/machine_state.h"
#include "platform/display_buffer.h"

namespace {

constexpr uint16_t DISPLAY_OUTPUT = 0xFF00;
constexpr uint16_t DISPLAY_COLUMN = 0xFF01;
constexpr uint16_t DISPLAY_ROW = 0xFF02;
constexpr uint16_t DISPLAY_DELETE_TOP_LINE = 0xFF03;
constexpr uint16_t DISPLAY_CLEAR = 0xFF04;
constexpr uint16_t KEYBOARD_STATUS = 0xFF08;
constexpr uint16_t KEYBOARD_DATA = 0xFF09;

Display* display = nullptr;

// The output position as $FF01 and $FF02 hold it (plain memory); the display
// leaves its cursor alone for a position outside the area, so output there
// continues after the previous character.
void goto_output_position() {
    installed_display().goto_position(machine.memory[DISPLAY_COLUMN], machine.memory[DISPLAY_ROW]);
}

class IoPage final : public Device {
public:
    uint8_t read(uint16_t address) override {
        switch (address) {
            case KEYBOARD_STATUS:
                machine.memory[address] = static_cast<uint8_t>(machine.key_ready);
                // Nothing here clears seen, so one status read without a key stays on record until
                // the run that asked resets it.
                if (machine.key_ready == 0 && key_wait_note.noting) key_wait_note.seen = true;
                break;
            case KEYBOARD_DATA:
                machine.memory[address] = static_cast<uint8_t>(machine.key_latch);
                // The next status read gives 0 until another key is made ready. The latch keeps
                // its byte, so a second data read repeats it.
                machine.key_ready = 0;
                break;
            default:
                break;
        }
        return machine.memory[address];
    }

    void write(uint16_t address, uint8_t value) override {
        switch (address) {
            case DISPLAY_OUTPUT:
                display_put_char(machine.memory[DISPLAY_COLUMN], machine.memory[DISPLAY_ROW], value);
                break;
            case DISPLAY_DELETE_TOP_LINE:
                installed_display().delete_top_line();
                goto_output_position();
                break;
            case DISPLAY_CLEAR:
                installed_display().clear();
                break;
            default:
                break;
        }
        // A byte stored at a keyboard address lasts only until the next read there, which
        // refreshes it from the latch or the ready flag.
        machine.memory[address] = value;
    }

    uint8_t peek(uint16_t address) const override {
        if (address == KEYBOARD_STATUS) return static_cast<uint8_t>(machine.key_ready);
        if (address == KEYBOARD_DATA) return static_cast<uint8_t>(machine.key_latch);
        return machine.memory[address];
    }
};

}  // namespace

void install_display(Display& installed) { display = &installed; }

Display& installed_display() { return display ? *display : buffer_display(); }

void display_put_char(int column, int row, uint8_t ch) {
    installed_display().goto_position(column, row);
    installed_display().write(ch);
}

Device& io_page_device() {
    // Built on the first call, so that the memory map can ask for it during static initialisation,
    // whatever the order of the source files.
    static IoPage page;
    return page;
}
