// The save rule over every kind of file a save may meet: a save changes the file's contents and
// nothing else about it (its kind, its symbolic and hard links, owner, group, mode, access list
// and attributes), or it is refused with the old file as it was. Cells are drawn at random (with
// a seed, SAVE_TABLE_SEED to give another) over the suite's writers, for each file kind, as root
// and as a normal user, for a plain save, a run killed at a random step, a full disk and two
// savers at once. What a save leaves is judged by `lstat` and by the `getfacl` and `getfattr`
// commands before and after; the contents must be the old or the new, whole, once the next run
// has cleared up.
#include "common/list_file.h"
#include "hub/fileops/engine_files.h"
#include "platform/codec/byte_stream.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"
#include "platform/system/profile_strings.h"
#include "platform/system/save_records.h"
#include "tests/support/suite_test.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <map>
#include <random>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The normal user a cell saves as, and the other user whose file or access it meets.
constexpr uid_t kUser = 54321, kOther = 54322;

// A writer saves `payload` into the file at the host path, as a program's save does.
struct Writer {
    const char* name;
    sys::Replacing kind;
    std::function<bool(const std::string& hostPath, const std::string& payload)> save;
};

std::string asWindows(const std::string& host) { return sys::toWindowsPath(host); }

// The source file holding a payload, for the copies: made before the saving process starts (no
// limit of its own cuts it short), on another file system than the cells where there is one, so
// that the copy writes its bytes as a copy between disks does and a full disk or a file size limit
// stops it.
std::string sourceOf(const std::string& payload) {
    static const pid_t table = ::getpid();
    const std::string folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return folder + "/save-table-" + std::to_string(table) + "-" + std::to_string(payload.size()) + ".src";
}

void makeSource(const std::string& payload) {
    if (FILE* f = std::fopen(sourceOf(payload).c_str(), "wb")) {
        std::fwrite(payload.data(), 1, payload.size(), f);
        std::fclose(f);
    }
}

std::vector<Writer> writers() {
    using sys::Replacing;
    return {
        {"settings and pictures", Replacing::UsersFile,
         [](const std::string& host, const std::string& payload) {
             return sys::replaceFileContents(host, payload);
         }},
        {"playlists and the hub's settings", Replacing::UsersFile,
         [](const std::string& host, const std::string& payload) {
             return common::replaceTextFile(asWindows(host), payload);
         }},
        {"ini files", Replacing::UsersFile,
         [](const std::string& host, const std::string& payload) {
             return sys::WritePrivateProfileStringA("s", "k", payload, asWindows(host));
         }},
        {"the hub's copy over a file", Replacing::UsersFile,
         [](const std::string& host, const std::string& payload) {
             return hub::putFile(hub::FileWork::Copy, sourceOf(payload), host, true);
         }},
        {"the folder-link copy", Replacing::UsersFile,
         [](const std::string& host, const std::string& payload) {
             return rt::fileCopyHost(sourceOf(payload), host);
         }},
        {"decoded output", Replacing::NewDocument,
         [](const std::string& host, const std::string& payload) {
             sys::StagedFile file;
             return file.open(host, Replacing::NewDocument) && file.write(payload) &&
                    file.commit(sys::Flush::Always);
         }},
        {"a writer's own staged file", Replacing::NewDocument,
         [](const std::string& host, const std::string& payload) {
             std::string staged;
             const int fd = sys::createStagedFile(host.substr(0, host.rfind('/')), staged);
             if (fd < 0) return false;
             const bool written = ::write(fd, payload.data(), payload.size()) == ssize_t(payload.size());
             ::close(fd);
             if (written && sys::renameStagedOver(staged, host, Replacing::NewDocument)) return true;
             sys::removeStagedFile(staged);
             return false;
         }},
        {"encoded output", Replacing::NewDocument,
         [](const std::string& host, const std::string& payload) {
             codec::ReplacingFile file(host);
             return file.write(payload.data(), payload.size()) && file.commit();
         }},
    };
}

enum class Shape {
    Regular,
    HardLinked,
    Link,
    LinkChain,
    Acl,
    UserAttribute,
    OthersWritable,
    InReadOnlyFolder,
    Fifo,
    Device,
    LinkToDevice,
    LinkToNull,
    Socket,
    Folder,
    DanglingLink,
};

