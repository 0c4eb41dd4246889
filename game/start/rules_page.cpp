#include "game/start/rules_page.h"

#include "game/start/as_module.h"

#include "platform/system/shell_open.h"

namespace game {

void openRulesPage() { (void)sys::ShellExecuteA("", as::baseDir + "\\" + kHelpPage, "", "", 1); }

} // namespace game
