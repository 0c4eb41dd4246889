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

// The entries of the file, one a line (CR LF, CR or LF), blanks before a key skipped; a
// value keeps its commas and quotes. A missing file is created empty when its folder exists; a
// missing folder reads as no entries; a file whose folder cannot be written is still read.
std::vector<std::string> readSettingItems(const std::string& path = kSettingsPath);

// The value as written behind its key, its surrounding quotes dropped (inner ones kept).
std::string settingValue(const std::string& written);
// The value as it is written, so that settingValue gives it back.
std::string writtenValue(const std::string& value);

// Picks the four keys out of the entries; entries shorter than a key and other keys are passed
// over; keys are compared with case.
StoredSettings parseSettingItems(const std::vector<std::string>& items);

// The file's text: the four lines in key order, each ended by CR LF.
std::string settingsText(const std::string& mailProgram, int quality, const std::string& folder,
                         const std::string& name);

// Replaces the file whole (its folder made when missing); false with the message that names the
// file and why.
bool writeSettings(const std::string& text, std::string& error, const std::string& path = kSettingsPath);

} // namespace recorder
