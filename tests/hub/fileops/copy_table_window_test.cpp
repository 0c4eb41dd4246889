// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Every kind of entry a folder can hold, copied and moved through the hub's window onto the same
// file system and onto another: each entry arrives exact, or stays whole where it was and is
// named in a message with its true reason; the files the window counts are the files the job
// does. Each cell is a test of its own, so a parallel run spreads the cells over the cores.
//
// The entry stands in C:\work (selected with the folder beside it, where the listing shows it)
// and inside the selected folder C:\work\box, beside an ordinary file.
//
// "Unreadable" holds for root too: while the job runs the test gives up root's power to read and
// search past permission bits (this thread's effective capabilities), so the mode bits stop the
// hub as they stop an ordinary user.
#include "hub/copmov/copy_move_window.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/pending_windows.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"
#include "tests/hub/fileops/file_tree_fixture.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace ft = forms::testing;

namespace {

// ---- The kinds of entry

constexpr int kDeepSteps = 22; // folders of 200 bytes each: past the system's 4,096-byte limit
const std::string kDeepName(200, 'd');

struct Kind {
    const char* name;
    std::function<bool(const std::string& host, const std::string& outside)> make; // false: cannot be made here
    int files;          // files the job counts for one such entry
    bool mustArrive;    // it must arrive exact; else it may instead be named
    const char* reason; // the reason a message gives when it is named
};

bool write(const std::string& host, const std::string& bytes) {
    std::FILE* f = std::fopen(host.c_str(), "wb");
    if (!f) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    return std::fclose(f) == 0;
}

// A chain of folders whose path runs past the limit, a file at its bottom: made step by step.
bool makeDeep(const std::string& host) {
    if (::mkdir(host.c_str(), 0755) != 0) return false;
    int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < kDeepSteps && fd >= 0; ++i) {
        (void)::mkdirat(fd, kDeepName.c_str(), 0755);
        const int inner = ::openat(fd, kDeepName.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = inner;
    }
    if (fd < 0) return false;
    const int file = ::openat(fd, "bottom.txt", O_CREAT | O_WRONLY, 0644);
    const bool done = file >= 0 && ::write(file, "bottom", 6) == 6;
    if (file >= 0) ::close(file);
    ::close(fd);
    return done;
}

// The steps of a deep chain below `host` that still stand, and whether its file is at the bottom.
std::pair<int, bool> deepState(const std::string& host) {
    int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY);
    int steps = 0;
    while (fd >= 0) {
        const int inner = ::openat(fd, kDeepName.c_str(), O_RDONLY | O_DIRECTORY);
        if (inner < 0) break;
        ::close(fd);
        fd = inner;
        ++steps;
    }
    struct stat st {};
    const bool bottom = fd >= 0 && ::fstatat(fd, "bottom.txt", &st, 0) == 0 && st.st_size == 6;
    if (fd >= 0) ::close(fd);
    return {steps, bottom};
}

// Removes a tree that may run past the limit, step by step from the top.
void removeDeep(int parent, const char* name) {
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) {
        (void)::unlinkat(parent, name, 0);
        return;
    }
    (void)::fchmod(fd, 0755);
    if (DIR* dir = ::fdopendir(::dup(fd))) {
        std::vector<std::string> names;
        while (const dirent* e = ::readdir(dir))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        ::closedir(dir);
        for (const std::string& n : names) removeDeep(fd, n.c_str());
    }
    ::close(fd);
    (void)::unlinkat(parent, name, AT_REMOVEDIR);
}

