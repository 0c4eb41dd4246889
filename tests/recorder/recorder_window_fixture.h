#pragma once
// The recorder window headless, on stand-in devices, in a folder of its own.
#include "recorder/recorder_window.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/wave/fake_wave_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace recorder_test {

class RecorderWindowTest : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        std::filesystem::create_directories(driveC + "/rec");
        std::filesystem::create_directories(driveC + "/other");
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\rec"));
        recorder::setRecorderDevices({[this] { return std::make_unique<wave::FakeWaveInput>(device); },
                                      [this] { return std::make_unique<wave::FakeCaptureMixer>(mixer); }});
        // The desktop's opener is a stand-in that notes what it was asked to open.
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        writeFile(scratch + "/bin/xdg-open",
                  "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + scratch + "/opened'\n");
        std::filesystem::permissions(scratch + "/bin/xdg-open", std::filesystem::perms::owner_all);
        setenv("PATH", (scratch + "/bin:" + savedPath_).c_str(), 1);
    }
    void TearDown() override {
        FormsTest::TearDown();
        recorder::setRecorderDevices({});
        setenv("PATH", savedPath_.c_str(), 1);
    }
    // What the desktop's opener was asked to open, waiting a little for it to run.
    std::string opened() {
        for (int i = 0; i < 500 && !std::filesystem::exists(scratch + "/opened"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return readFile(scratch + "/opened");
    }
    std::string savedPath_;

    recorder::RecorderWindow& window() { return *recorder::recorderWindow; }
    // Presses the toggle, lets `buffers` buffers come back, releases it.
    void record(int buffers) {
        forms::testing::click(window().Check1);
        device->fill(buffers);
        device->dispatch();
        forms::testing::click(window().Check1);
    }

    std::shared_ptr<wave::FakeWaveState> device = std::make_shared<wave::FakeWaveState>();
    std::shared_ptr<wave::FakeMixerState> mixer = std::make_shared<wave::FakeMixerState>();
};

} // namespace recorder_test
