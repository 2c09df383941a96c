#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "harness/terminal_session.h"

// A fresh directory under the system's temporary folder, removed with
// everything in it at the end of the test.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // The file's bytes; empty when it cannot be read.
    std::vector<uint8_t> read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Names in the directory, for checking that nothing is left behind.
    std::vector<std::string> names() const;

private:
    std::string path_;
};

// Options that start the program in the directory.
TerminalSession::Options in_directory(const TemporaryDirectory& directory);

// Bytes whose value differs from their neighbours', so that a shifted or
// wrapped copy shows: byte k is (k * 7 + seed) modulo 256.
std::vector<uint8_t> patterned_bytes(std::size_t count, int seed = 0);

// Waits until an input field is ready: the box drawn and the visible
// cursor at the field's first cell.
bool wait_field(TerminalSession& session, int row, int column);

// The File menu entries, in menu order.
enum class FileCommand { load, save, save_state, restore_state, change_directory };

// From the main menu bar, opens the File menu and chooses the command.
void choose_file_command(TerminalSession& session, FileCommand command);

// Load a program with the name and start address typed; true once the length
// message ("<n> bytes") has been shown and the boxes are gone again.
bool load_program_file(TerminalSession& session, const std::string& name, const std::string& address,
                       long long expected_length);

// Save a program from start to end; true once the count message has come and
// gone.
bool save_program_file(TerminalSession& session, const std::string& name, const std::string& start,
                       const std::string& end, unsigned expected_count);
