#pragma once
// The decoder program as its window tests start it: the program in use with the test's own
// calls, its home folder (with temp) and the picks folder on the test's C: drive, the working
// folder at home.
#include "decoder/launcher/program.h"
#include "decoder/launcher/program_calls.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/system/current_dir.h"

#include <filesystem>
#include <string>

namespace decoder_test {

template <class Calls>
class ProgramTest : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        program.calls = &calls;
        decoder::useProgram(&program);
        home = driveC + "/Program Files/Torvane 2009/system";
        picks = driveC + "/Program Files/Torvane 2009/zip-htx directory";
        std::filesystem::create_directories(home + "/temp");
        std::filesystem::create_directories(picks);
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\Program Files\\Torvane 2009\\system"));
    }
    void TearDown() override {
        FormsTest::TearDown();
        decoder::useProgram(nullptr);
    }

    decoder::Program program;
    Calls calls;
    std::string home, picks;
};

} // namespace decoder_test
