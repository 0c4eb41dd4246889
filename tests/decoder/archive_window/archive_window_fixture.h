#pragma once
// The archive window as the tests reach it: the launcher started bare or with "/un", an archive
// made in the test opened from it, and a look at the window as a PNG.
#include "decoder/archive_window/archive_window.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program.h"
#include "decoder/launcher/program_calls.h"
#include "tests/decoder/archive_window/recording_reader.h"
#include "tests/decoder/archives/archive_fixture.h"
#include "tests/decoder/program_fixture.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/zip/open_archive.h"

#include <cstdlib>
#include <filesystem>

namespace archive_window_test {

namespace fs = std::filesystem;
using decoder::ArchiveWindow;

inline const std::string kHome = "C:\\Program Files\\Torvane 2009\\system";

// The program's calls, with a stand-in for the book reader when a test gives one.
class CallsWithReader : public decoder::ProgramCalls {
public:
    archive_window_test::RecordingReader* reader = nullptr;
    decoder::BookReader* bookReader() override { return reader ? reader : ProgramCalls::bookReader(); }
};

inline std::vector<archive_test::Entry> numbered(int n) {
    std::vector<archive_test::Entry> entries;
    for (int i = 0; i < n; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "file%02d.%s", i, i % 2 ? "txt" : "png");
        entries.push_back({name, std::string(100 + i, 'x')});
    }
    return entries;
}

class ArchiveWindowTest : public decoder_test::ProgramTest<CallsWithReader> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        fs::create_directories(driveC + "/in");
    }

    // The launcher started with this command line; an archive named on it opens once it is up.
    decoder::LauncherWindow& start(const std::string& commandLine) {
        program.commandLine = commandLine;
        decoder::LauncherWindow& launcher = *decoder::launcherWindow;
        launcher.Show();
        forms::testing::settle();
        return launcher;
    }
    // The launcher started bare (or the one already up), the archive chosen as the chooser
    // chooses it, then opened.
    decoder::LauncherWindow& openFromLauncher(const std::string& name) {
        decoder::LauncherWindow& launcher =
            decoder::launcherWindow.isLoaded() ? *decoder::launcherWindow : start("");
        program.session.currentDir = "C:\\in";
        program.session.currentName = name;
        launcher.apt[1].Caption("Decode/open " + name);
        launcher.apt[2].Caption("Virus Scan " + name);
        launcher.opt_Click(1);
        return launcher;
    }
    ArchiveWindow& window() {
        EXPECT_TRUE(decoder::archiveWindow.isLoaded());
        return *decoder::archiveWindow;
    }
    static std::string shownName(ArchiveWindow& w, int row) {
        return w.List7.List(row).substr(w.List7.List(row).rfind('\t') + 1);
    }
    // The stored names of an archive's entries, in archive order.
    static std::vector<std::string> entryNames(const std::string& host) {
        std::vector<std::string> names;
        const auto archive = zipio::OpenArchive::open(host);
        for (std::uint64_t i = 0; archive && i < archive->entryCount(); ++i)
            names.push_back(archive->facts(i)->name);
        return names;
    }
    static int iconsShown(ArchiveWindow& w) {
        int n = 0;
        for (int k = 1; k <= 10; ++k) n += !w.Image10[k].Picture().empty();
        return n;
    }
    // A look at a window, kept where SUITE_KEEP_PNG points (a folder).
    void look(forms::Control& w, const std::string& name) {
        const std::string png = scratch + "/" + name;
        forms::testing::grabPng(w, png);
        if (const char* keep = std::getenv("SUITE_KEEP_PNG"))
            fs::copy_file(png, std::string(keep) + "/" + name, fs::copy_options::overwrite_existing);
    }
};

} // namespace archive_window_test
