#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

struct VTerm;
struct VTermScreen;

enum class Key { up, down, left, right, page_up, page_down, home, end, insert, del, enter, esc, backspace, f1, f5 };

// The real morva binary in a pseudo-terminal, its output fed into libvterm
// so that tests read the screen as a user sees it.
class TerminalSession {
public:
    struct Options {
        int rows = 25;
        int columns = 80;
        std::string directory;               // working directory; empty keeps the test's
        std::vector<std::string> environment;  // extra NAME=value settings
        std::string program = MORVA_BINARY;
        std::vector<std::string> arguments;  // command-line arguments after the program's name
    };

    TerminalSession();
    explicit TerminalSession(const Options& options);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Waits (up to 15 s) until the title boxes are gone and the menu bar and
    // status window are shown.
    bool wait_for_main_screen();

    void type(const std::string& bytes);
    // Keys go through libvterm's keyboard, so that they arrive in the form
    // the terminal's current modes give them (arrows as SS3 only while the
    // program has cursor-key application mode on).
    void press(Key key, int times = 1);
    // One character typed as the terminal sends it (UTF-8).
    void type_character(char32_t character);
    // Ctrl and the letter (or one of @ [ \ ] ^ _): the one control byte that
    // xterm and tmux send.
    void press_control(char letter);
    // True while the program keeps the terminal in keypad-transmit mode, in
    // which the cursor keys are sent in their SS3 form.
    bool keypad_transmit();

    // Polls the terminal until the condition holds or the time runs out.
    bool wait_until(const std::function<bool()>& condition, int timeout_ms = 3000);
    // Waits until the text (UTF-8) stands at row, column.
    bool wait_text(int row, int column, const std::string& text, int timeout_ms = 3000);
    // Waits until the row holds the text anywhere.
    bool wait_row_contains(int row, const std::string& text, int timeout_ms = 3000);
    // Reads output until nothing has arrived for quiet_ms.
    void settle(int quiet_ms = 150);

    // The screen as UTF-8 text: cells never written or erased read as blanks.
    std::string row(int row) const;
    std::string text(int row, int column, int length) const;
    char32_t cell(int row, int column) const;
    bool reverse(int row, int column) const;
    // True when every cell in the range has the reverse attribute.
    bool reverse_span(int row, int column, int length) const;
    std::string screen() const;  // the whole screen, for failure messages

    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    bool cursor_visible() const { return cursor_visible_; }
    bool alternate_screen() const { return altscreen_; }
    int bells() const { return bells_; }

    // Waits for the program to end; true when it exited with status 0.
    bool wait_exit_zero(int timeout_ms = 3000);
    bool exited() const { return exited_; }
    int exit_status() const { return exit_status_; }

    void hang_up();                     // closes the terminal's master side
    void send_signal(int signal_number);

    // Resizes the terminal as a window system would: the screen first, then
    // the pseudo-terminal's size, which sends the program SIGWINCH.
    void resize(int rows, int columns);
    // The terminal's local modes (termios c_lflag: ECHO, ICANON, ...) as the
    // program left them; false when they cannot be read.
    bool local_modes(unsigned& modes) const;
    // The input modes (termios c_iflag: IXON, ...), likewise.
    bool input_modes(unsigned& modes) const;

    // Callbacks from libvterm.
    void on_bell() { ++bells_; }
    void on_cursor(int row, int column, bool visible_known, bool visible);
    void on_altscreen(bool on) { altscreen_ = on; }
    void write_to_program(const char* bytes, size_t length);

private:
    void drain();
    void reap();

    int fd_ = -1;
    pid_t pid_ = -1;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int rows_ = 25;
    int columns_ = 80;
    int cursor_row_ = 0;
    int cursor_column_ = 0;
    bool cursor_visible_ = true;
    bool altscreen_ = false;
    int bells_ = 0;
    bool exited_ = false;
    int exit_status_ = -1;
};
