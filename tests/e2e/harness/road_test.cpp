/*
 * Runs a test's programs on an X display made for that test and gathers their windows, logs and
 * exit codes. SetUp must have made the display before anything is started, since startIn passes
 * its name to the child. Each started pid is kept in started_ with its log, which outputOf reads
 * back and TearDown uses to end the programs before the display goes. The window lookups record a
 * failure and return an empty Window when nothing came, so the test body carries on.
 */
#include "tests/e2e/harness/road_test.h"

#include "tests/e2e/harness/processes.h"

#include "platform/system/drives.h"
#include "platform/system/home_links.h"
#include "platform/system/home_skins.h"
#include "platform/system/suite_programs.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace e2e {
namespace {

// The folder that keeps each test's output: $E2E_OUTPUT_DIR, or e2e-output in the folder the
// test program runs in (its build folder under ctest).
std::string outputFolderFor(const ::testing::TestInfo& test) {
    // A variable set to nothing counts as unset.
    const char* base = std::getenv("E2E_OUTPUT_DIR");
    const fs::path root = base && *base ? fs::path(base) : fs::current_path() / "e2e-output";
    // Suite Menu, test Opens, gives the folder Menu.Opens under the root.
    return (root / (std::string(test.test_suite_name()) + "." + test.name())).string();
}

} // namespace

void RoadTest::SetUp() {
    output = outputFolderFor(*::testing::UnitTest::GetInstance()->current_test_info());
    std::error_code ec;
    // Programs append to their logs, so what an earlier run left has to go first.
    fs::remove_all(output, ec);
    fs::create_directories(output);
    SuiteTest::SetUp();
    homeHost = sys::toHostPath(sys::suiteHomeDir());
    const sys::HomeLinksResult links = sys::installHomeLinks(suite_test::builtProgramDir());
    // A failed assertion leaves SetUp here with display_ still null, and TearDown runs all the
    // same, hence its check of display_.
    ASSERT_TRUE(links.ok) << "the home links could not be made in " << homeHost;
    (void)sys::installHomeSkins(suite_test::builtProgramDir() + "/skins");
    display_ = std::make_unique<XDisplay>(windowManager_, output, screen_);
    ASSERT_TRUE(display_->ok()) << display_->error();
    desktop = Desktop(display_->connection());
}

void RoadTest::TearDown() {
    const bool failed = HasFailure();
    // Taken before the programs are ended, so that their windows are still in the picture.
    if (failed && display_ && display_->ok()) shot("failure");
    // Last started, first ended; endProcess passes over a child that waitExit has already reaped.
    for (auto it = started_.rbegin(); it != started_.rend(); ++it) endProcess(it->first);
    started_.clear();
    display_.reset();
    SuiteTest::TearDown();
    const char* keep = std::getenv("E2E_KEEP_OUTPUT");
    if (failed || (keep && *keep)) {
        std::cout << "Road output kept in " << output << "\n";
    } else {
        std::error_code ec;
        fs::remove_all(output, ec);
    }
}

pid_t RoadTest::start(const std::string& program, const std::vector<std::string>& arguments,
                      const std::map<std::string, std::optional<std::string>>& env) {
    // The bare name is compared: one of these given by its full path starts in driveC.
    const bool fromHome = program == "quellion" || program == "hexaro" || program == "melvox";
    return startIn(fromHome ? homeHost : driveC, program, arguments, env);
}

