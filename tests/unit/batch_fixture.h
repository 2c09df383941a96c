#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "batch/batch_script.h"
#include "batch/batch_session.h"
#include "cpu/machine_state.h"
#include "platform/display_buffer.h"
#include "support/console_recorder.h"

// What a script printed and how it ended.
struct ScriptOutcome {
    int status;
    std::string out;
    std::string err;
};

// A fresh machine with a zeroed image and a blank display for each script,
// and a scratch folder for the files that scripts read and write.
class BatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_machine = machine;
        reset();
        folder = std::filesystem::temp_directory_path() /
                 ("morva_batch_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        machine = saved_machine;
        std::filesystem::remove_all(folder);
    }

    void reset() {
        machine = MachineState{};
        image.assign(MEMORY_SIZE, 0);
        machine.memory = image.data();
        console_record_reset();
        begin_output_record();
    }

    // Runs the script text, named "test.bat" in messages, in a new session.
    ScriptOutcome run(const std::string& script) {
        std::istringstream in(script);
        return run_stream(in, "test.bat", false, {});
    }

    // Runs the script to its end as batch mode does: its lines, then the
    // closing line and the end writers.
    ScriptOutcome run_to_end(const std::string& script, const std::vector<ScriptEndWriter>& writers = {}) {
        std::istringstream in(script);
        return run_stream(in, "test.bat", true, writers);
    }

    // The same for a script file, named in messages as it is named here.
    ScriptOutcome run_file_to_end(const std::string& name) {
        std::ifstream in(name);
        return run_stream(in, name, true, {});
    }

    ScriptOutcome run_stream(std::istream& in, const std::string& name, bool to_end,
                             const std::vector<ScriptEndWriter>& writers) {
        std::ostringstream out;
        std::ostringstream err;
        BatchSession session(out);
        session.script_name = name;
        session.end_writers = writers;
        int status = run_batch_script(in, session, err);
        if (to_end) status = finish_batch_script(session, status, err);
        return {status, out.str(), err.str()};
    }

    // Writes a file in the scratch folder and returns its path.
    std::string write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    std::vector<uint8_t> image;
    MachineState saved_machine;
    std::filesystem::path folder;
};
