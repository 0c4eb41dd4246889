// An end signal that comes while a save is under way, in a program that ends at once on it: the
// save either completes with nothing of it left beside, or leaves nothing and the old file whole;
// no staged file and no record of one stays in either case.
#include "platform/system/atomic_file.h"
#include "platform/system/end_at_once.h"
#include "platform/system/fd_write.h"
#include "platform/system/save_records.h"
#include "tests/support/suite_test.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kEnded = 0;         // the signal ended the child
constexpr int kSaveReturned = 10; // the save went on to its end as if nothing came
constexpr int kSaveFailed = 11;

std::optional<sys::SaveStep> g_endAt;

extern "C" void endOnSignal(int) { sys::endAtOnce(kEnded); }

// Runs `save` in a child that ends at once on SIGTERM, as the small decoder does, and that sends
// itself SIGTERM at `endAt` (or, with none, where the save says). How the child ended.
int saveInChild(const std::function<bool()>& save, std::optional<sys::SaveStep> endAt) {
    g_endAt = endAt;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGTERM, endOnSignal);
        sys::setSaveStepWatch([](sys::SaveStep step) {
            if (g_endAt && step == *g_endAt) ::raise(SIGTERM);
        });
        ::_exit(save() ? kSaveReturned : kSaveFailed);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class EndDuringASave : public suite_test::SuiteTest {
protected:
    std::string doc() const { return scratch + "/my doc.txt"; }
};

// A named staged file as the decoders write their output: made beside the old file, filled, then
// renamed over it.
bool namedSave(const std::string& target, bool endWhileWriting) {
    std::string staged;
    const int fd = sys::createStagedFile(fs::path(target).parent_path(), staged);
    if (fd < 0 || !sys::writeFully(fd, "new contents", 12)) return false;
    if (endWhileWriting) ::raise(SIGTERM);
    ::close(fd);
    return sys::renameStagedOver(staged, target, sys::Replacing::NewDocument);
}

bool unnamedSave(const std::string& target) {
    sys::StagedFile file;
    return file.open(target) && file.write("new contents") && file.commit(sys::Flush::Always);
}

TEST_F(EndDuringASave, LeavesTheSaveWholeOrNothingOfItAndNoRecord) {
    using sys::SaveStep;
    struct Case {
        const char* name;
        bool named;
        std::optional<SaveStep> endAt; // with none, a named save ends while writing
        const char* left;              // the file's contents afterwards
        bool secondName = false;       // the file has another name, so it is written in place
    } const cases[] = {
        {"named, while writing", true, std::nullopt, "old contents"},
        {"named, just renamed into place", true, SaveStep::Renamed, "new contents"},
        {"unnamed, just staged", false, SaveStep::Staged, "old contents"},
        {"unnamed, written", false, SaveStep::Written, "old contents"},
        {"unnamed, flushed", false, SaveStep::Flushed, "old contents"},
        // Named only for the rename: the end waits for the rename and the record's removal.
        {"unnamed, just renamed into place", false, SaveStep::Renamed, "new contents"},
        // A file with a second name is written in place: the end waits for the whole write.
        {"in place, old contents kept aside", false, SaveStep::Kept, "new contents", true},
        {"in place, half overwritten", false, SaveStep::Overwriting, "new contents", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(scratch + "/second name");
        writeFile(doc(), "old contents");
        if (c.secondName) fs::create_hard_link(doc(), scratch + "/second name");
        const std::string target = doc();
        const bool named = c.named, whileWriting = !c.endAt;
        const int ended = saveInChild(
            [&] { return named ? namedSave(target, whileWriting) : unnamedSave(target); }, c.endAt);
        EXPECT_EQ(ended, kEnded);
        EXPECT_EQ(readFile(doc()), c.left);
        std::vector<std::string> names{"my doc.txt"};
        if (c.secondName) names.push_back("second name");
        EXPECT_EQ(namesIn(scratch), names);
        if (c.secondName) {
            EXPECT_EQ(readFile(scratch + "/second name"), c.left);
        }
        EXPECT_EQ(namesIn(sys::savesFolder()), std::vector<std::string>{}) << "a record stayed";
    }
}

// The end never cuts the naming of a staged file from its record: one that comes meanwhile waits
// for it, then takes both away.
TEST_F(EndDuringASave, AnEndWhileAFileIsBeingNamedWaitsAndTakesItAway) {
    const std::string folder = scratch;
    const int ended = saveInChild(
        [&] {
            std::string staged;
            int fd = -1;
            {
                const sys::EndHeldBack naming;
                ::raise(SIGTERM); // held back until the work is through
                fd = sys::createStagedFile(folder, staged);
            }
            return fd >= 0;
        },
        std::nullopt);
    EXPECT_EQ(ended, kEnded);
    EXPECT_EQ(namesIn(scratch), std::vector<std::string>{});
    EXPECT_EQ(namesIn(sys::savesFolder()), std::vector<std::string>{});
}

} // namespace

// A program that ends through exit() (its End) while named staged files are open, a decoded
// output's or a save's on a file system without unnamed files: the files go with their records,
// and nothing of the run stays for a later start; a file renamed into place stays.
TEST_F(EndDuringASave, AnExitTakesTheOpenStagedFilesWithTheirRecords) {
    writeFile(doc(), "old contents");
    const std::string folder = scratch, target = doc();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        std::string open1, open2, done;
        const int a = sys::createStagedFile(folder, open1), b = sys::createStagedFile(folder, open2);
        const int c = sys::createStagedFile(folder, done);
        const bool saved = c >= 0 && sys::writeFully(c, "new contents", 12) && ::close(c) == 0 &&
                           sys::renameStagedOver(done, target, sys::Replacing::NewDocument);
        std::exit(a >= 0 && b >= 0 && saved ? kSaveReturned : kSaveFailed);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kSaveReturned);
    EXPECT_EQ(namesIn(scratch), std::vector<std::string>{"my doc.txt"});
    EXPECT_EQ(readFile(doc()), "new contents");
    EXPECT_EQ(namesIn(sys::savesFolder()), std::vector<std::string>{}) << "a record or the run's lock stayed";
}

// Staged files put in place or given up in any order among many still open (a decode of many
// attachments holds them all until they are named): the exit takes exactly the open ones.
TEST_F(EndDuringASave, AnExitTakesTheStagedFilesLeftOpenAmongManyPutInPlace) {
    const std::string folder = scratch;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<std::string> staged(9);
        for (std::string& path : staged) {
            const int fd = sys::createStagedFile(folder, path);
            if (fd < 0 || ::close(fd) != 0) ::_exit(kSaveFailed);
        }
        // First, last, middle and neighbours: the ones that stay open are 1, 4, 6 and 8.
        bool done = true;
        for (const std::size_t index : {0, 7, 3, 5})
            done = sys::renameStagedOver(staged[index], folder + "/out" + std::to_string(index),
                                         sys::Replacing::NewDocument) &&
                   done;
        sys::removeStagedFile(staged[2]);
        std::exit(done ? kSaveReturned : kSaveFailed);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kSaveReturned);
    EXPECT_EQ(namesIn(scratch), (std::vector<std::string>{"out0", "out3", "out5", "out7"}));
    EXPECT_EQ(namesIn(sys::savesFolder()), std::vector<std::string>{}) << "a record or the run's lock stayed";
}
