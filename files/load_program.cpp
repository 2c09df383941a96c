#include <cstdio>
#include <optional>
#include <string>

#include "asm/source_program.h"
#include "ui/dialog.h"
#include "ui/prompt.h"
#include "ui/address_field.h"
#include "exec/status_window.h"
#include "files/file_commands.h"
#include "formats/program_file.h"
#include "platform/console.h"
#include "session/symbol_table.h"

namespace {

// A message in the address box after its field has been read, so in
// normal_attr like the length that it stands in place of.
void address_box_alarm(WINDOW* box, const char* message) {
    mvwprintw(box, 1, 1, "%-22s", message);
    wrefresh(box);
    bell();
    delay_ms(2000);
}

// The refusal centred in the box, closed with " !!" like the program's
// other messages where the box has room for it.
std::string refusal_text(const std::string& error) {
    constexpr std::size_t width = 22;
    std::string text = error + " !!";
    if (text.size() > width) text = error;
    return std::string((width - text.size()) / 2, ' ') + text;
}

// A source's outcome told as a program file's is, its labels kept for the
// listings and prompts.
ProgramLoad assemble_program(const std::string& name, std::optional<uint16_t> origin) {
    SourceLoad source = load_source(name, origin);
    ProgramLoad load;
    if (!source.assembly.errors.empty()) {
        load.error = first_error_text(source.assembly);
        return load;
    }
    add_symbols(source.assembly, monitor_symbols);
    load.loaded = true;
    load.bytes = source.bytes;
    load.entry = source.assembly.start;
    return load;
}

}  // namespace

void load_program() {
    auto [name_box, name] = open_prompt({4, 29, 5, 4}, {1, 1, "Enter filename:", 2, 1, 27, 80});

    InputFile file;
    if (!file.open(name.c_str())) {
        show_message(name_box, 2, 1, "    Can't find file !!     ", 2000);
        return;
    }

    auto [address_box, address_text] =
        open_prompt({3, 24, 10, 4}, {1, 1, "Starting address: ", 1, 19, 4, address_capacity(8)});
    wattrset(address_box, normal_attr);
    // Empty, a record file keeps its own addresses; a raw image and a source
    // start at 0.
    std::optional<uint16_t> address;
    if (!address_text.empty()) {
        address = typed_address(address_text);
        if (!address) {
            refuse_address(address_box, 1);
            close_dialog(name_box);
            return;
        }
    }

    ProgramLoad load = is_source_name(name) ? assemble_program(name, address) : load_program_file(file, name, address);
    if (!load.loaded) {
        address_box_alarm(address_box, refusal_text(load.error).c_str());
    } else {
        if (load.entry) show_status();
        mvwprintw(address_box, 1, 1, "%22s", "");
        mvwprintw(address_box, 1, 6, "%u bytes", load.bytes);
        wrefresh(address_box);
        delay_ms(2000);
    }
    close_dialog(address_box);
    close_dialog(name_box);
}
