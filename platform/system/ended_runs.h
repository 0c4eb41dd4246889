#pragma once
// Files a run names after its process number while it works on them (a save being staged, a
// recording under way, a user's file set aside): a later run finds those of runs that have ended
// and clears them up, since a killed run never could.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace sys {

// Whether no process of that number runs any more.
bool runHasEnded(pid_t pid);

// The process number in a name made as `prefix` + number + "-" + anything; nullopt for any other.
std::optional<pid_t> runOfName(std::string_view name, std::string_view prefix);

// Calls `found` with the plain name of every entry directly in the host folder whose name starts
// with `prefix` + number + "-", where that run has ended. Links and folders are never handed over.
void forEachLeftByEndedRun(const std::string& hostFolder, std::string_view prefix,
                           const std::function<void(const std::string& name)>& found);
// The same for names that `runOf` reads a process number from (nullopt for a name of no run),
// links among them when `linksToo` (a user's link set aside is one).
void forEachLeftByEndedRun(const std::string& hostFolder,
                           const std::function<std::optional<pid_t>(std::string_view name)>& runOf,
                           const std::function<void(const std::string& name)>& found, bool linksToo = false);

} // namespace sys
