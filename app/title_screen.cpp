#include "app/title_screen.h"

#include <cstring>
#include <string>

#include "app/version.h"
#include "cpu/instruction_set.h"
#include "machines/machine_setup.h"
#include "ui/screen.h"
#include "platform/console.h"

namespace {

void centre(WINDOW* box, int row, int width, const char* text) {
    // "B Y :" has 5 characters, so in a width of 40 it starts at column 17.
    mvwaddstr(box, row, (width - static_cast<int>(std::strlen(text))) / 2, text);
}

void hold_and_remove(WINDOW* box, int milliseconds) {
    wrefresh(box);
    delay_ms(milliseconds);
    // Blanked and refreshed first, because delwin alone leaves the box on the screen.
    erase_window(box);
    wrefresh(box);
    delwin(box);
}

}  // namespace

void title_screen() {
    WINDOW* box = newwin(12, 40, 6, 20);
    wattrset(box, normal_attr);
    draw_frame(box);
    centre(box, 1, 40, "M O R V A");
    centre(box, 5, 40, "B Y :");
    centre(box, 6, 40, "The MORVA project");
    centre(box, 10, 40, "MORVA 6809 simulator (c) 2026");
    hold_and_remove(box, 4000);

    // This system's own instruction set and machine are the defaults and go
    // unnamed; a board implies the data sheet's set, so its name says both.
    // A name from a machine file is cut to fit the screen.
    std::string version = std::string("Version ") + PROGRAM_VERSION;
    if (active_board())
        version += " - " + machine_name().substr(0, 48);
    else if (instruction_set == InstructionSet::datasheet)
        version += " - MC6809 data sheet";
    int width = static_cast<int>(version.size()) + 8;
    box = newwin(3, width, 10, (80 - width) / 2);
    wattrset(box, normal_attr);
    draw_frame(box);
    centre(box, 1, width, version.c_str());
    hold_and_remove(box, 2000);
}
