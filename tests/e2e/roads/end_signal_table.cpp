/*
 * Ends a program once by its Exit and then by SIGTERM at several moments, and compares the files
 * each end left. run() drives this: it copies C: and the home folder aside, takes the trees after
 * Exit as the reference, and puts the copies back before each signalled run. treeOf() turns a
 * folder into a map and differences() compares two such maps. temp_ names the folder made by the
 * latest freshTemp(), so it must be examined before the next run starts.
 */
#include "tests/e2e/roads/end_signal_table.h"

#include "tests/e2e/harness/processes.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/wait.h>
#include <thread>

namespace end_signal {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A file that cannot be opened reads as empty.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

Tree treeOf(const std::string& root) {
    Tree tree;
    std::error_code ec;
    // The error_code forms do not throw: a root that is not there gives an empty tree.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // Keys are relative to the root, so they match the paths in a row's timed and optional
        // sets.
        const std::string relative = it->path().lexically_relative(root).string();
        // Links are asked about first because is_directory() follows them, and a link to a folder
        // would be recorded as a folder.
        if (it->is_symlink(ec))
            tree[relative] = "-> " + fs::read_symlink(it->path(), ec).string();
        else if (it->is_directory(ec))
            tree[relative] = "<folder>";
        else
            tree[relative] = bytesOf(it->path().string());
    }
    return tree;
}

unsigned tableSeed() {
    const char* given = std::getenv("SIGTERM_TABLE_SEED");
    // Unset or empty gives 113; text that does not start with a number gives 0.
    return given && *given ? unsigned(std::strtoul(given, nullptr, 10)) : 113u;
}

std::vector<std::chrono::milliseconds> momentsFor(const std::string& row, int count, int most) {
    // The row's name is mixed in so that rows sharing a seed draw their own moments, whatever
    // order the tests run in.
    std::seed_seq seeds{tableSeed(), unsigned(std::hash<std::string>{}(row))};
    std::mt19937 draw(seeds);
    // Both ends can be drawn. The moments are neither sorted nor kept distinct.
    std::uniform_int_distribution<int> within(0, most);
    std::vector<std::chrono::milliseconds> moments;
    for (int i = 0; i < count; ++i) moments.emplace_back(within(draw));
    return moments;
}

namespace {

// What differs between the tree an Exit left and the one a signal left, one line a path.
std::string differences(const Tree& exited, const Tree& signalled, const std::set<std::string>& timed,
                        const std::set<std::string>& optional) {
    std::string text;
    // A timed path may differ in bytes but must exist on both sides; an optional one may be absent
    // from either but must match when in both. A path in both sets, as media.ini is while a song
    // opens, passes in every case.
    for (const auto& [path, what] : signalled) {
        const auto there = exited.find(path);
        if (there == exited.end()) {
            if (!optional.count(path)) text += "  left only by the signal: " + path + "\n";
        } else if (there->second != what && !timed.count(path))
            text += "  written otherwise: " + path + "\n";
    }
    // The first pass walks only what the signal left, so files that Exit alone left need this
    // second one.
    for (const auto& [path, what] : exited)
        if (!signalled.count(path) && !optional.count(path))
            text += "  missing after the signal: " + path + "\n";
    return text;
}

void copyTree(const std::string& from, const std::string& to) {
    std::error_code ec;
    // Emptied first, or files added by the previous run would survive the copy.
    fs::remove_all(to, ec);
    // fs::copy creates only the last folder of the path, so the folders above it must exist.
    fs::create_directories(fs::path(to).parent_path(), ec);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
}

} // namespace

void EndSignalRoad::keepState() {
    copyTree(driveC, scratch + "/kept/c");
    copyTree(home, scratch + "/kept/home");
}

void EndSignalRoad::restoreState() {
    copyTree(scratch + "/kept/c", driveC);
    copyTree(scratch + "/kept/home", home);
}

Environment EndSignalRoad::freshTemp() {
    // The counter gives each run its own folder: tmp-1 for Exit, tmp-2 for the first signal.
    // Leftovers cannot be blamed on a later run.
    temp_ = scratch + "/tmp-" + std::to_string(++runs_);
    fs::create_directories(temp_);
    // The toolkit's runtime folder is the session's, not the program's: it is given apart.
    const std::string runtime = scratch + "/runtime";
    fs::create_directories(runtime);
    // The XDG specification asks for a runtime folder that only its owner can enter.
    fs::permissions(runtime, fs::perms::owner_all);
    return {{"TMPDIR", temp_}, {"XDG_RUNTIME_DIR", runtime}};
}