constexpr std::pair<Shape, const char*> kShapes[] = {
    {Shape::Regular, "regular"},
    {Shape::HardLinked, "hard-linked"},
    {Shape::Link, "symbolic link"},
    {Shape::LinkChain, "link chain"},
    {Shape::Acl, "access list"},
    {Shape::UserAttribute, "user.* attribute"},
    {Shape::OthersWritable, "another user's writable file"},
    {Shape::InReadOnlyFolder, "writable file in a read-only folder"},
    {Shape::Fifo, "FIFO"},
    {Shape::Device, "device"},
    {Shape::LinkToDevice, "link to a device"},
    {Shape::LinkToNull, "link to the null device"},
    {Shape::Socket, "socket"},
    {Shape::Folder, "folder"},
    {Shape::DanglingLink, "dangling link"},
};

enum class Event { Plain, Killed, DiskFull, TwoSavers };
enum class As { Root, User };

bool isLinkShape(Shape s) {
    return s == Shape::Link || s == Shape::LinkChain || s == Shape::LinkToDevice || s == Shape::LinkToNull ||
           s == Shape::DanglingLink;
}

// What the save may do with the file kind: write it, throw the save away, replace the link in
// its place (a new document), or refuse.
enum class Expect { Saved, ThrownAway, LinkReplaced, Refused };

Expect expected(Shape s, sys::Replacing kind) {
    if (kind == sys::Replacing::NewDocument && isLinkShape(s)) return Expect::LinkReplaced;
    switch (s) {
    case Shape::Fifo:
    case Shape::Device:
    case Shape::LinkToDevice:
    case Shape::Socket:
    case Shape::Folder:
    case Shape::DanglingLink: return Expect::Refused;
    case Shape::LinkToNull: return Expect::ThrownAway;
    default: return Expect::Saved;
    }
}

std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char block[4096];
        for (size_t n; (n = std::fread(block, 1, sizeof block, p)) > 0;) out.append(block, n);
        ::pclose(p);
    }
    return out;
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// Everything of the names in the folder but the contents: kind, mode, owner, group, links, where
// a link leads, and what getfacl and getfattr tell of the files.
struct Snapshot {
    std::map<std::string, std::string> facts;
    std::string acl, attributes;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const std::string& folder, const std::vector<std::string>& names,
                  const std::string& skip = {}) {
    Snapshot shot;
    std::string list;
    for (const auto& name : names) {
        if (name == skip) continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            shot.facts[name] = "missing";
            continue;
        }
        std::string fact = "type " + std::to_string(st.st_mode & S_IFMT) + " mode " +
                           std::to_string(st.st_mode & 07777) + " owner " + std::to_string(st.st_uid) + ":" +
                           std::to_string(st.st_gid);
        if (S_ISREG(st.st_mode)) fact += " links " + std::to_string(st.st_nlink);
        if (S_ISCHR(st.st_mode)) fact += " device " + std::to_string(st.st_rdev);
        if (S_ISLNK(st.st_mode)) fact += " to " + fs::read_symlink(path).string();
        shot.facts[name] = fact;
        list += " " + quoted(path);
    }
    shot.acl = run("getfacl -p -n" + list + " 2>/dev/null");
    shot.attributes = run("getfattr -h -d -m '^user\\.'" + list + " 2>/dev/null");
    return shot;
}

std::string readAll(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return sys::readHostFile(path);
}

// The body run in a child process as the cell's user, with its limits; its exit code says
// whether the save went through.
struct Child {
    As as;
    std::string userHome;
    std::optional<rlim_t> fileSize;
    int killAtStep = 0; // the step reached at which the child is killed; 0: never
};

int g_killAt = 0;
int g_stepsSeen = 0;

void becomeUser(const Child& c) {
    if (c.as != As::User) return;
    ::setenv("HOME", c.userHome.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (c.userHome + "/.local/share").c_str(), 1);
    if (::geteuid() != 0) return; // the tests run as a normal user already
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kUser, kUser, kUser) != 0 ||
        ::setresuid(kUser, kUser, kUser) != 0)
        ::_exit(99);
}

