/*
 * Prepares the surroundings for tests of the hub's window. FreshHub resets the hub's state, makes
 * the home folder and moves the test clock past the splash to reach the main window. HubWindow
 * builds on that: it installs shell scripts as fake programs, each start of which adds a line to
 * one record file, and later reads that file back. SetUp changes PATH and a test may change
 * TMPDIR; TearDown puts both back.
 */
#include "tests/hub/shell/hub_window_fixture.h"

#include "hub/copmov/copy_move_window.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/menu_holder.h"
#include "hub/shell/splash_window.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/process_start.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace hub_test {

void FreshHub::SetUp() {
    FormsTest::SetUp();
    hub::freshState();
    homeHost = driveC + "/Program Files/Torvane 2009/system";
    fs::create_directories(homeHost);
}

hub::MainWindow& FreshHub::startAndHandOver() {
    hub::startHub();
    clock.advance(5000);
    // An ASSERT needs a function returning void, so this check cannot stop the test;
    // HubWindow::SetUp asserts the same again.
    EXPECT_TRUE(hub::mainWindow.isLoaded());
    return *hub::mainWindow;
}

std::vector<std::string> FreshHub::listingNames(hub::MainWindow& f) {
    std::vector<std::string> names;
    for (int n = 1; n <= f.listingCount(); ++n) names.push_back(f.listingName(n));
    return names;
}

void HubWindow::SetUp() {
    FreshHub::SetUp();
    // Set before installFake, which writes this path into the script.
    record_ = scratch + "/starts.txt";

    // The desktop's opener is a fake too, so documents "open" into the record.
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    fs::create_directories(scratch + "/bin");
    installFake(sys::toWindowsPath(scratch + "/bin/xdg-open"));
    // The fake's folder goes first, so a search of PATH finds it ahead of a real xdg-open.
    setenv("PATH", (scratch + "/bin:" + savedPath_).c_str(), 1);

    startAndHandOver();
    forms::testing::settle();
    ASSERT_TRUE(hub::mainWindow.isLoaded());
    // Taken after the start, so that later counts leave out what starting the hub requested.
    startRequestsAtSetUp_ = sys::startRequests();
}

