// Paged disassembly, sixteen instructions to a page, forward only.
#include <cstdint>

#include "ui/prompt.h"
#include "ui/address_field.h"
#include "ui/dialog.h"
#include "ui/screen.h"
#include "cpu/machine_state.h"
#include "disasm/listing_line.h"
#include "exec/listing.h"
#include "monitor/monitor_commands.h"
#include "platform/console.h"

namespace {

constexpr int buffer_capacity = 16;
constexpr int page_lines = 16;

// Returns the address after the last instruction listed.
uint16_t draw_page(WINDOW* listing, uint16_t address) {
    for (int line = 1; line <= page_lines; ++line) {
        const ListingLine listing_line = disassemble_instruction(machine.memory, address);
        // Blanking first leaves nothing of a longer line of the previous page.
        mvwprintw(listing, line, 1, "%59s", "");
        draw_listing_line(listing, line, listing_line);
        // Addresses wrap at 16 bits: a three-byte instruction at $FFFE is followed by one at
        // $0001.
        address = static_cast<uint16_t>(address + listing_line.length);
    }
    return address;
}

}  // namespace

void disassembly_listing() {
    echo();
    const DialogBox box{3, 24, 10, 28};
    const std::optional<uint16_t> start =
        typed_address(prompt(box, {1, 1, "Starting address: ", 1, 19, 4, address_capacity(buffer_capacity)}));
    // The prompt hands back only text and no window, so a dialog of the same size and place is
    // opened to show the refusal in.
    if (!start) return refuse_address(open_dialog(box.rows, box.columns, box.top, box.left), 1);
    uint16_t address = *start;

    WINDOW* header = newwin(3, 80, 0, 0);
    wattrset(header, highlight_attr);
    mvwaddstr(header, 2, 0, " Address   Codes          Mnemonic  Operand         Number of CPU cycles ");
    wrefresh(header);
    WINDOW* listing = open_dialog(18, 75, 3, 0);

    // The first page appears without a key. After that Esc leaves, and any other key lists on from
    // the address that draw_page returned. Only the low 8 bits are compared, so arrows and Ctrl-C,
    // which have 0 there, also turn the page.
    do {
        address = draw_page(listing, address);
        wrefresh(listing);
    } while ((wait_key() & 0xFF) != 27);

    wattrset(header, normal_attr);
    erase_window(header);
    wrefresh(header);
    erase_window(listing);
    wrefresh(listing);
    delwin(header);
    delwin(listing);
}
