// The commands about the script itself: the tests it names, what it prints
// for itself and the scripts it runs in place.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "batch/batch_commands.h"
#include "batch/batch_script.h"

namespace {

// A name relative to the folder of the script that gives it.
std::string beside_script(const std::string& script, const std::string& name) {
    const std::filesystem::path path(name);
    if (path.is_absolute()) return name;
    return (std::filesystem::path(script).parent_path() / path).string();
}

// The script's own lines back where they were after an include, however
// the include ended.
class ReadingScript {
public:
    ReadingScript(BatchSession& session, const std::string& name, const std::string& identity)
        : session_(session), outer_name_(session.script_name), outer_line_(session.line_number) {
        session.running.push_back(identity);
        session.script_name = name;
    }
    ~ReadingScript() {
        session_.running.pop_back();
        session_.script_name = outer_name_;
        session_.line_number = outer_line_;
    }
    ReadingScript(const ReadingScript&) = delete;
    ReadingScript& operator=(const ReadingScript&) = delete;

private:
    BatchSession& session_;
    std::string outer_name_;
    int outer_line_;
};

}  // namespace

// "test "NAME"": the checks from here to the next test belong to NAME.
void test_command(BatchSession& session, const ScriptArguments& arguments) {
    const std::string& name = arguments.word(0, "NAME");
    arguments.at_most(1);
    if (name.empty()) arguments.fail("NAME must not be empty");
    session.results.begin_test(name, session.place());
}

void echo_command(BatchSession& session, const ScriptArguments& arguments) {
    const std::string& text = arguments.word(0, "TEXT");
    arguments.at_most(1);
    session.out << text << '\n';
}

// "include FILE": FILE's lines run here, FILE found beside the script that
// names it. A script that is being read already, directly or through other
// includes, would include itself for ever.
void include_command(BatchSession& session, const ScriptArguments& arguments) {
    const std::string name = beside_script(session.script_name, arguments.word(0, "FILE"));
    arguments.at_most(1);
    struct stat status {};
    if (stat(name.c_str(), &status) != 0) arguments.fail(name + ": cannot open");
    // Opening a FIFO or a device could wait for ever.
    if (!S_ISREG(status.st_mode)) arguments.fail(name + ": not a regular file");
    std::error_code fault;
    const std::string identity = std::filesystem::canonical(name, fault).string();
    if (std::find(session.running.begin(), session.running.end(), identity) != session.running.end())
        arguments.fail(name + ": is being run already, so it would include itself");
    std::ifstream in(name);
    if (!in) arguments.fail(name + ": cannot open");
    const ReadingScript reading(session, name, identity);
    run_script_lines(in, session);
}
