#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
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
        std::ostringstream out;
        std::ostringstream err;
        BatchSession session(out);
        session.script_name = "test.bat";
        int status = run_batch_script(in, session, err);
        return {status, out.str(), err.str()};
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    std::vector<uint8_t> image;
    MachineState saved_machine;
    std::filesystem::path folder;
};