const Kind kKinds[] = {
    {"file", [](const std::string& h, const std::string&) { return write(h, "file bytes"); }, 1, true, ""},
    {"folder", [](const std::string& h, const std::string&) { return fs::create_directories(h) && write(h + "/in.txt", "inside"); }, 1, true, ""},
    {"link to a file", [](const std::string& h, const std::string& o) { return ::symlink((o + "/t.txt").c_str(), h.c_str()) == 0; }, 1, true, ""},
    {"link to a folder", [](const std::string& h, const std::string& o) { return ::symlink((o + "/dir").c_str(), h.c_str()) == 0; }, 1, true, ""},
    {"dangling link", [](const std::string& h, const std::string&) { return ::symlink("nowhere at all", h.c_str()) == 0; }, 1, true, ""},
    {"loop", [](const std::string& h, const std::string&) { return ::symlink("entry", h.c_str()) == 0; }, 1, true, ""},
    {"pipe", [](const std::string& h, const std::string&) { return ::mkfifo(h.c_str(), 0644) == 0; }, 0, false, "a pipe"},
    {"socket", [](const std::string& h, const std::string&) { return ::mknod(h.c_str(), S_IFSOCK | 0644, 0) == 0; }, 0, false, "a socket"},
    {"device", [](const std::string& h, const std::string&) { return ::mknod(h.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0; }, 0, false, "a device"},
    {"unreadable file", [](const std::string& h, const std::string&) { return write(h, "secret") && ::chmod(h.c_str(), 0) == 0; }, 1, false, "cannot be read"},
    {"unreadable folder", [](const std::string& h, const std::string&) { return fs::create_directories(h) && write(h + "/in.txt", "inside") && ::chmod(h.c_str(), 0) == 0; }, 0, false, "cannot be read"},
    {"path past the limit", [](const std::string& h, const std::string&) { return makeDeep(h); }, 0, false, "longer than the system allows"},
};

bool isDeep(const Kind& kind) { return std::string(kind.name) == "path past the limit"; }

// What an entry is, links not followed, a folder with all it holds: what must arrive.
std::string describe(const std::string& host) {
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0) return "missing";
    const std::string mode = " mode " + std::to_string(st.st_mode & 07777);
    if (S_ISLNK(st.st_mode)) return "link " + fs::read_symlink(host).string();
    if (S_ISREG(st.st_mode)) {
        (void)::chmod(host.c_str(), st.st_mode | S_IRUSR); // root reads it anyway; the mode is kept in the text
        std::ifstream in(host, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string text = "file " + hub_test::hashOf(bytes) + mode;
        (void)::chmod(host.c_str(), st.st_mode & 07777);
        return text;
    }
    if (S_ISDIR(st.st_mode)) {
        // Opened to its owner while it is read (root reads it anyway; the mode is kept in the text).
        (void)::chmod(host.c_str(), st.st_mode | S_IRUSR | S_IXUSR);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(host)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string text = "folder" + mode + " {";
        for (const std::string& n : names) text += n + ": " + describe(host + "/" + n) + "; ";
        (void)::chmod(host.c_str(), st.st_mode & 07777);
        return text + "}";
    }
    return "special " + std::to_string(st.st_mode & S_IFMT);
}

// ---- Root's power to read past permission bits, given up and taken back (this thread only)

bool readOverride(bool on) {
    if (::geteuid() != 0) return true; // the bits stop an ordinary user anyway
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        const unsigned bit = 1u << (cap % 32);
        data[cap / 32].effective = on ? data[cap / 32].effective | bit : data[cap / 32].effective & ~bit;
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Answers every message as the user who wants the rest done: Yes to going on after a failure,
// OK to everything else; keeps each text.
class AnsweringDialogs : public forms::DialogService {
public:
    std::vector<std::string> texts;
    int messageBox(const forms::MessageRequest& r) override {
        texts.push_back(r.prompt);
        return r.prompt.find("Would you like to continue?") != std::string::npos ? forms::vbYes : forms::vbOK;
    }
    std::optional<std::string> inputBox(const forms::InputRequest&) override { return std::nullopt; }
    std::optional<forms::Colour> chooseColour(forms::Colour) override { return std::nullopt; }
    forms::Menu* popupMenu(forms::Menu&, int, int) override { return nullptr; }
};

// ---- The cells

using Cell = std::tuple<int, bool, bool>; // kind, move, onto another file system

class CopyTable : public hub_test::FileTreeHub, public ::testing::WithParamInterface<Cell> {
protected:
    void SetUp() override {
        FileTreeHub::SetUp();
        if (std::get<2>(GetParam())) {
            // Another file system: a small memory file system of the test's own as drive E:.
            if (::mount("tmpfs", e("").c_str(), "tmpfs", 0, "size=64m") != 0)
                GTEST_SKIP() << "no other file system can be mounted here (" << std::strerror(errno)
                             << "): the cell needs root's right to mount one";
            mounted_ = true;
        }
    }
    void TearDown() override {
        (void)readOverride(true);
        for (const std::string& top : {c("work"), e("")}) {
            const int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
            if (fd < 0) continue;
            if (DIR* dir = ::fdopendir(::dup(fd))) {
                std::vector<std::string> names;
                while (const dirent* d = ::readdir(dir))
                    if (std::string(d->d_name) != "." && std::string(d->d_name) != "..") names.push_back(d->d_name);
                ::closedir(dir);
                for (const std::string& n : names) removeDeep(fd, n.c_str());
            }
            ::close(fd);
        }
        if (mounted_) (void)::umount2(e("").c_str(), MNT_DETACH);
        FileTreeHub::TearDown();
    }

    bool mounted_ = false;
};

TEST_P(CopyTable, EachEntryArrivesExactOrIsNamedWithItsReason) {
    const Kind& kind = kKinds[std::get<0>(GetParam())];
    const bool move = std::get<1>(GetParam());
    const std::string outside = scratch + "/outside";
    fs::create_directories(outside + "/dir");
    write(outside + "/t.txt", "target");
    fs::create_directories(c("work/box"));
    write(c("work/box/plain.txt"), "plain");
    if (!kind.make(c("work/entry"), outside) || !kind.make(c("work/box/entry"), outside))
        GTEST_SKIP() << "a " << kind.name << " cannot be made here: " << std::strerror(errno);

    // The entries as they stand, and the names the listing shows to select.
    window().dirBoxGo("C:\\work");
    const std::vector<std::string> shown = listingNames(window());
    const bool listed = std::count(shown.begin(), shown.end(), "entry") + std::count(shown.begin(), shown.end(), "\\entry") > 0;
    struct Instance {
        std::string source, destination, windowsPath;
        std::string before;
    };
    std::vector<Instance> instances = {{c("work/box/entry"), e("box/entry"), "C:\\work\\box\\entry", {}}};
    if (listed) instances.push_back({c("work/entry"), e("entry"), "C:\\work\\entry", {}});
    for (Instance& i : instances) i.before = isDeep(kind) ? "" : describe(i.source);
    const std::string plainBefore = describe(c("work/box/plain.txt"));
    clickRows(listed ? std::vector<std::string>{"entry", "box"} : std::vector<std::string>{"box"});

    // The job, as a user without root's powers runs it, every message answered to go on.
    AnsweringDialogs answers;
    forms::setDialogService(&answers);
    ASSERT_TRUE(readOverride(false));
    window().aload(hub::SelectionAction::CopyMove);
    hub::copyMoveShow({.caption = "..to the drive", .sourceFolder = sys::CurDir(), .destination = "E:\\", .modal = false});
    for (int n = 0; n < 10000 && !hub::copyMoveWindow->prepared; ++n) ft::settle();
    const bool prepared = hub::copyMoveWindow->prepared;
    const std::string total = prepared ? hub::copyMoveWindow->Label6[0].Caption() : "";
    if (prepared) {
        hub::copyMoveWindow->Check1.Value(forms::vbChecked);
        ft::click(move ? hub::copyMoveWindow->Command2 : hub::copyMoveWindow->Command1);
    }
    for (int n = 0; n < 10000 && hub::copyMoveWindow.isLoaded(); ++n) ft::settle();
    ASSERT_TRUE(readOverride(true));
    forms::setDialogService(&dialogs);
    ASSERT_TRUE(prepared);

    std::string told;
    for (const std::string& t : answers.texts) told += "\n  [" + t + "]";
    SCOPED_TRACE("messages:" + told);

    // The count shown is the files the job has: the ordinary file and each entry's own files.
    const int files = 1 + kind.files * int(instances.size());
    EXPECT_EQ(total, hub::filesTotalText(files));

    // The ordinary file beside the entry always arrives.
    EXPECT_EQ(describe(e("box/plain.txt")), plainBefore);
    EXPECT_EQ(describe(c("work/box/plain.txt")), move ? "missing" : plainBefore);

    for (const Instance& i : instances) {
        SCOPED_TRACE(i.windowsPath);
        // Named: one message holds the entry's path (its start, when the path is long) and the reason.
        const std::string shownPath = i.windowsPath.substr(0, 60);
        const bool named = std::any_of(answers.texts.begin(), answers.texts.end(), [&](const std::string& t) {
            return t.find(shownPath) != std::string::npos && *kind.reason && t.find(kind.reason) != std::string::npos;
        });
        if (isDeep(kind)) {
            // It cannot arrive: it stays whole, named, and no empty folder of its chain is left.
            EXPECT_EQ(deepState(i.source), std::make_pair(kDeepSteps, true));
            EXPECT_TRUE(named);
            EXPECT_EQ(deepState(i.destination).first, 0) << "folders of the chain were left at the destination";
            EXPECT_FALSE(fs::exists(i.destination)) << "nothing half-made is left at the destination";
            continue;
        }
        const bool arrived = describe(i.destination) == i.before;
        if (arrived) {
            EXPECT_EQ(describe(i.source), move ? "missing" : i.before) << "the source after the job";
            EXPECT_FALSE(named) << "an entry that arrived is named as left out";
            continue;
        }
        EXPECT_FALSE(kind.mustArrive) << "it did not arrive: " << describe(i.destination);
        EXPECT_EQ(describe(i.destination), "missing") << "nothing half-made is left at the destination";
        EXPECT_EQ(describe(i.source), i.before) << "what is not moved stays whole";
        EXPECT_TRUE(named) << "it is named with its reason (" << kind.reason << ")";
    }
}

std::string cellName(const ::testing::TestParamInfo<Cell>& info) {
    std::string name = kKinds[std::get<0>(info.param)].name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name + (std::get<1>(info.param) ? "_move" : "_copy") + (std::get<2>(info.param) ? "_another_fs" : "_same_fs");
}

INSTANTIATE_TEST_SUITE_P(Kinds, CopyTable,
                         ::testing::Combine(::testing::Range(0, int(std::size(kKinds))), ::testing::Bool(), ::testing::Bool()),
                         cellName);

} // namespace
