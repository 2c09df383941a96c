#include "app/batch_mode.h"

#include <fstream>
#include <iostream>
#include <unistd.h>

#include "app/version.h"
#include "batch/batch_script.h"
#include "cpu/io_page.h"
#include "platform/display_buffer.h"

namespace {

int refuse(const std::string& what) {
    std::cerr << PROGRAM_NAME << ": " << what << '\n';
    return BATCH_BAD_LINE;
}

}  // namespace

int run_batch_mode(const std::string& script, const SymbolTable& symbols, const std::optional<uint64_t>& limit) {
    // Only the streams write from here on, so they need not keep in step with
    // stdio, except at a terminal: there stdio's line buffering shows each
    // line as it is printed.
    if (!isatty(STDOUT_FILENO)) std::ios::sync_with_stdio(false);
    install_display(buffer_display());
    BatchSession session(std::cout);
    if (limit) session.limit = *limit;
    session.symbols = symbols;
    if (script == "-") {
        session.script_name = "(standard input)";
        return run_batch_script(std::cin, session, std::cerr);
    }
    std::ifstream in(script);
    if (!in) return refuse(script + ": cannot open");
    session.script_name = script;
    return run_batch_script(in, session, std::cerr);
}
