#pragma once
// The picture viewer's windows under test: the program's folders on the test's C: drive, an
// empty C:\pics as the current directory, a small picture C:\one.bmp to copy, and screenshots
// on request.
#include "decoder/launcher/program.h"
#include "decoder/viewer/thumbnail_panel.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/system/current_dir.h"
#include "tests/smalldecoder/sample_encodings.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace viewer_test {

inline const std::string kHome = "C:\\Program Files\\Torvane 2009\\system";

// A PNG file whose header claims width x height pixels, with one scrap of data after it: past the
// pixel limit, it is named by its size and never decoded.
inline std::string oversizedPng(std::uint32_t width, std::uint32_t height) {
    auto be32 = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(std::uint32_t(data.size())) + type + data + be32(sample::crc32Of(type + data));
    };
    const std::string header = be32(width) + be32(height) + std::string{8, 2, 0, 0, 0};
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) +
           chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", "");
}

class ViewerTest : public forms::testing::FormsTest {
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
        bmp = driveC + "/one.bmp";
        ASSERT_TRUE(forms::SavePicture(forms::stockPicture(forms::StockPicture::Information), "C:\\one.bmp"));
    }
    void TearDown() override {
        FormsTest::TearDown();
        decoder::viewer::useThumbnailLoader(nullptr);
        decoder::useProgram(nullptr);
    }
    // A copy of the small picture at a host path.
    void picture(const std::string& hostPath) {
        std::filesystem::copy_file(bmp, hostPath, std::filesystem::copy_options::overwrite_existing);
    }
    // Grabs a window as a PNG into QUELLION_SCREENSHOT_DIR when it names a folder.
    static void shoot(forms::Form& f, const char* name) {
        forms::testing::settle();
        if (const char* folder = std::getenv("QUELLION_SCREENSHOT_DIR"))
            forms::testing::grabPng(f, std::string(folder) + "/" + name + ".png");
    }
    static std::vector<std::string> list(const forms::ListBox& l) {
        std::vector<std::string> items;
        for (int i = 0; i < l.ListCount(); ++i) items.push_back(l.List(i));
        return items;
    }

    decoder::Program program;
    std::string home, bmp;
};

} // namespace viewer_test
