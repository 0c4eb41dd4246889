// The save rule after a cut: a file with a second name is written in place, its old contents kept
// aside until the write is whole. Whatever becomes of the file after the write was cut (left as
// it was, changed by the user, replaced, removed, the cut run's number given to a living process)
// and whichever run comes next (the next start, the next save of the same run, after a put-back
// that failed too), the user's latest contents are never replaced without a message, and a living
// run's record is never touched. Judged by the file's bytes, both names, the text shown to the
// user and what stays in the records folder.
#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"
#include "platform/system/save_records.h"
#include "tests/support/suite_test.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What the run that saves does: killed at a step, or its put-back failing after a write that
// failed half-way (a file size limit stands in for the full disk), then perhaps a second save.
enum class Run { KilledAt, PutBackFails, PutBackFailsThenSavesAgain, LivesOnMidWrite };
// What happens to the file between the cut and the next run.
enum class After { Nothing, UserAddsALine, Replaced, Removed, NumberGivenToALivingProcess };

struct Row {
    const char* name;
    Run run;
    sys::SaveStep step; // where the run is cut
    After after;
    bool shorter = false; // the new contents are shorter than the old
};

const Row kRows[] = {
    {"cut half-way, left as it was", Run::KilledAt, sys::SaveStep::Overwriting, After::Nothing},
    {"cut half-way, shorter contents", Run::KilledAt, sys::SaveStep::Overwriting, After::Nothing, true},
    {"cut half-way, a line added", Run::KilledAt, sys::SaveStep::Overwriting, After::UserAddsALine},
    {"cut before a byte changed, a line added", Run::KilledAt, sys::SaveStep::Kept, After::UserAddsALine},
    {"cut half-way, shorter, a line added", Run::KilledAt, sys::SaveStep::Overwriting, After::UserAddsALine,
     true},
    {"cut half-way, replaced", Run::KilledAt, sys::SaveStep::Overwriting, After::Replaced},
    {"cut half-way, removed", Run::KilledAt, sys::SaveStep::Overwriting, After::Removed},
    {"cut half-way, its number given to a living process", Run::KilledAt, sys::SaveStep::Overwriting,
     After::NumberGivenToALivingProcess},
    {"cut once the write was whole", Run::KilledAt, sys::SaveStep::Renamed, After::Nothing},
    {"put-back failed, the run ended", Run::PutBackFails, sys::SaveStep::Overwriting, After::Nothing},
    {"put-back failed, the run ended, a line added", Run::PutBackFails, sys::SaveStep::Overwriting,
     After::UserAddsALine},
    {"put-back failed, the run saved again", Run::PutBackFailsThenSavesAgain, sys::SaveStep::Overwriting,
     After::Nothing},
    {"a living run half-way", Run::LivesOnMidWrite, sys::SaveStep::Overwriting, After::Nothing},
};

std::string lines(const char* word, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "C:\\music\\" + std::string(word) + "-" + std::to_string(i) + ".mp3\r\n";
    return text;
}

// The child's watch: what it does at the row's step.
sys::SaveStep g_step;
Run g_run;
int g_reached = -1, g_gate = -1;
std::int64_t g_half = 0;

bool g_watched = false;