// `gate`, when given, is a pipe whose closing lets the child go.
pid_t startChild(const Child& c, const std::function<bool()>& body, const int* gate = nullptr) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    becomeUser(c);
    if (c.fileSize) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{*c.fileSize, *c.fileSize};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    g_killAt = c.killAtStep;
    sys::setSaveStepWatch([](sys::SaveStep) {
        if (g_killAt > 0 && ++g_stepsSeen == g_killAt) ::raise(SIGKILL);
    });
    if (gate) {
        ::close(gate[1]);
        char go = 0;
        (void)::read(gate[0], &go, 1);
    }
    ::_exit(body() ? 0 : 1);
}

// 0: saved, 1: refused, anything else: how the child ended (killed, failed to become the user).
int finish(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Cell {
    Shape shape;
    const char* shapeName;
    As as;
    Event event;
    std::size_t writer;
    int killAt;
};

class SaveRuleTable : public suite_test::SuiteTest,
                      public ::testing::WithParamInterface<std::pair<As, Event>> {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        const bool root = ::geteuid() == 0;
        if (GetParam().first == As::Root && !root) GTEST_SKIP() << "root's cells need root";
        if (run("command -v getfacl getfattr").empty()) GTEST_SKIP() << "getfacl and getfattr are missing";
        // The user's cells reach the scratch folder and have a home of their own.
        ::chmod(fs::path(scratch).parent_path().c_str(), 0711);
        ::chmod(scratch.c_str(), 0755);
        userHome = scratch + "/user-home";
        fs::create_directories(userHome + "/.local/share");
        if (root) chownTree(userHome, kUser);
    }

    static void chownTree(const std::string& path, uid_t uid) {
        ::lchown(path.c_str(), uid, uid);
        if (fs::is_directory(fs::symlink_status(path)))
            for (const auto& e : fs::recursive_directory_iterator(path)) ::lchown(e.path().c_str(), uid, uid);
    }

    // Makes the cell's files in `folder`; the names made, and the name the program saves to.
    bool lay(Shape shape, const std::string& folder, std::vector<std::string>& made, std::string& saved,
             bool asUser) {
        const bool root = ::geteuid() == 0;
        const std::string target = folder + "/target.ini";
        fs::create_directories(folder);
        made = {"target.ini"};
        saved = target;
        auto plain = [&](mode_t mode) {
            writeFile(target, old);
            ::chmod(target.c_str(), mode);
        };
        switch (shape) {
        case Shape::Regular:
        case Shape::InReadOnlyFolder: plain(0640); break;
        case Shape::HardLinked:
            plain(0644);
            ::link(target.c_str(), (folder + "/second.ini").c_str());
            made.push_back("second.ini");
            break;
        case Shape::Link:
            plain(0600);
            fs::create_symlink("target.ini", folder + "/link.ini");
            break;
        case Shape::LinkChain:
            plain(0640);
            fs::create_directories(folder + "/sub");
            fs::create_symlink("../target.ini", folder + "/sub/middle.ini");
            fs::create_symlink("sub/middle.ini", folder + "/link.ini");
            made.insert(made.end(), {"sub", "sub/middle.ini"});
            break;
        case Shape::Acl:
            plain(0600);
            if (!run("setfacl -m u:" + std::to_string(kOther) + ":rw " + quoted(target) + " 2>&1").empty())
                return false;
            break;
        case Shape::UserAttribute:
            plain(0644);
            if (!run("setfattr -n user.note -v 'kept by the save' " + quoted(target) + " 2>&1").empty())
                return false;
            break;
        case Shape::OthersWritable:
            if (!root) return false;
            plain(0666);
            break;
        case Shape::Fifo:
            if (::mkfifo(target.c_str(), 0644) != 0) return false;
            break;
        case Shape::Device:
            if (!root || ::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) return false;
            break;
        case Shape::LinkToDevice:
            fs::create_symlink("/dev/zero", folder + "/link.ini");
            made = {};
            break;
        case Shape::LinkToNull:
            fs::create_symlink("/dev/null", folder + "/link.ini");
            made = {};
            break;
        case Shape::Socket: {
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un at{};
            at.sun_family = AF_UNIX;
            if (target.size() >= sizeof at.sun_path) return false;
            std::copy(target.begin(), target.end(), at.sun_path);
            const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
            ::close(s);
            if (!bound) return false;
            break;
        }
        case Shape::Folder: fs::create_directories(target + "/inside"); break;
        case Shape::DanglingLink:
            fs::create_symlink("missing.ini", folder + "/link.ini");
            made = {};
            break;
        }
        if (isLinkShape(shape)) {
            made.push_back("link.ini");
            saved = folder + "/link.ini";
        }
        if (asUser && root) chownTree(folder, kUser);
        if (shape == Shape::OthersWritable) ::chown(target.c_str(), kOther, kOther);
        if (shape == Shape::InReadOnlyFolder) ::chmod(folder.c_str(), 0555);
        return true;
    }

    void runCell(const Cell& cell, int number) {
        const Writer writer = writers()[cell.writer];
        const Expect expect = expected(cell.shape, writer.kind);
        const bool user = cell.as == As::User;
        const std::string folder = scratch + "/cell" + std::to_string(number);
        std::vector<std::string> made;
        std::string saved;
        // A full disk: a small one of its own, filled up, where root may mount one; else a limit
        // on the size of the files the saving process writes.
        const bool smallDisk = cell.event == Event::DiskFull && ::geteuid() == 0 && mountSmallDisk(folder);
        struct Unmount {
            std::string at;
            ~Unmount() {
                if (!at.empty()) ::umount2(at.c_str(), MNT_DETACH);
            }
        } unmount{smallDisk ? folder : std::string()};
        if (!lay(cell.shape, folder, made, saved, user)) return; // a kind this machine cannot make
        // A copy within one file system may go past a file size limit: only a real full disk, or a
        // source on another file system, shows a copy's full disk.
        const bool copies = std::string(writer.name).find("copy") != std::string::npos;
        if (cell.event == Event::DiskFull && !smallDisk && copies && ::access("/dev/shm", W_OK) != 0) return;
        if (smallDisk) {
            fillUp(folder + "/filler");
            made.push_back("filler");
        }
        SCOPED_TRACE(std::string(writer.name) + " over: " + cell.shapeName +
                     (user ? " as a user" : " as root") + ", event " + std::to_string(int(cell.event)) +
                     ", kill at step " + std::to_string(cell.killAt));
        const std::string savedName = saved.substr(folder.size() + 1);
        // A new document replaces a link in its place: the link is no longer there to compare.
        const std::string replaced = expect == Expect::LinkReplaced ? savedName : std::string();
        const Snapshot before = snapshot(folder, made, replaced);
        const std::string target = folder + "/target.ini";
        // Longer than two pages of a small disk, so that no file can take them in the room it has.
        const std::string payloads[2] = {"first saver " + std::string(9000, 'a') + " end",
                                         "second saver " + std::string(8500, 'b') + " end"};

        for (const std::string& payload : payloads) makeSource(payload);
        Child child{cell.as, userHome, std::nullopt, 0};
        if (cell.event == Event::DiskFull && !smallDisk)
            child.fileSize = 4096; // past the old contents, short of the new
        if (cell.event == Event::Killed) child.killAtStep = cell.killAt;
        int results[2] = {-1, -1};
        if (cell.event == Event::TwoSavers) {
            int gate[2];
            ASSERT_EQ(::pipe(gate), 0);
            pid_t pids[2];
            for (int i = 0; i < 2; ++i)
                pids[i] = startChild(
                    child, [&, i] { return writer.save(saved, payloads[i]); }, gate);
            ::close(gate[0]);
            ::close(gate[1]); // both go at once
            for (int i = 0; i < 2; ++i) results[i] = finish(pids[i]);
        } else {
            results[0] = finish(startChild(child, [&] { return writer.save(saved, payloads[0]); }));
        }
        ASSERT_NE(results[0], 99) << "the cell could not become the user";
        // The next start clears up after a run that was killed.
        ASSERT_EQ(finish(startChild({cell.as, userHome, std::nullopt, 0},
                                    [] {
                                        sys::clearUpEndedSaves();
                                        return true;
                                    })),
                  0);

        const bool killed = results[0] == 128 + SIGKILL;
        const bool refused =
            expect == Expect::Refused || (cell.event == Event::DiskFull && expect != Expect::ThrownAway);
        if (!killed) {
            EXPECT_EQ(results[0], refused ? 1 : 0);
            if (cell.event == Event::TwoSavers) {
                EXPECT_EQ(results[1], refused ? 1 : 0);
            }
        }
        // Everything but the contents stays as it was.
        EXPECT_EQ(snapshot(folder, made, replaced), before);
        // The contents: new and whole, or old and whole.
        const std::string file = expect == Expect::LinkReplaced ? saved : target;
        const std::string now = readAll(file);
        auto holdsNew = [&](const std::string& text) {
            return writer.kind == sys::Replacing::UsersFile && text != payloads[0] && text != payloads[1]
                       ? text.find(payloads[0]) != std::string::npos ||
                             text.find(payloads[1]) != std::string::npos
                       : text == payloads[0] || text == payloads[1];
        };
        auto holdsOld = [&](const std::string& text) {
            return expect == Expect::LinkReplaced ? isLinkShape(cell.shape) && fs::is_symlink(saved)
                                                  : text == old;
        };
        if (expect == Expect::Saved || expect == Expect::LinkReplaced) {
            if (refused)
                EXPECT_TRUE(holdsOld(now)) << now.substr(0, 80);
            else if (killed)
                EXPECT_TRUE(holdsNew(now) || holdsOld(now)) << now.substr(0, 80);
            else
                EXPECT_TRUE(holdsNew(now)) << now.substr(0, 80);
            if (cell.shape == Shape::HardLinked) {
                EXPECT_EQ(readAll(folder + "/second.ini"), readAll(target)) << "both names are one file";
            }
        }
        if (expect == Expect::LinkReplaced && !refused && !killed) {
            struct stat st {};
            EXPECT_TRUE(::lstat(saved.c_str(), &st) == 0 && S_ISREG(st.st_mode));
        }
        for (const std::string& payload : payloads) ::unlink(sourceOf(payload).c_str());
        ::chmod(folder.c_str(), 0755);
        std::vector<std::string> left;
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            const std::string name = e.path().string().substr(folder.size() + 1);
            if (std::find(made.begin(), made.end(), name) == made.end() && name != savedName &&
                !name.starts_with("target.ini/"))
                left.push_back(name);
        }
        EXPECT_EQ(left, std::vector<std::string>{}) << "nothing of the save stays beside the file";
        const std::string records =
            (user ? userHome + "/.local/share" : home + "/.local/share") + "/torvane/saves";
        EXPECT_TRUE(!fs::exists(records) || fs::is_empty(records)) << "nothing stays in the records";
    }

    static bool mountSmallDisk(const std::string& folder) {
        fs::create_directories(folder);
        return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
    }

    // Takes all the room left on the disk.
    static void fillUp(const std::string& path) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {}
        while (::write(fd, block.data(), 1) > 0) {}
        ::close(fd);
    }

    const std::string old = "old contents\r\n";
    std::string userHome;
};

