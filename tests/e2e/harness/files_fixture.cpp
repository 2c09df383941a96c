/*
 * Gives tests a private directory on disk and the keystrokes to load and save through the File
 * menu. A test writes its files, starts a session in the directory, drives the menu, then reads
 * the results straight from disk. The load and save helpers return only after the closing message
 * has come and gone, so calls can follow one another from the main menu bar.
 */
#include "harness/files_fixture.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

// mkdtemp replaces the X's in the pattern with a unique ending and creates the directory. If it
// fails, the path stays empty, and the destructor then removes nothing.
TemporaryDirectory::TemporaryDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/morva-files-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    // With an error code, remove_all reports a failed removal without throwing its filesystem
    // error out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

// The name may contain a subdirectory, which must already exist. A file that cannot be opened
// raises no error here.
void TemporaryDirectory::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> TemporaryDirectory::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TemporaryDirectory::exists(const std::string& name) const { return access(file(name).c_str(), F_OK) == 0; }

// The order is whatever the file system gives, and an unreadable directory yields an empty list.
std::vector<std::string> TemporaryDirectory::names() const {
    std::vector<std::string> result;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
        result.push_back(entry.path().filename().string());
    return result;
}

TerminalSession::Options in_directory(const TemporaryDirectory& directory) {
    TerminalSession::Options options;
    options.directory = directory.path();
    return options;
}

std::vector<uint8_t> patterned_bytes(std::size_t count, int seed) {
    std::vector<uint8_t> bytes(count);
    // The cast keeps the low eight bits: with seed 0, byte 36 is 252 and byte 37 is 259 - 256 = 3.
    for (std::size_t k = 0; k < count; ++k) bytes[k] = static_cast<uint8_t>(k * 7 + static_cast<std::size_t>(seed));
    return bytes;
}

bool wait_field(TerminalSession& session, int row, int column) {
    return session.wait_until(
        [&] { return session.cursor_visible() && session.cursor_row() == row && session.cursor_column() == column; });
}

void choose_file_command(TerminalSession& session, FileCommand command) {
    session.type("f");
    session.press(Key::enter);
    // The menu's bottom corner marks it as drawn. The result is not passed on; callers notice a
    // menu that failed to open when their own wait for a field fails.
    session.wait_text(8, 24, "╛");
    int downs = static_cast<int>(command);
    if (downs > 0) session.press(Key::down, downs);
    session.press(Key::enter);
}

bool load_program_file(TerminalSession& session, const std::string& name, const std::string& address,
                       long long expected_length) {
    choose_file_command(session, FileCommand::load);
    if (!wait_field(session, 7, 5)) return false;
    session.type(name + "\r");
    // The address field appears only after the name has been entered, so its cursor position is
    // awaited before typing.
    if (!wait_field(session, 11, 23)) return false;
    session.type(address + "\r");
    if (!session.wait_row_contains(11, std::to_string(expected_length) + " bytes", 4000)) return false;
    // Waiting for the message to go keeps the next command's keys from arriving while the box is
    // up.
    return session.wait_until([&] { return session.row(11).find("bytes") == std::string::npos; }, 4000);
}

bool save_program_file(TerminalSession& session, const std::string& name, const std::string& start,
                       const std::string& end, unsigned expected_count) {
    choose_file_command(session, FileCommand::save);
    if (!wait_field(session, 7, 5)) return false;
    session.type(name + "\r");
    if (!wait_field(session, 11, 23)) return false;
    // Both addresses are sent in one go, with no wait between the two fields.
    session.type(start + "\r" + end + "\r");
    if (!session.wait_row_contains(12, std::to_string(expected_count) + " bytes saved.", 4000)) return false;
    return session.wait_until([&] { return session.row(12).find("saved") == std::string::npos; }, 6000);
}