void HubWindow::TearDown() {
    setenv("PATH", savedPath_.c_str(), 1);
    if (tmpChanged_) {
        // An unset TMPDIR is restored by unsetting it, not by making it empty.
        if (savedTmp_)
            setenv("TMPDIR", savedTmp_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    FormsTest::TearDown();
}

// Root passes ordinary permission checks, so under root fn runs with another effective user. The
// folder and its parents are opened for reading first, or that user could not reach it. fn must
// return normally, since the switch back to root follows it.
void HubWindow::asOrdinaryUser(const std::function<void()>& fn, const std::string& open) {
    if (::geteuid() != 0) {
        fn();
        return;
    }
    // The group's bits too: the user keeps root's group.
    for (fs::path p = open.empty() ? driveC : open; p != p.root_path(); p = p.parent_path())
        fs::permissions(p,
                        fs::perms::others_read | fs::perms::others_exec | fs::perms::group_read |
                            fs::perms::group_exec,
                        fs::perm_options::add);
    ASSERT_EQ(::seteuid(65534), 0);
    fn();
    ASSERT_EQ(::seteuid(0), 0);
}

void HubWindow::useOwnTempFolder() {
    // Only the first call saves the old value; a second would save the test's own folder.
    if (!tmpChanged_) {
        if (const char* old = std::getenv("TMPDIR")) savedTmp_ = old;
        tmpChanged_ = true;
    }
    fs::create_directories(scratch + "/tmp");
    setenv("TMPDIR", (scratch + "/tmp").c_str(), 1);
}

std::string HubWindow::host(const std::string& windowsPath) { return sys::toHostPath(windowsPath); }

void HubWindow::showFolder(const std::string& windowsPath) {
    fs::create_directories(host(windowsPath));
    window().dirBoxGo(windowsPath);
}

void HubWindow::selectEntry(const std::string& name) {
    hub::MainWindow& f = window();
    f.refreshlist();
    // Entries count from 1, so 0 means the name was not found. With equal names the last one wins.
    int entry = 0;
    for (int n = 1; n <= f.listingCount(); ++n)
        if (f.listingName(n) == name) entry = n;
    const int first = f.browser.place().firstShown;
    switch (hub::state().settings.viewMode) {
    case 1:
    case 2: {
        if (entry == 0) return;
        // The control arrays cover only the entries on screen: with firstShown 5, entry 7 is
        // element 2. The entry therefore has to be in view.
        forms::Control& pressed = hub::state().settings.viewMode == 1
                                      ? static_cast<forms::Control&>(f.Label20[entry - first])
                                      : static_cast<forms::Control&>(f.Image7[entry - first]);
        forms::testing::mouseDown(pressed, 30, 30);
        forms::testing::mouseUp(pressed, 30, 30);
        return;
    }
    default:
        // Selects the one entry and deselects the others; a name not found clears the whole
        // selection.
        for (int n = 1; n <= f.listingCount(); ++n) f.listingSelect(n, n == entry);
        if (entry != 0) f.ListView1.SelectedItem(f.ListView1.ListItems().Item(entry));
        f.showSelection();
    }
}

void HubWindow::writeWindowsFile(const std::string& windowsPath, const std::string& bytes) {
    writeFile(host(windowsPath), bytes);
}

void HubWindow::installFake(const std::string& windowsPath) {
    const std::string file = host(windowsPath);
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream out(file, std::ios::binary);
    // Each run appends its name, working folder and arguments, parted by bars: xdg-open started in
    // /w with a.txt gives "xdg-open|/w|a.txt".
    out << "#!/bin/sh\n"
        << "line=\"$(basename \"$0\")|$(pwd -P)\"\n"
        << "for a in \"$@\"; do line=\"$line|$a\"; done\n"
        << "printf '%s\\n' \"$line\" >> '" << record_ << "'\n";
    out.close();
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

namespace {

std::vector<Start> readStarts(const std::string& record) {
    std::vector<Start> starts;
    std::ifstream in(record);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '|')) fields.push_back(field);
        // Also keeps begin() + 2 below within the fields.
        if (fields.size() < 2) continue;
        starts.push_back({fields[0], fields[1], {fields.begin() + 2, fields.end()}});
    }
    return starts;
}

} // namespace

// A started program writes its line in its own time, so the record is read every 20 ms until it
// has count lines or ten seconds pass. After a timeout the shorter list is returned, for the
// caller to compare.
std::vector<Start> HubWindow::startsAfterWaiting(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<Start> starts = readStarts(record_);
    while (starts.size() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        starts = readStarts(record_);
    }
    return starts;
}

std::vector<Start> HubWindow::startsWhenNoneExpected() {
    // Every program start goes through the system layer, which counts the requests.
    const long requested = sys::startRequests() - startRequestsAtSetUp_;
    // With no request there is nothing to wait for; otherwise the unexpected starts are awaited so
    // that they show in the result.
    if (requested == 0) return readStarts(record_);
    return startsAfterWaiting(static_cast<std::size_t>(requested));
}

bool HubWindow::withCopyMoveWindow(const std::function<void()>& act,
                                   const std::function<void(hub::CopyMoveWindow&)>& whenOpen) {
    bool opened = false;
    int turns = 0;
    // Posts itself again on each turn until the window is loaded and prepared, giving up after
    // 100000 turns. It holds the locals by reference, so act has to keep events running until the
    // polling is over.
    std::function<void()> poll = [&] {
        if (!hub::copyMoveWindow.isLoaded() || !hub::copyMoveWindow->prepared) {
            if (++turns < 100000) forms::testing::post(poll);
            return;
        }
        opened = true;
        whenOpen(*hub::copyMoveWindow);
    };
    // Posted before act, because act may not return while the window is open.
    forms::testing::post(poll);
    act();
    return opened;
}

} // namespace hub_test
