// The decode started from the launcher's first option, on the real window and library.
#include "decoder/launcher/command_line.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program_calls.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/system/drives.h"
#include "tests/decoder/program_fixture.h"
#include "tests/smalldecoder/sample_encodings.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Decodes files from start to finish through the launcher, with decoder::ProgramCalls behind its
// options. The helper decode writes an encoded file to C:\in, names it on the command line, shows
// the window and clicks option 1. The decoded file lands in that same folder, and the tests
// compare it and the result list with the bytes they encoded.
class LauncherDecode : public decoder_test::ProgramTest<decoder::ProgramCalls> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one has to
        // stop by itself before it uses driveC.
        if (HasFatalFailure()) return;
        fs::create_directories(driveC + "/in");
    }
    decoder::LauncherWindow& decode(const std::string& name, const std::string& text) {
        writeFile(driveC + "/in/" + name, text);
        program.commandLine = "C:\\in\\" + name;
        decoder::LauncherWindow& f = *decoder::launcherWindow;
        f.Show();
        f.opt_Click(1);
        forms::testing::settle();
        return f;
    }
    void shoot(decoder::LauncherWindow& f, const char* name) {
        if (const char* folder = std::getenv("QUELLION_SCREENSHOT_DIR"))
            forms::testing::grabPng(f, std::string(folder) + "/" + name + ".png");
    }
};

// 13 is odd, so each run of 256 bytes holds all 256 values once, zero and line ends included; byte
// 20 is 260 & 0xFF = 4.
std::string payload(std::size_t size) {
    std::string data;
    for (std::size_t i = 0; i < size; ++i) data += static_cast<char>((i * 13) & 0xFF);
    return data;
}

TEST_F(LauncherDecode, YencPostingFillsTheResultsPanel) {
    const std::string data = payload(300000);
    decoder::LauncherWindow& f =
        decode("post.txt", "=ybegin line=128 size=300000 name=song.mp3\r\n" + sample::yencLines(data, false) +
                               "=yend size=300000\r\n");
    ASSERT_EQ(f.List3.ListCount(), 1);
    EXPECT_EQ(f.List3.List(0), "song.mp3");
    EXPECT_TRUE(f.Picture2.Visible());
    EXPECT_FALSE(f.Picture5.Visible());
    EXPECT_EQ(readFile(driveC + "/in/song.mp3"), data);
    shoot(f, "yenc");
}

TEST_F(LauncherDecode, MimeMailAndHeaderlessBase64) {
    decoder::LauncherWindow& f =
        decode("mail.eml", "Content-Type: text/plain; name=\"notes.txt\"\r\n"
                           "Content-Transfer-Encoding: base64\r\n"
                           "Content-Disposition: attachment; filename=\"notes.txt\"\r\n\r\n" +
                               sample::base64Lines("some notes\r\n"));
    dialogs.expectMessage("create a new file of it called 1data.b64", forms::vbYes);
    writeFile(driveC + "/in/data.b64", sample::base64Lines(payload(600)));
    // Only the name changes: the session still has C:\in as its folder from the first start.
    program.session.currentName = "data.b64";
    f.opt_Click(1);
    forms::testing::settle();
    ASSERT_EQ(f.List3.ListCount(), 2);
    EXPECT_EQ(f.List3.List(0), "notes.txt");
    // The output gets a name of its own, so the file is read by the name the list gives.
    EXPECT_NE(f.List3.List(1), "1data.b64");
    EXPECT_EQ(readFile(driveC + "/in/" + f.List3.List(1)), payload(600));
    shoot(f, "mime");
}

} // namespace
