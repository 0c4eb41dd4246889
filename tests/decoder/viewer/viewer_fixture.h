#pragma once
// The picture viewer's windows under test: a program whose home is the suite's system folder,
// its temporary folder and C:\pics made, C:\pics current, and screenshots on request.
#include "decoder/launcher/program.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/system/current_dir.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace viewer_testing {

inline const std::string kHome = "C:\\Program Files\\Torvane 2009\\system";

class ViewerFixture : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        program.session.programDir = kHome;
        program.session.suiteRoot = "C:\\Program Files\\Torvane 2009";
        program.session.favouritesListPath = kHome + "\\default.fpl";
        decoder::useProgram(&program);
        home = driveC + "/Program Files/Torvane 2009/system";
        std::filesystem::create_directories(home + "/temp");
        std::filesystem::create_directories(driveC + "/Program Files/Torvane 2009/zip-htx directory");
        std::filesystem::create_directories(driveC + "/pics");
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\pics"));
    }
    void TearDown() override {
        FormsTest::TearDown();
        decoder::useProgram(nullptr);
    }
    // Grabs a window as a PNG into QUELLION_SCREENSHOT_DIR when it names a folder.
    static void shoot(forms::Form& f, const char* name) {
        forms::testing::settle();
        if (const char* folder = std::getenv("QUELLION_SCREENSHOT_DIR"))
            forms::testing::grabPng(f, std::string(folder) + "/" + name + ".png");
    }

    decoder::Program program;
    std::string home;
};

} // namespace viewer_testing
