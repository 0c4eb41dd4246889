// The small decoder's and the recorder's windows, read as a user reads them.
#include "tests/legibility/legibility_check.h"

#include "recorder/recorder_window.h"
#include "smalldecoder/small_decoder_window.h"

#include "platform/forms/app.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/wave/fake_wave_input.h"

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

class SmallPrograms : public forms::testing::FormsTest {};

// The decoder window as a decode leaves it: a long name of a posting and of its file.
TEST_F(SmallPrograms, DecoderWindowAfterADecode) {
    // The title and the program argument are program-wide settings, not members of the window, so
    // both are put in place before the window is built and loaded.
    forms::App::Title("ZentrelUUE");
    fs::create_directories(driveC + "/in");
    const std::string name = "holiday pictures, part one of the long summer.txt";
    // In yEnc each body character less 42 is the decoded byte, so "*+," (42, 43, 44) gives 0, 1
    // and 2: three bytes, as size=3 states in both marker lines.
    writeFile(
        driveC + "/in/" + name,
        "=ybegin line=128 size=3 name=holiday pictures from the long summer.bin\r\n*+,\r\n=yend size=3\r\n");
    smalldecoder::setProgramArgument("*C:\\in\\" + name);
    auto* form = new smalldecoder::SmallDecoderWindow;
    forms::testing::loadForm(*form);
    legibility::checkRetiredWindow(*form, "zentreluue/decoding");
    delete form;
}

TEST_F(SmallPrograms, RecorderWindow) {
    fs::create_directories(driveC + "/rec");
    ASSERT_TRUE(sys::ChDrive("C:"));
    ASSERT_TRUE(sys::ChDir("C:\\rec"));
    // The lambdas below hold these states by shared pointer, so a state lives as long as its
    // factory is installed, and each device made by one factory works on the same state.
    auto device = std::make_shared<wave::FakeWaveState>();
    auto mixer = std::make_shared<wave::FakeMixerState>();
    recorder::setRecorderDevices({[device] { return std::make_unique<wave::FakeWaveInput>(device); },
                                  [mixer] { return std::make_unique<wave::FakeCaptureMixer>(mixer); }});
    legibility::checkWindow(*recorder::recorderWindow, "sonarik/recorder");
    // The window is reached through a global and outlives the test, so it is unloaded first and
    // the fake devices are withdrawn after it.
    forms::Unload(*recorder::recorderWindow);
    recorder::setRecorderDevices({});
}

} // namespace
