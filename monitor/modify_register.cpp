// Register editor: N and P move between the ten fields, Enter edits one.
#include <cstdint>

#include "ui/prompt.h"
#include "ui/parse_hex.h"
#include "ui/screen.h"
#include "cpu/machine_state.h"
#include "exec/status_window.h"
#include "monitor/monitor_commands.h"
#include "platform/console.h"
#include "platform/terminal.h"

namespace {

constexpr int buffer_capacity = 8;
constexpr int field_count = 10;
// Must stay the index of the entry in fields whose target is null; field_value and store test it
// before they follow the pointer.
constexpr int d_field = 4;

// Field order is also the order the cursor moves in.
const int cursor_columns[field_count] = {4, 12, 20, 31, 4, 12, 20, 31, 4, 12};
// These arrays and fields share one index. The rows place label and cursor alike; a cursor column
// is the value's first digit, as for Y, whose label starts at 28 and digits at 31.
const int cursor_rows[field_count] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3};

// The targets point into the live machine, so an edit takes effect at once. They are 16 bits wide
// even for the 8-bit registers, which is why store needs eight_bits to cut the value.
struct Field {
    const char* format;
    int column;        // where the label starts
    uint16_t* target;  // nullptr for D, which is A and B together
    bool eight_bits;
};

const Field fields[field_count] = {
    {"A =%02X", 1, &machine.a, true},   {"B =%02X", 9, &machine.b, true},
    {"X=%04X", 18, &machine.x, false},  {"Y =%04X", 28, &machine.y, false},
    {"D =%04X", 1, nullptr, false},     {"U =%04X", 9, &machine.u, false},
    {"S=%04X", 18, &machine.s, false},  {"PC=%04X", 28, &machine.pc, false},
    {"DP=%02X", 1, &machine.dp, true},  {"CC=%02X", 9, &machine.cc, true},
};

unsigned field_value(int index) {
    // A = 12 and B = 34 read as D = 1234; store splits D the same way.
    if (index == d_field) return machine.a << 8 | machine.b;
    return *fields[index].target;
}

void store(int index, uint16_t value) {
    if (index == d_field) {
        machine.a = value >> 8;
        machine.b = value & 0xFF;
        return;
    }
    *fields[index].target = fields[index].eight_bits ? value & 0xFF : value;
}

// Draws all ten, because an edit of A or B also changes D, and one of D changes both.
void draw_fields(WINDOW* grid) {
    for (int i = 0; i < field_count; ++i)
        mvwprintw(grid, cursor_rows[i], fields[i].column, fields[i].format, field_value(i));
}

void place_cursor(WINDOW* grid, int index) {
    wmove(grid, cursor_rows[index], cursor_columns[index]);
    wrefresh(grid);
}

void edit_field(WINDOW* grid, int index) {
    auto [entry, text] =
        open_prompt({3, 25, 14, 21}, {1, 1, "Enter new value: ", 1, 18, 4, buffer_capacity}, CursorAfter::shown);
    // An empty answer keeps the register. 1FF typed for A is stored as FF.
    if (!text.empty()) store(index, parse_hex(text.c_str()));
    draw_fields(grid);
    show_status();
    close_dialog(entry);
}

bool is_enter(int code) { return code == 13 || code == 10; }

}  // namespace

void modify_register() {
    echo();
    WINDOW* grid = open_dialog(5, 37, 8, 21);
    curs_set(1);
    draw_fields(grid);
    int index = 0;
    place_cursor(grid, index);
    for (;;) {
        // Only the character code is kept, so arrows and the Ctrl-C key become 0 and are ignored
        // below.
        int code = read_key() & 0xFF;
        if (code == 27) break;
        // Both directions wrap: N on field 9 goes to 0, and P on field 0 gives (0 + 9) % 10 = 9.
        // Adding field_count first keeps the remainder from going negative.
        if (code == 'N' || code == 'n')
            index = (index + 1) % field_count;
        else if (code == 'P' || code == 'p')
            index = (index + field_count - 1) % field_count;
        else if (is_enter(code))
            edit_field(grid, index);
        else
            continue;
        place_cursor(grid, index);
    }
    curs_set(0);
    erase_window(grid);
    wrefresh(grid);
    delwin(grid);
    repaint_work_area();
}
