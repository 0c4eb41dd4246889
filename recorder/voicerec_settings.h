#pragma once
// The recorder's four settings in voicerec.ini: one "key=value" line each, every key exactly
// 25 characters long with its "=" last.
#include <optional>
#include <string>
#include <vector>

namespace recorder {

inline constexpr const char* kSettingsPath = "c:\\program files\\KRVX Strov2 2006\\system\\voicerec.ini";
inline constexpr const char* kKeyMailProgram = "Program to send message =";
inline constexpr const char* kKeyQuality = "Recording size/quality  =";
inline constexpr const char* kKeyFolder = "Default recording folder=";
inline constexpr const char* kKeyName = "Default recording name  =";

// What a settings file says; a key it does not hold stays empty. A key met twice: the later wins.
struct StoredSettings {
    std::optional<std::string> mailProgram;
    std::optional<std::string> quality; // "1", "2" or "3"
    std::optional<std::string> folder;
    std::optional<std::string> name;
};

// The items of the file as the item reader gives them (a comma also ends an item). A missing
// file is created empty when its folder exists; a missing folder reads as no items.
std::vector<std::string> readSettingItems(const std::string& path = kSettingsPath);

// Picks the four keys out of the items; entries shorter than a key and other keys are passed
// over; keys are compared with case.
StoredSettings parseSettingItems(const std::vector<std::string>& items);

// The file's text: the four lines in key order, each ended by CR LF.
std::string settingsText(const std::string& mailProgram, int quality, const std::string& folder,
                         const std::string& name);

// Replaces the file whole (its folder made when missing); false with the error's text.
bool writeSettings(const std::string& text, std::string& error, const std::string& path = kSettingsPath);

} // namespace recorder
