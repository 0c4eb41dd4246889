// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Faults met using the hub on a real tree, each a row judged by the files it leaves and the
// messages it shows: renames to names of dots or names the listing hides, links inside a copied
// folder, a shown folder that goes out of reach, and the messages of failed copies, which name
// the file concerned and the true reason.
#include "hub/copmov/copy_move_window.h"
#include "hub/fileops/prompt/prompt_dialog.h"
#include "hub/shell/hub_state.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"
#include "tests/hub/fileops/file_tree_fixture.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace ft = forms::testing;

namespace {

using hub_test::FileTree;

class HubFaults : public hub_test::FileTreeHub {
protected:
    void TearDown() override {
        for (const std::string& folder : shut_) setWritable(folder, true);
        FileTreeHub::TearDown();
    }

    // A folder nobody may write into, root included (an immutable folder where the test runs as
    // root, whom modes do not stop).
    bool makeUnwritable(const std::string& folder) {
        if (!setWritable(folder, false)) return false;
        shut_.push_back(folder);
        return true;
    }

    // Renames the selected file through the prompt dialog: the typed answer, "Keep same
    // extension" as given, OK.
    void rename(const std::string& file, const std::string& typed, bool keepExtension) {
        clickRow(file);
        window().renameitem();
        ASSERT_TRUE(hub::promptDialog.isLoaded());
        hub::promptDialog->Text2.Text(typed);
        hub::promptDialog->Check1.Value(keepExtension ? forms::vbChecked : forms::vbUnchecked);
        ok();
    }

private:
    static bool setWritable(const std::string& folder, bool writable) {
        if (::geteuid() != 0) {
            fs::permissions(folder, writable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_exec);
            return true;
        }
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = writable ? flags & ~FS_IMMUTABLE_FL : flags | FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    std::vector<std::string> shut_;
};

// One row: what is on disk first, what the user does, what changes on disk, the messages in
// their order (a part of each, answered with OK, or No for the error question).
struct Row {
    const char* what;
    std::function<void()> prepare;
    std::function<void()> act;
    std::function<void(FileTree&)> change;
    std::vector<std::string> messages;
};

const char* const kGoOn = "Would you like to continue?"; // the error question, answered No

TEST_F(HubFaults, EachFaultLeavesTheRightFilesAndNamesTheFileAndTheReason) {
    const auto renameRow = [this](const char* what, const char* typed, bool keep, const char* renamedTo,
                                  std::vector<std::string> messages) {
        return Row{what, [this] { writeFile(c("work/notes.txt"), "n"); writeFile(c("work/other.txt"), "o"); },
                   [=, this] { rename("notes.txt", typed, keep); },
                   [=](FileTree& tree) {
                       if (!*renamedTo) return;
                       tree[std::string("C/work/") + renamedTo] = tree["C/work/notes.txt"];
                       tree.erase("C/work/notes.txt");
                   },
                   messages};
    };
    const auto copyRow = [this](const char* what, std::function<void()> prepare, const char* item,
                                std::function<void(FileTree&)> change, std::vector<std::string> messages) {
        return Row{what, std::move(prepare),
                   [=, this] { clickRow(item); copyOrMove("E:\\", false); }, std::move(change), messages};
    };
    const std::vector<Row> rows = {
        // ---- a rename to dots, or to a name the listing hides, is refused naming the typed name
        renameRow("rename to .. keeping the extension", "..", true, "", {"Bad file name or number: .."}),
        renameRow("rename to . keeping the extension", ".", true, "", {"Bad file name or number: ."}),
        renameRow("rename to ... without the extension", "...", false, "", {"Bad file name or number: ..."}),
        renameRow("rename to a hidden name", ".notes", true, "", {"Bad file name or number: .notes"}),
        renameRow("rename to a name with a separator", "a\\b", true, "", {"Bad file name or number: a\\b"}),
        renameRow("rename onto another file", "other", true, "", {"File already exists: other.txt"}),
        renameRow("rename to a name with dots inside", "v1..2", true, "v1..2.txt", {}),
        // ---- links inside a copied folder go as links
        copyRow("a link that leads nowhere and a loop inside a copied folder",
                [this] {
                    writeFile(c("work/links/target/t.txt"), "t");
                    fs::create_symlink("../links", c("work/links/target/loopup"));
                    fs::create_symlink("..", c("work/links/loop"));
                },
                "links",
                [](FileTree& tree) {
                    for (const char* rel : {"links", "links/target", "links/target/t.txt", "links/target/loopup", "links/loop"})
                        tree[std::string("E/") + rel] = tree[std::string("C/work/") + rel];
                },
                {}),
        // ---- a failed copy names the file it failed on and why
        copyRow("a folder in the way of a file",
                [this] { writeFile(c("work/a.txt"), "a"); fs::create_directories(e("a.txt")); },
                "a.txt", [](FileTree&) {}, {"A folder of this name is in the way: E:\\a.txt", kGoOn}),
        copyRow("a file in the way of a folder",
                [this] { writeFile(c("work/sub/f.txt"), "f"); writeFile(e("sub"), "in the way"); },
                "sub", [](FileTree&) {}, {"A file of this name is in the way: E:\\sub", kGoOn}),
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(c("work"));
        fs::remove_all(scratch + "/e");
        fs::create_directories(c("work"));
        fs::create_directories(scratch + "/e");
        row.prepare();
        window().dirBoxGo("C:\\work");
        FileTree expected = snapshot();
        row.change(expected);
        for (const std::string& message : row.messages)
            dialogs.expectMessage(message, message == kGoOn ? forms::vbNo : forms::vbOK);
        row.act();
        EXPECT_EQ(snapshot(), expected);
        EXPECT_TRUE(dialogs.allAnswered());
        // Whatever the hub made, it lists.
        window().dirBoxGo("C:\\work");
        for (const auto& [path, what] : snapshot())
            if (path.rfind("C/work/", 0) == 0 && path.find('/', 7) == std::string::npos) {
                const std::string name = path.substr(7);
                const std::vector<std::string> shown = listingNames(window());
                EXPECT_TRUE(std::find(shown.begin(), shown.end(), what == "folder" ? "\\" + name : name) != shown.end())
                    << name << " is not listed";
            }
    }
}

// A destination that cannot be written to: the message names the destination file and why,
// never the source (which is there) or a missing path.
TEST_F(HubFaults, ACopyIntoAFolderThatCannotBeWrittenNamesTheDestination) {
    writeFile(c("work/a.txt"), "a");
    fs::create_directories(e("ro"));
    if (!makeUnwritable(e("ro"))) GTEST_SKIP() << "the file system cannot shut a folder";
    window().dirBoxGo("C:\\work");
    clickRow("a.txt");
    const FileTree before = snapshot();
    dialogs.expectMessage("Permission denied: E:\\ro\\a.txt").expectMessage(kGoOn, forms::vbNo);
    copyOrMove("E:\\ro", false);
    EXPECT_EQ(snapshot(), before);
}

// A shown folder that goes out of reach, gone or unreadable, says so and the window shows its
// nearest parent that can be read.
TEST_F(HubFaults, AShownFolderOutOfReachSaysSoAndShowsItsParent) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> takeAway;
        const char* message;
    };
    const Case cases[] = {
        {"deleted", [](const std::string& folder) { fs::remove_all(folder); }, "is no longer there"},
        {"made unreadable", [](const std::string& folder) { fs::permissions(folder, fs::perms::none); }, "can no longer be read (Access denied)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        writeFile(c("work/shown/inside.txt"), "i");
        writeFile(c("work/beside.txt"), "b");
        window().dirBoxGo("C:\\work\\shown");
        ASSERT_EQ(listingNames(window()), std::vector<std::string>{"inside.txt"});
        k.takeAway(c("work/shown"));
        dialogs.expectMessage(k.message);
        const int autoSearch = hub::state().autoSearch;
        hub::state().autoSearch = 1;
        asOrdinaryUser([&] { window().timer1_Timer(); }, c("work"));
        hub::state().autoSearch = autoSearch;
        EXPECT_NE(dialogs.lastMessage().prompt.find("C:\\work\\shown"), std::string::npos);
        EXPECT_NE(dialogs.lastMessage().prompt.find("Now showing C:\\work."), std::string::npos)
            << dialogs.lastMessage().prompt;
        EXPECT_EQ(window().dirOpenSave.Path(), "C:\\work");
        EXPECT_EQ(window().Text2.Text(), "C:\\work");
        const std::vector<std::string> shownAfter =
            fs::exists(c("work/shown")) ? std::vector<std::string>{"\\shown", "beside.txt"} : std::vector<std::string>{"beside.txt"};
        EXPECT_EQ(listingNames(window()), shownAfter);
        if (fs::exists(c("work/shown"))) fs::permissions(c("work/shown"), fs::perms::owner_all);
        fs::remove_all(c("work"));
    }
}

} // namespace
