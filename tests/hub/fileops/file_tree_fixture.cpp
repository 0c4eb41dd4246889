/*
 * Gives tests a hub working on real folders, drives its windows through their controls, and turns
 * the folders into a map that can be compared before and after. SetUp leaves the window showing
 * C:\work, and clickRows looks for its names in whatever folder is then listed. copyOrMove acts on
 * the selection clickRows made, so it comes second.
 */
#include "tests/hub/fileops/file_tree_fixture.h"

#include "hub/copmov/copy_move_window.h"
#include "hub/fileops/prompt/prompt_dialog.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/pending_windows.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
namespace ft = forms::testing;

namespace hub_test {

std::string hashOf(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    // The unsigned type keeps bytes above 127 from being sign-extended into the upper bits of the
    // hash.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    // With the length in front, contents of different sizes differ even if their hashes collide.
    return std::to_string(bytes.size()) + ":" + std::to_string(h);
}

void FileTreeHub::SetUp() {
    HubWindow::SetUp();
    useOwnTempFolder();
    fs::create_directories(scratch + "/e");
    setenv("TORVANE_DRIVES", ("E=" + scratch + "/e").c_str(), 1);
    sys::reloadDrives();
    hub::state().settings.useRecycle = 0;
    fs::create_directories(c("work"));
    window().vuefmt(3);
    window().dirBoxGo("C:\\work");
}

// A copyOrMove that fails its assertion returns with its window still loaded, so the window goes
// before the drive it may refer to.
void FileTreeHub::TearDown() {
    (void)hub::copyMoveWindow.unload();
    unsetenv("TORVANE_DRIVES");
    sys::reloadDrives();
    HubWindow::TearDown();
}

FileTree FileTreeHub::snapshot() const {
    FileTree tree;
    const auto add = [&](const std::string& root, const std::string& label) {
        std::error_code ec;
        // A root that does not exist sets ec and adds no entries, so a test need not create every
        // folder.
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            const std::string rel = label + it->path().lexically_relative(root).generic_string();
            // The hub's own files (settings, recent lists) change as it runs.
            if (rel.rfind("C/Program Files/Torvane 2009/system", 0) == 0 || rel.rfind("C/WINDOWS", 0) == 0 ||
                rel.rfind("C/users", 0) == 0)
                continue;
            // The status is that of the link itself, so a dangling link is recorded by its target
            // and a link to a folder is not taken for a folder.
            const fs::file_status st = it->symlink_status();
            if (fs::is_symlink(st))
                tree[rel] = "link " + fs::read_symlink(it->path()).string();
            else if (fs::is_directory(st))
                tree[rel] = "folder";
            else
                tree[rel] = "file " + hashOf(readFile(it->path().string()));
        }
    };
    add(driveC, "C/");
    add(scratch + "/e", "E/");
    add(scratch + "/outside", "outside/");
    return tree;
}

void FileTreeHub::clickRows(const std::vector<std::string>& hostNames) {
    hub::MainWindow& f = window();
    f.refreshlist();
    int found = 0;
    for (int n = 1; n <= f.listingCount(); ++n) {
        const std::string name = f.listingName(n);
        // Folder rows start with a backslash, so "\shown" is compared as "shown".
        const std::string host = sys::hostNameOfText(name[0] == '\\' ? name.substr(1) : name);
        const bool hit = std::find(hostNames.begin(), hostNames.end(), host) != hostNames.end();
        // Rows that do not match are deselected, which clears any earlier selection.
        f.listingSelect(n, hit);
        found += hit ? 1 : 0;
    }
    ASSERT_EQ(found, int(hostNames.size())) << "not every name is listed";
    f.ListView1_ItemClick();
}

void FileTreeHub::copyOrMove(const std::string& destination, bool move) {
    window().aload(hub::SelectionAction::CopyMove);
    hub::copyMoveShow({.caption = "..to the drive",
                       .sourceFolder = sys::CurDir(),
                       .destination = destination,
                       .modal = false});
    // The window is not modal, so events are pumped here, with a limit that turns a stuck job into
    // a failure instead of a hang.
    for (int i = 0; i < 10000 && !hub::copyMoveWindow->prepared; ++i) ft::settle();
    ASSERT_TRUE(hub::copyMoveWindow->prepared);
    hub::copyMoveWindow->Check1.Value(forms::vbChecked); // no wait before each file
    ft::click(move ? hub::copyMoveWindow->Command2 : hub::copyMoveWindow->Command1);
    for (int i = 0; i < 10000 && hub::copyMoveWindow.isLoaded(); ++i) ft::settle();
}

void FileTreeHub::ok() {
    ft::click(hub::promptDialog->Command43);
    ft::settle();
}

} // namespace hub_test
