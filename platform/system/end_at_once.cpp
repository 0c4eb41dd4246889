#include "platform/system/end_at_once.h"

#include <atomic>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sys {
namespace {

// The named staged files, where a signal handler may read them. They change only inside a
// EndHeldBack (the guard keeps two threads apart) and the end reads them only while none is
// open, so it never meets them half changed and takes no lock.
struct StagedName {
    std::string staged, record;
    dev_t dev = 0;
    ino_t ino = 0;
};
std::mutex g_guard;
constinit std::vector<StagedName> g_names;

std::atomic<int> g_openWork{0};
std::atomic<bool> g_endAsked{false};
std::atomic<int> g_endStatus{0};

void removeNamed(const StagedName& name) {
    // Only the file this run made goes: a name renamed into place is gone already.
    struct stat st {};
    if (::lstat(name.staged.c_str(), &st) == 0 && st.st_dev == name.dev && st.st_ino == name.ino)
        ::unlink(name.staged.c_str());
    ::unlink(name.record.c_str());
}

// Two threads may come here at once (a signal and the last work closing): each does it all.
[[noreturn]] void endNow() {
    for (const StagedName& name : g_names) removeNamed(name);
    ::_exit(g_endStatus.load());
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

void removeStagedNamesNow() {
    const std::lock_guard lock(g_guard);
    for (const StagedName& name : g_names) removeNamed(name);
    g_names.clear();
}

void noteStagedName(const std::string& staged, dev_t dev, ino_t ino, const std::string& record) {
    const std::lock_guard lock(g_guard);
    g_names.push_back({staged, record, dev, ino});
}

void forgetStagedName(const std::string& staged) {
    const std::lock_guard lock(g_guard);
    std::erase_if(g_names, [&](const StagedName& name) { return name.staged == staged; });
}

} // namespace sys
