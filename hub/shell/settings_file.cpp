/*
 * Reads the settings by handing the file's items to applySettingsItems, writes them by replacing
 * the whole text, and words the message for a failed write.
 */
#include "hub/shell/settings_file.h"

#include "common/list_file.h"
#include "common/settings_not_saved.h"
#include "platform/runtime/files.h"
#include "platform/runtime/filesystem.h"

#include <cstring>
#include <optional>

namespace hub {

namespace {

std::string settingsPath(const std::string& homeDir) { return homeDir + "\\" + kSettingsFileName; }

} // namespace

void readSettingsFile(const std::string& homeDir, HubSettings& settings, SettingsEffects& effects) {
    const std::string path = settingsPath(homeDir);
    const int n = rt::freeFile();
    // A failed open only skips the blank line; the read below is tried all the same, so a file
    // that refuses appending can still supply its settings.
    if (n != 0 && rt::openFile(path, rt::OpenMode::Append, n)) {
        rt::print(n, " ");
        rt::closeFile(n);
    }
    applySettingsItems(common::readListItems(path, kMaxSettingsItems), homeDir, settings, effects);
}

std::string settingsNotSavedText(const std::string& homeDir, int error) {
    const std::optional<int> home = rt::getAttr(homeDir);
    // A plain file under home's name counts as missing too.
    if (!home || !(*home & rt::AttrDirectory)) return {};
    return common::settingsNotSavedText(settingsPath(homeDir), error);
}

bool writeSettingsFile(const std::string& homeDir, const HubSettings& settings,
                       const std::string& shownFolder) {
    return common::replaceTextFile(settingsPath(homeDir), settingsFileText(settings, shownFolder));
}

} // namespace hub
