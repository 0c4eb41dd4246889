#pragma once
// The table of end signals: a program is taken to one of its windows' states and sent SIGTERM (as a
// log-out does) at moments drawn from a seed, each run from the same files. It must end within
// two seconds, by itself, leaving the C: drive and the home folder as its Exit from that state
// leaves them (its settings as Exit writes them, nothing of its own beside the user's files) and
// nothing in its temporary folder (TMPDIR, a folder of each run's own).
//
// The moments come from a fixed seed, so a failure repeats; SIGTERM_TABLE_SEED=<number> draws
// others (the seed is named in every failure).
#include "tests/e2e/roads/hub_road.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace end_signal {

// Relative path -> what stands there: a file's bytes, "<folder>", or "-> target" for a link.
using Tree = std::map<std::string, std::string>;
Tree treeOf(const std::string& root);

// The table's seed: SIGTERM_TABLE_SEED, or the fixed one CI runs with.
unsigned tableSeed();
// `count` moments in [0, most] ms for the row, from the seed.
std::vector<std::chrono::milliseconds> momentsFor(const std::string& row, int count, int most);

using Environment = std::map<std::string, std::optional<std::string>>;

class EndSignalRoad : public hub_road::HubBrowseRoad {
protected:
    struct Row {
        std::string name;
        // Starts the program with `env` added and takes it to the state; its pid.
        std::function<pid_t(const Environment& env)> reach;
        // From the state, ends it as a user does by Exit.
        std::function<void(pid_t)> exit;
        int moments = 3;
        int mostMs = 1000;
        // Files (relative to C: or home) whose bytes depend on the moment (a song's place): only
        // whether they are there is compared.
        std::set<std::string> timed = {};
        // Files a signal may come before (what an extraction or a decode had not written yet), or
        // that the window shown at the signal writes and the one Exit closes does not: when in
        // both, they must be alike.
        std::set<std::string> optional = {};
        // Checks after each signalled run, beside the comparison (what a copy left, say).
        std::function<void()> check = {};
        // Folders outside C: and home the runs write in: emptied before each run.
        std::vector<std::string> outside = {};
    };
    // Runs the row: Exit once, then SIGTERM at each moment, counted from when the state is
    // reached and the program has taken the signal as its own.
    void run(const Row& row);

    // Waits until the process has taken SIGTERM as its own (before, the signal ends it as it ends
    // any process that has not); false when it did not.
    bool catchesEndSignal(pid_t pid);

    // Sends SIGTERM and expects the program to end by itself within two seconds, with code 0;
    // false when it did not end.
    bool endBySignal(pid_t pid);

    // Whether a box of the program's comes up (a message box, a question, an about box).
    bool boxUp(pid_t pid);

    // Makes a ZIP archive at `host` of the files (name, bytes) through Debian's zip.
    void makeZip(const std::string& host, const std::vector<std::pair<std::string, std::string>>& files);

private:
    void keepState();
    void restoreState();
    // A fresh, empty temporary folder for the next run, with TMPDIR set to it.
    Environment freshTemp();
    std::string temp_;
    int runs_ = 0;
    int zips_ = 0;
};

} // namespace end_signal