bool EndSignalRoad::catchesEndSignal(pid_t pid) {
    return e2e::waitUntil([&] {
        const std::string status = readFile("/proc/" + std::to_string(pid) + "/status");
        const auto at = status.find("SigCgt:");
        // SigCgt is a hexadecimal mask in which signal n has bit n - 1. SIGTERM is 15, so a mask
        // of 4000 shifted right by 14 gives 1.
        return at != std::string::npos &&
               (std::stoull(status.substr(at + 7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    });
}

bool EndSignalRoad::endBySignal(pid_t pid) {
    const auto sent = Clock::now();
    if (::kill(pid, SIGTERM) != 0) {
        ADD_FAILURE() << "the program was gone before the signal";
        return false;
    }
    const std::optional<int> code = waitExit(pid, std::chrono::milliseconds(2000));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
    EXPECT_TRUE(code.has_value()) << "still running two seconds after SIGTERM; " << shot("still-running");
    // A wrong code is recorded as a failure but still returns true, so run() goes on to compare
    // the files.
    if (code) {
        EXPECT_EQ(*code, 0) << "ended after " << took.count() << " ms with code " << *code << ":\n"
                            << outputOf(pid);
    }
    return code.has_value();
}

bool EndSignalRoad::boxUp(pid_t pid) {
    return e2e::waitUntil([&] {
        // Windows one pixel wide are not counted as boxes.
        for (const e2e::Window& w : desktop.windowsOf(pid))
            if (desktop.isDialog(w) && w.width > 1) return true;
        return false;
    });
}

void EndSignalRoad::run(const Row& row) {
    keepState();
    const auto clearOutside = [&] {
        for (const std::string& folder : row.outside) {
            std::error_code ec;
            fs::remove_all(folder, ec);
            fs::create_directories(folder, ec);
        }
    };
    clearOutside();
    pid_t pid = row.reach(freshTemp());
    // reach returns only a pid, so its failures are learned from the test's own state.
    ASSERT_FALSE(HasFailure()) << row.name << ": the state was not reached";
    row.exit(pid);
    ASSERT_EQ(waitExit(pid), 0) << row.name << ": Exit did not end the program; " << shot("exit");
    // Read after the program has ended, when its last writes are done, and before restoreState()
    // wipes them.
    const Tree exitedC = treeOf(driveC), exitedHome = treeOf(home);
    std::string exitTemp;
    for (const auto& [path, what] : treeOf(temp_)) exitTemp += " " + path;
    EXPECT_TRUE(exitTemp.empty()) << row.name << ": Exit left in its temporary folder:" << exitTemp;
    // A faulty Exit is no reference to hold the signal against.
    if (HasFailure()) return;
    for (const std::chrono::milliseconds moment : momentsFor(row.name, row.moments, row.mostMs)) {
        SCOPED_TRACE(row.name + ", SIGTERM " + std::to_string(moment.count()) +
                     " ms into the state (SIGTERM_TABLE_SEED=" + std::to_string(tableSeed()) + ")");
        restoreState();
        clearOutside();
        pid = row.reach(freshTemp());
        ASSERT_FALSE(HasFailure()) << "the state was not reached";
        // The moment is counted from here; a signal sent before the handler is in place would end
        // the program by default.
        ASSERT_TRUE(catchesEndSignal(pid)) << "the program never took SIGTERM as its own:\n"
                                           << readFile("/proc/" + std::to_string(pid) + "/status");
        std::this_thread::sleep_for(moment);
        // What an end by the signal left is looked at whether or not it ended by itself.
        if (!endBySignal(pid)) return;
        const std::string onC = differences(exitedC, treeOf(driveC), row.timed, row.optional);
        EXPECT_TRUE(onC.empty()) << "on C: the signal left otherwise than Exit:\n" << onC;
        const std::string atHome = differences(exitedHome, treeOf(home), row.timed, row.optional);
        EXPECT_TRUE(atHome.empty()) << "in the home folder the signal left otherwise than Exit:\n" << atHome;
        Tree leftInTemp = treeOf(temp_);
        std::string names;
        for (const auto& [path, what] : leftInTemp) names += " " + path;
        EXPECT_TRUE(leftInTemp.empty()) << "left in its temporary folder:" << names;
        if (row.check) row.check();
        // A failure stays set for the whole test, so another round would wrongly report that its
        // state was not reached.
        if (HasFailure()) return;
    }
}

void EndSignalRoad::makeZip(const std::string& host,
                            const std::vector<std::pair<std::string, std::string>>& files) {
    // A new folder for each archive keeps one call's files apart from another's.
    const std::string dir = scratch + "/zip-" + std::to_string(++zips_);
    std::string names;
    for (const auto& [name, bytes] : files) {
        writeFile(dir + "/" + name, bytes);
        names += " '" + name + "'";
    }
    fs::create_directories(fs::path(host).parent_path());
    // Running zip inside the folder stores the names as given, without the host path; -0 stores
    // the bytes uncompressed.
    const std::string command = "cd '" + dir + "' && zip -q -0 '" + host + "'" + names;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

} // namespace end_signal
