#pragma once
// The settings file krvxxp.ini in home, read at the main window's load and written at its unload.
#include "hub/shell/hub_settings.h"

namespace hub {

// Appends a line holding a single blank (which creates a missing file), reads up to 101 items
// and applies them.
void readSettingsFile(const std::string& homeDir, HubSettings& settings, SettingsEffects& effects);

// Replaces the file by the settings; the old file stays whole when this fails (false).
bool writeSettingsFile(const std::string& homeDir, const HubSettings& settings,
                       const std::string& shownFolder);

// What the user is told when the write failed with `error`: the file and why (a read-only file,
// a folder that cannot be written, a full disk). "" when home is missing: with no drive C:
// there is nothing to keep the settings in, and no start is told so twice.
std::string settingsNotSavedText(const std::string& homeDir, int error);

} // namespace hub
