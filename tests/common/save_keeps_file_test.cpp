// A save keeps the file as the user set it: every whole-file writer of the suite, over a plain
// file, a private one, a read-only one, a link, a link to a link, in a read-only folder, on a
// disk that fills up and ended at each step, keeps the file's mode and links (or refuses with the
// old contents whole), and what an ended run staged goes at the next start.
#include "common/list_file.h"
#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"
#include "platform/system/profile_strings.h"
#include "platform/system/save_records.h"
#include "tests/support/suite_test.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A writer saves its `marker` into the file at the host path, as the programs' saves do.
struct Writer {
    const char* name;
    sys::Replacing kind;
    std::function<bool(const std::string& hostPath, const std::string& marker)> save;
};

std::string asWindows(const std::string& host) { return sys::toWindowsPath(host); }

std::vector<Writer> writers() {
    using sys::Replacing;
    return {
        {"settings, pictures, links", Replacing::UsersFile,
         [](const std::string& host, const std::string& marker) {
             return sys::replaceFileContents(host, marker);
         }},
        {"list file", Replacing::UsersFile,
         [](const std::string& host, const std::string& marker) {
             return common::replaceTextFile(asWindows(host), marker);
         }},
        {"list lines", Replacing::UsersFile,
         [](const std::string& host, const std::string& marker) {
             return common::writeListLines(asWindows(host), {marker});
         }},
        {"profile strings", Replacing::UsersFile,
         [](const std::string& host, const std::string& marker) {
             return sys::WritePrivateProfileStringA("s", "k", marker, asWindows(host));
         }},
        {"decoded output", Replacing::NewDocument,
         [](const std::string& host, const std::string& marker) {
             sys::StagedFile file;
             return file.open(host, Replacing::NewDocument) && file.write(marker) &&
                    file.commit(sys::Flush::Always);
         }},
        {"a writer's own staged file", Replacing::NewDocument,
         [](const std::string& host, const std::string& marker) {
             std::string staged;
             const int fd = sys::createStagedFile(host.substr(0, host.rfind('/')), staged);
             if (fd < 0) return false;
             (void)::fchmod(fd, 0644); // as a new file is made readable by its writer
             const bool written = ::write(fd, marker.data(), marker.size()) == ssize_t(marker.size());
             ::close(fd);
             if (written && sys::renameStagedOver(staged, host, Replacing::NewDocument)) return true;
             sys::removeStagedFile(staged);
             return false;
         }},
    };
}

enum class Shape { Plain, Private, ReadOnly, Link, LinkToLink, ReadOnlyFolder, FullDisk };

struct ShapeCase {
    const char* name;
    Shape shape;
};

constexpr ShapeCase kShapes[] = {
    {"plain", Shape::Plain},
    {"0600", Shape::Private},
    {"0444", Shape::ReadOnly},
    {"symbolic link", Shape::Link},
    {"link to a link", Shape::LinkToLink},
    {"in a read-only folder", Shape::ReadOnlyFolder},
    {"on a full disk", Shape::FullDisk},
};

mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool isLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Names in the folder that no test made: what a save left behind.
std::vector<std::string> litter(const std::string& folder, const std::vector<std::string>& made) {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename();
        if (std::find(made.begin(), made.end(), name) == made.end()) left.push_back(name);
    }
    return left;
}