void watch(sys::SaveStep step) {
    if (step != g_step || g_watched) return;
    g_watched = true; // a second save goes on unhindered
    if (g_run == Run::KilledAt) ::raise(SIGKILL);
    if (g_run == Run::LivesOnMidWrite) {
        char go = 0;
        (void)!::write(g_reached, "r", 1);
        (void)!::read(g_gate, &go, 1);
    }
    if (g_run == Run::PutBackFails || g_run == Run::PutBackFailsThenSavesAgain) {
        // Nothing more may be written from half-way on: the rest of the write fails, and so
        // does the put-back, which writes the old contents from the start.
        const rlimit limit{rlim_t(g_half), RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
}

class CutWriteTable : public suite_test::SuiteTest {};

TEST_F(CutWriteTable, TheUsersLatestContentsAreNeverReplacedUnsaidAndALivingRunIsNeverTouched) {
    std::vector<std::string> told;
    sys::showFilesLeftAlone([&told](const std::string& text) { told.push_back(text); });
    int n = 0;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        told.clear();
        const std::string folder = scratch + "/row" + std::to_string(++n);
        const std::string list = folder + "/list.plt", second = folder + "/second.plt";
        // Pages of the old list, and the new one a line longer (or half as long).
        const std::string old = lines("old", 400);
        const std::string fresh = row.shorter ? lines("new", 150) : lines("new", 401);
        const std::string third = lines("third", 300);
        writeFile(list, old);
        ASSERT_EQ(::link(list.c_str(), second.c_str()), 0);
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(sys::savesFolder(), ec))
            if (e.path().filename().string().starts_with("old-")) fs::remove(e.path());

        g_step = row.step;
        g_run = row.run;
        g_half = sys::halfWayOf(std::int64_t(old.size()), std::int64_t(fresh.size()));
        int reached[2], gate[2];
        ASSERT_EQ(::pipe(reached), 0);
        ASSERT_EQ(::pipe(gate), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            ::close(reached[0]);
            ::close(gate[1]);
            g_reached = reached[1];
            g_gate = gate[0];
            sys::setSaveStepWatch(watch);
            const bool first = sys::replaceFileContents(list, fresh);
            bool again = true;
            if (row.run == Run::PutBackFailsThenSavesAgain) {
                const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &none);
                again = sys::replaceFileContents(list, third);
                if (!again) std::perror("the second save");
            }
            std::exit(first ? 0 : again ? 1 : 2);
        }
        ::close(reached[1]);
        ::close(gate[0]);
        if (row.run == Run::LivesOnMidWrite) {
            char got = 0;
            ASSERT_EQ(::read(reached[0], &got, 1), 1);
            const std::string cut = readFile(list);
            // The next start while the run lives: its file and its record stay as they are.
            sys::clearUpEndedSaves();
            EXPECT_EQ(readFile(list), cut);
            std::vector<std::string> kept;
            for (const std::string& name : suite_test::savesLeft())
                if (name.starts_with("kept-")) kept.push_back(name);
            EXPECT_EQ(kept.size(), 1u) << "the living run's kept copy stays";
        }
        ::close(gate[1]);
        ::close(reached[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (row.run == Run::KilledAt) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        } else {
            // The first save fails where its put-back fails; the second goes through.
            const int expected = row.run == Run::LivesOnMidWrite ? 0 : 1;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expected) << status;
        }
        const std::string cut = readFile(list);

        std::string users; // what the user made of the file meanwhile, "" when nothing
        pid_t living = -1;
        switch (row.after) {
        case After::Nothing: break;
        case After::UserAddsALine: {
            // Added in place, as `>>` and editors of a file with two names do.
            users = cut + "C:\\music\\the user's own.mp3\r\n";
            const int fd = ::open(list.c_str(), O_WRONLY | O_APPEND);
            ASSERT_TRUE(fd >= 0 && ::write(fd, users.data() + cut.size(), users.size() - cut.size()) > 0);
            ::close(fd);
            break;
        }
        case After::Replaced:
            users = "C:\\music\\a list of the user's own.mp3\r\n";
            writeFile(folder + "/made by an editor", users);
            fs::rename(folder + "/made by an editor", list);
            break;
        case After::Removed: fs::remove(list); break;
        case After::NumberGivenToALivingProcess: {
            // The records of the cut run are named as if its number were a living process's now.
            living = ::fork();
            if (living == 0) {
                ::pause();
                ::_exit(0);
            }
            for (const std::string& name : suite_test::savesLeft()) {
                const auto x = name.find('x');
                const auto dash = name.find('-');
                ASSERT_NE(x, std::string::npos) << name;
                fs::rename(sys::savesFolder() + "/" + name, sys::savesFolder() + "/" +
                                                                name.substr(0, dash + 1) +
                                                                std::to_string(living) + name.substr(x));
            }
            break;
        }
        }
        // The next start.
        sys::clearUpEndedSaves();
        if (living > 0) {
            ::kill(living, SIGKILL);
            ::waitpid(living, nullptr, 0);
        }

        const std::string now = fs::exists(list) ? readFile(list) : "(none)";
        std::string expected;
        const bool userChanged =
            row.after == After::UserAddsALine || row.after == After::Replaced || row.after == After::Removed;
        if (row.after == After::Removed)
            expected = "(none)";
        else if (!users.empty())
            expected = users;
        else if (row.run == Run::PutBackFailsThenSavesAgain)
            expected = third;
        else if (row.step == sys::SaveStep::Renamed || row.run == Run::LivesOnMidWrite)
            expected = fresh;
        else
            expected = old;
        // Named, not shown: the lists are long.
        auto named = [&](const std::string& text) -> std::string {
            if (text == old) return "the old list";
            if (text == fresh) return "the saved list";
            if (text == third) return "the second save's list";
            if (!users.empty() && text == users) return "the user's list";
            return text == "(none)" ? text : std::to_string(text.size()) + " other bytes";
        };
        EXPECT_EQ(named(now), named(expected));
        if (row.after != After::Removed && row.after != After::Replaced) {
            EXPECT_EQ(readFile(second), now) << "one file, two names";
        }
        // The user is told exactly where the file was left alone, and the old contents are kept.
        if (userChanged) {
            EXPECT_EQ(told.size(), 1u);
            const std::string text = told.empty() ? std::string() : told[0];
            EXPECT_NE(text.find(sys::toWindowsPath(list)), std::string::npos) << text;
            const auto at = text.rfind("kept in ");
            const std::string kept = at == std::string::npos ? "" : text.substr(at + 8, text.size() - at - 9);
            EXPECT_TRUE(!kept.empty() && readFile(sys::toHostPath(kept)) == old) << text;
        } else {
            EXPECT_EQ(told, std::vector<std::string>{});
        }
        std::vector<std::string> records;
        for (const std::string& name : suite_test::savesLeft())
            if (!name.starts_with("old-")) records.push_back(name);
        EXPECT_EQ(records, std::vector<std::string>{}) << "every record of an ended run is settled";
    }
    sys::showFilesLeftAlone(nullptr);
}

} // namespace