TEST_P(SaveRuleTable, EveryKindOfFileKeepsAllButItsContentsOrIsRefused) {
    const char* given = std::getenv("SAVE_TABLE_SEED");
    const unsigned seed = given ? unsigned(std::strtoul(given, nullptr, 10)) : 113u;
    const auto [as, event] = GetParam();
    std::mt19937 draw(seed * 8 + unsigned(as) * 4 + unsigned(event));
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::size_t writerCount = writers().size();
    int number = 0;
    for (const auto& [shape, name] : kShapes) {
        // Two writers drawn for each kind of file; a kill at one of the first five steps it reaches.
        for (int i = 0; i < 2; ++i) {
            const Cell cell{shape, name, as, event, std::size_t(draw() % writerCount), int(draw() % 5) + 1};
            runCell(cell, ++number);
        }
    }
}

std::string cellName(const ::testing::TestParamInfo<std::pair<As, Event>>& info) {
    static const char* const kEvents[] = {"PlainSave", "KilledAtARandomStep", "OnAFullDisk",
                                          "TwoSaversAtOnce"};
    return std::string(info.param.first == As::Root ? "AsRoot" : "AsAUser") + kEvents[int(info.param.second)];
}

INSTANTIATE_TEST_SUITE_P(
    Cells, SaveRuleTable,
    ::testing::Values(std::pair{As::Root, Event::Plain}, std::pair{As::Root, Event::Killed},
                      std::pair{As::Root, Event::DiskFull}, std::pair{As::Root, Event::TwoSavers},
                      std::pair{As::User, Event::Plain}, std::pair{As::User, Event::Killed},
                      std::pair{As::User, Event::DiskFull}, std::pair{As::User, Event::TwoSavers}),
    cellName);

} // namespace
