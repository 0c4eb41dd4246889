#include "game/start/rules_page.h"

#include "game/start/as_module.h"

#include "platform/forms/open_failure.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/shell_open.h"
#include "platform/system/suite_programs.h"

namespace game {

std::string rulesPagePath() {
    // The page ships in home; a copy in the folder the game started from comes first.
    const std::string started = as::baseDir + "\\" + kHelpPage;
    if (!as::baseDir.empty() && rt::getAttr(started)) return started;
    return sys::suiteHomeDir() + "\\" + kHelpPage;
}

void openRulesPage() {
    const std::string page = rulesPagePath();
    forms::reportOpen(sys::ShellExecuteA("", page, "", "", 1), page);
}

} // namespace game