pid_t RoadTest::startIn(const std::string& folder, const std::string& program,
                        const std::vector<std::string>& arguments,
                        const std::map<std::string, std::optional<std::string>>& env) {
    StartRequest request;
    request.program = program.front() == '/' ? program : suite_test::builtProgramDir() + "/" + program;
    request.arguments = arguments;
    request.workingDir = folder;
    // A nullopt entry takes the variable out of the child's environment even if the test itself
    // inherited it.
    request.env = {{"DISPLAY", display_->name()},
                   {"QT_QPA_PLATFORM", "xcb"},
                   {"TORVANE_FORMS_SNAPSHOT", std::nullopt},
                   {"TORVANE_FORMS_SCREENSHOT", std::nullopt}};
    // The caller's entries come last, so they can replace or remove the ones above.
    for (const auto& [name, value] : env) request.env[name] = value;
    // The count keeps logs apart when a program is started twice: hexaro started first and second
    // writes hexaro-1.log and hexaro-2.log.
    request.outputFile = output + "/" + fs::path(program).filename().string() + "-" +
                         std::to_string(started_.size() + 1) + ".log";
    const pid_t pid = startProcess(request);
    // A positive pid only means that the fork worked; a program that could not be executed shows
    // up later as exit code 127.
    if (pid > 0) started_.emplace_back(pid, request.outputFile);
    return pid;
}

std::string RoadTest::outputOf(pid_t pid) const {
    for (const auto& [p, log] : started_)
        if (p == pid) return readFile(log);
    return "";
}

std::optional<int> RoadTest::waitExit(pid_t pid, std::chrono::milliseconds deadline) {
    int code = -1;
    // The code is filled in by the check that finds the process ended; death by a signal gives 128
    // plus its number, so SIGTERM (15) gives 143.
    if (!waitUntil([&] { return !stillRunning(pid, &code); }, deadline)) return std::nullopt;
    return code;
}

Window RoadTest::window(pid_t pid, const std::string& title) {
    const std::optional<Window> w = desktop.waitWindow(pid, title);
    if (!w) {
        std::string shown;
        for (const Window& other : desktop.windowsOf(pid)) shown += " \"" + other.title + "\"";
        ADD_FAILURE() << "no window \"" << title << "\" came; the program shows:" << shown;
        return {};
    }
    return *w;
}

Window RoadTest::window(pid_t pid, const Desktop::WindowPick& pick, const std::string& what) {
    const std::optional<Window> w = desktop.waitWindow(pid, pick);
    if (!w) {
        std::string shown;
        for (const Window& other : desktop.windowsOf(pid))
            shown += " \"" + other.title + "\" " + std::to_string(other.width) + "x" +
                     std::to_string(other.height);
        ADD_FAILURE() << "no " << what << " came to rest; the program shows:" << shown;
        return {};
    }
    return *w;
}

Window RoadTest::placed(const Window& w) {
    // A window gone reads as nothing, which holds as well as a place does.
    const auto place = [&]() -> std::optional<std::array<int, 4>> {
        const std::optional<Window> now = desktop.refresh(w);
        if (!now) return std::nullopt;
        return std::array{now->x, now->y, now->width, now->height};
    };
    // The window's place must hold still for kPlacing; if it has gone meanwhile, the caller gets
    // back `w` as it was.
    if (!waitUntilSteady(place, kPlacing)) ADD_FAILURE() << "the window \"" << w.title << "\" kept moving";
    return desktop.refresh(w).value_or(w);
}

bool RoadTest::answer(pid_t pid, const std::string& title, const std::string& chord) {
    std::optional<Window> box;
    waitUntil([&] {
        // There is no break: windows come bottom to top, so the topmost matching dialog wins.
        for (const Window& w : desktop.windowsOf(pid))
            if (w.title.find(title) != std::string::npos && desktop.isDialog(w) && w.width > 1) box = w;
        return box.has_value();
    });
    if (!box) return false;
    giveKeyboard(*box);
    desktop.pressKey(chord);
    return true;
}

void RoadTest::giveKeyboard(const Window& w) {
    // The pointer is only moved into the client area, without a click, so no control there is
    // pressed.
    desktop.moveTo(w, 2, 2);
    if (windowManager_)
        waitUntil([&] { return desktop.activeWindow() == w.id; }, std::chrono::milliseconds(5000));
}

std::string RoadTest::shot(const std::string& name) {
    const std::string path = output + "/" + name + ".png";
    if (!desktop.grabPng(path)) ADD_FAILURE() << "the screen could not be saved to " << path;
    return path;
}

} // namespace e2e
