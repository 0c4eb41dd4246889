#include "platform/system/end_at_once.h"

#include "platform/system/save_records.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace sys {
namespace {

// The named staged files, where a signal handler may read them. They change only inside a
// EndHeldBack (the guard keeps two threads apart) and the end reads them only while none is
// open, so it never meets them half changed and takes no lock.
struct StagedName {
    std::string staged, record; // record: "" where none could be kept
    dev_t dev = 0;
    ino_t ino = 0;
    pid_t run = 0; // a child forked from the run leaves its parent's files alone
};
std::mutex g_guard;
constinit std::vector<StagedName> g_names;

// Where each name stands in g_names, so that a run holding thousands of staged files at once
// (a mail of thousands of attachments) forgets each one without reading all the others. Never
// destroyed: a staged file may be given up by a destructor that runs late in the exit.
std::unordered_multimap<std::string, std::size_t>& positions() {
    static auto* kept = new std::unordered_multimap<std::string, std::size_t>;
    return *kept;
}

// Takes the name at `index` out of g_names: the last one moves into its place.
void dropAt(std::size_t index) {
    const std::size_t last = g_names.size() - 1;
    if (index != last) {
        const auto [from, to] = positions().equal_range(g_names[last].staged);
        for (auto at = from; at != to; ++at)
            if (at->second == last) {
                at->second = index;
                break;
            }
        g_names[index] = std::move(g_names[last]);
    }
    g_names.pop_back();
}

std::atomic<int> g_openWork{0};
std::atomic<bool> g_endAsked{false};
std::atomic<int> g_endStatus{0};

} // namespace

void removeStagedNamesNow() noexcept {
    const pid_t self = ::getpid();
    int records = 0;
    for (const StagedName& name : g_names) {
        if (name.run != self) continue;
        // Only the file this run made goes: a name renamed into place is gone already.
        struct stat st {};
        if (::lstat(name.staged.c_str(), &st) == 0 && st.st_dev == name.dev && st.st_ino == name.ino)
            ::unlink(name.staged.c_str());
        if (!name.record.empty() && ::unlink(name.record.c_str()) == 0) ++records;
    }
    dropRunLockIfIdle(records);
}

namespace {

// Two threads may come here at once (a signal and the last work closing): each does it all.
[[noreturn]] void endNow() {
    removeStagedNamesNow();
    ::_exit(g_endStatus.load());
}

// A process that ends through exit() (a program's End) takes its named staged files with it:
// their records must not outlive them, nor they their records. A thread still at work on a save
// cannot begin another one meanwhile.
void removeStagedNamesAtExit() {
    const std::lock_guard lock(g_guard);
    removeStagedNamesNow();
    g_names.clear();
    positions().clear();
}

void closeWork() {
    if (g_openWork.fetch_sub(1) == 1 && g_endAsked.load()) endNow();
}

} // namespace

void endAtOnce(int status) noexcept {
    g_endStatus.store(status);
    g_endAsked.store(true);
    if (g_openWork.load() == 0) endNow();
}

// How many works this thread has open: one inside another goes on, as the end waits for the outer.
thread_local int t_openHere = 0;

EndHeldBack::EndHeldBack() {
    g_openWork.fetch_add(1);
    if (t_openHere++ == 0 && g_endAsked.load()) {
        --t_openHere;
        closeWork();
        for (;;) ::pause(); // the process is ending
    }
}

EndHeldBack::~EndHeldBack() {
    --t_openHere;
    closeWork();
}

void noteStagedName(const std::string& staged, dev_t dev, ino_t ino, const std::string& record) {
    const std::lock_guard lock(g_guard);
    static const bool atExit = std::atexit(removeStagedNamesAtExit) == 0;
    (void)atExit;
    g_names.push_back({staged, record, dev, ino, ::getpid()});
    positions().emplace(staged, g_names.size() - 1);
}

void forgetStagedName(const std::string& staged) {
    const std::lock_guard lock(g_guard);
    for (auto at = positions().find(staged); at != positions().end(); at = positions().find(staged)) {
        const std::size_t index = at->second;
        positions().erase(at);
        dropAt(index);
    }
}

} // namespace sys