// Runs `save` in a child process that the file size limit stops after `limit` bytes (a full
// disk, as a test may not mount one) and, when `endAt` is set, that is killed at that step.
bool inChild(const std::function<bool()>& save, std::optional<rlim_t> limit,
             std::optional<sys::SaveStep> endAt) {
    static std::optional<sys::SaveStep> killAt;
    killAt = endAt;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (limit) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit fileSize{*limit, *limit};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
        }
        sys::setSaveStepWatch([](sys::SaveStep step) {
            if (killAt && step == *killAt) ::raise(SIGKILL);
        });
        ::_exit(save() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SaveKeepsTheFile : public suite_test::SuiteTest {};

TEST_F(SaveKeepsTheFile, EveryWriterOverEveryShapeKeepsModeAndLinksOrRefuses) {
    int n = 0;
    for (const Writer& writer : writers()) {
        for (const ShapeCase& c : kShapes) {
            SCOPED_TRACE(std::string(writer.name) + ", " + c.name);
            const std::string folder = scratch + "/case" + std::to_string(++n);
            const std::string old = "old contents\r\n", marker = "new-" + std::to_string(n);
            writeFile(folder + "/target.ini", old);
            std::vector<std::string> made{"target.ini"};
            std::string saved = folder + "/target.ini"; // the name the program saves to
            mode_t mode = 0644;
            switch (c.shape) {
            case Shape::Private: mode = 0600; break;
            case Shape::ReadOnly: mode = 0444; break;
            case Shape::Link:
                fs::create_symlink("target.ini", folder + "/link.ini");
                made.push_back("link.ini");
                saved = folder + "/link.ini";
                mode = 0640;
                break;
            case Shape::LinkToLink:
                fs::create_directories(folder + "/sub");
                fs::create_symlink("../target.ini", folder + "/sub/middle.ini");
                fs::create_symlink("sub/middle.ini", folder + "/link.ini");
                made.insert(made.end(), {"sub", "link.ini"});
                saved = folder + "/link.ini";
                mode = 0600;
                break;
            default: break;
            }
            ASSERT_EQ(::chmod((folder + "/target.ini").c_str(), mode), 0);
            if (c.shape == Shape::ReadOnlyFolder) {
                ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
            }

            bool ok = false;
            if (c.shape == Shape::FullDisk)
                ok = inChild([&] { return writer.save(saved, marker + std::string(4096, 'x')); }, 8, {});
            else
                ok = writer.save(saved, marker);
            const std::string now = readFile(folder + "/target.ini");

            // Refused: a read-only file (by its mode), a full disk. The old contents stay whole. A
            // writable file in a read-only folder takes its new contents in place.
            const bool refused = c.shape == Shape::ReadOnly || c.shape == Shape::FullDisk;
            EXPECT_EQ(ok, !refused);
            if (refused) {
                EXPECT_EQ(now, old);
                if (c.shape == Shape::ReadOnly) {
                    EXPECT_EQ(errno, EACCES);
                }
            } else {
                EXPECT_NE(readFile(saved).find(marker), std::string::npos) << readFile(saved);
            }
            EXPECT_EQ(modeOf(folder + "/target.ini"), mode);
            // A user's file is saved through its links; a new document replaces a link in its place.
            const bool throughLinks = writer.kind == sys::Replacing::UsersFile;
            if (c.shape == Shape::Link || c.shape == Shape::LinkToLink) {
                EXPECT_EQ(isLink(saved), throughLinks);
                if (!throughLinks) {
                    EXPECT_EQ(now, old) << "the link's target is no one's to replace";
                    EXPECT_NE(readFile(saved).find(marker), std::string::npos);
                    EXPECT_EQ(modeOf(saved), 0644u);
                }
            }
            ::chmod(folder.c_str(), 0755);
            EXPECT_EQ(litter(folder, made), std::vector<std::string>{});
        }
    }
}

TEST_F(SaveKeepsTheFile, TheOwnersExecuteBitsStayOnlyOnTheUsersFile) {
    writeFile(scratch + "/tool.ini", "old");
    ASSERT_EQ(::chmod((scratch + "/tool.ini").c_str(), 0750), 0);
    ASSERT_TRUE(sys::replaceFileContents(scratch + "/tool.ini", "new"));
    EXPECT_EQ(modeOf(scratch + "/tool.ini"), 0750u);
    sys::StagedFile decoded;
    ASSERT_TRUE(decoded.open(scratch + "/tool.ini", sys::Replacing::NewDocument));
    ASSERT_TRUE(decoded.write("decoded"));
    ASSERT_TRUE(decoded.commit(sys::Flush::Always));
    EXPECT_EQ(modeOf(scratch + "/tool.ini"), 0640u) << "a decoded file never gets the execute bits";
}

TEST_F(SaveKeepsTheFile, ARunEndedAtEachStepLeavesTheOldOrTheNewFileWholeAndNothingAfterTheNextStart) {
    using sys::SaveStep;
    constexpr SaveStep kSteps[] = {SaveStep::Staged, SaveStep::Written, SaveStep::Flushed, SaveStep::Renamed};
    int n = 0;
    for (const Writer& writer : writers()) {
        for (const SaveStep step : kSteps) {
            // The hidden file a writer stages itself is named after the run, so it goes too.
            SCOPED_TRACE(std::string(writer.name) + ", ended at step " + std::to_string(int(step)));
            const std::string folder = scratch + "/killed" + std::to_string(++n);
            writeFile(folder + "/list.ini", "old\r\n");
            ASSERT_EQ(::chmod((folder + "/list.ini").c_str(), 0600), 0);
            const std::string marker = "new-" + std::to_string(n);
            (void)inChild([&] { return writer.save(folder + "/list.ini", marker); }, {}, step);
            const std::string now = readFile(folder + "/list.ini");
            EXPECT_TRUE(now == "old\r\n" || now.find(marker) != std::string::npos) << now;
            EXPECT_EQ(modeOf(folder + "/list.ini"), 0600u);
            sys::clearUpEndedSaves(); // as the next start does
            EXPECT_EQ(litter(folder, {"list.ini"}), std::vector<std::string>{});
        }
    }
}

// A file with a second name takes its new contents in place. A run ended at each step of that
// leaves the file cut at worst, and the next start puts the old contents back, unless the write
// was complete; a save that finds a cut write of its file puts it back before it keeps a copy.
TEST_F(SaveKeepsTheFile, AWriteInPlaceCutAtAnyStepIsPutBackByTheNextStartOrTheNextSave) {
    using sys::SaveStep;
    const std::string old = "old contents, long enough to be cut in two\r\n";
    const std::string longer = "new " + std::string(3000, 'n') + "\r\n", shorter = "new\r\n";
    struct Case {
        SaveStep step;
        const std::string* contents;
        bool nextSave; // a save rather than a start comes next
    } const cases[] = {
        {SaveStep::Kept, &longer, false},         {SaveStep::Overwriting, &longer, false},
        {SaveStep::Overwriting, &shorter, false}, {SaveStep::Renamed, &longer, false},
        {SaveStep::Overwriting, &longer, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(n));
        const std::string folder = scratch + "/cut" + std::to_string(++n);
        writeFile(folder + "/notes.ini", old);
        ASSERT_EQ(::link((folder + "/notes.ini").c_str(), (folder + "/second.ini").c_str()), 0);
        (void)inChild([&] { return sys::replaceFileContents(folder + "/notes.ini", *c.contents); }, {},
                      c.step);
        const std::string cut = readFile(folder + "/notes.ini");
        if (c.step == SaveStep::Overwriting) {
            EXPECT_NE(cut, old);
            EXPECT_NE(cut, *c.contents) << "ended half-way";
        }
        if (c.nextSave) {
            // The next save puts the cut write back first, then writes its own contents whole.
            ASSERT_TRUE(sys::replaceFileContents(folder + "/notes.ini", "third\r\n"));
            EXPECT_EQ(readFile(folder + "/notes.ini"), "third\r\n");
        } else {
            sys::clearUpEndedSaves(); // as the next start does
            EXPECT_EQ(readFile(folder + "/notes.ini"), c.step == SaveStep::Renamed ? *c.contents : old);
        }
        EXPECT_EQ(readFile(folder + "/second.ini"), readFile(folder + "/notes.ini")) << "one file, two names";
        EXPECT_EQ(litter(folder, {"notes.ini", "second.ini"}), std::vector<std::string>{});
        EXPECT_EQ(suite_test::savesLeft(), std::vector<std::string>{}) << "the kept copy goes once it served";
    }
}

TEST_F(SaveKeepsTheFile, OnlyWhatEndedRunsStagedGoesNeverAUsersFileOfSuchAName) {
    // A process that has ended: a child that was waited for, which staged a file and died.
    std::string staged;
    const pid_t ended = ::fork();
    if (ended == 0) {
        std::string path;
        const int fd = sys::createStagedFile(scratch, path);
        ::_exit(fd >= 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(ended, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The user's own files whose names look like the staging of ended runs.
    const std::vector<std::string> users{".new-2000000-notes", ".new-" + std::to_string(ended) + "-mine",
                                         ".new-x-abcdef", "new-1-abcdef"};
    for (const auto& name : users) writeFile(scratch + "/" + name, "the user's own");
    std::vector<std::string> before;
    for (const auto& e : fs::directory_iterator(scratch)) before.push_back(e.path().filename());
    ASSERT_EQ(before.size(), users.size() + 1) << "the ended run's staged file is there";
    sys::clearUpEndedSaves();
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(scratch)) left.push_back(e.path().filename());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = users;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected) << "only the file the ended run recorded goes";
    for (const auto& name : users) EXPECT_EQ(readFile(scratch + "/" + name), "the user's own");
    EXPECT_EQ(suite_test::savesLeft(), std::vector<std::string>{}) << "its record goes with it";
}

} // namespace
