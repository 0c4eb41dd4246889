#pragma once
// The player's settings file media.ini: one setting a line, the key padded with blanks to 24
// characters, "=" in column 25, then the value. Read once at start, written whole at exit.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player {

// A number that can be unset: an unset one writes nothing after its "=".
using OptionalNumber = std::optional<double>;

enum class SettingKey {
    VideoTop,
    VideoLeft,
    VideoHeight,
    VideoWidth,
    LoopPlaylist,
    LoopCd,
    LoopSingle,
    SpecialEffect,
    WaveSpazticity, // recognised, nothing applied
    WaveDelay,
    ListMode, // switches the lists to playlist mode; the value is not applied
    ProgramLeft,
    ProgramTop,
    BarviewLeft,
    BarviewTop,
    LastPlaylist,
    CategoryType,
    SearchPrefix,
    SearchSuffix,
    KeepVideoSize, // recognised, nothing applied
    LastNote,      // recognised, nothing applied
    Skin,          // recognised, nothing applied
};

struct SettingLine {
    SettingKey key;
    std::string value; // everything after column 25
};

// The settings the file carries, with the values a first start has.
struct PlayerSettings {
    std::string videoTop, videoLeft, videoHeight, videoWidth;
    OptionalNumber loopPlaylist, loopCd, loopSingle;
    int specialEffect = 8; // None
    OptionalNumber waveSpazticity;
    int waveDelay = 12;
    OptionalNumber listMode;
    OptionalNumber programLeft, programTop, barviewLeft, barviewTop;
    double lastPlaylist = 0;
    OptionalNumber categoryType;
    std::string searchPrefix, searchSuffix;
};

// The recognised lines of the file's text, in file order (a later line with the same key wins
// when they are applied in turn). Items are read as keyed files are (a comma ends an item,
// quotes are dropped); items shorter than a key and unknown keys are passed over, and every
// item is read however many there are.
std::vector<SettingLine> parseSettings(std::string_view text);

// Stores one line's value; what else the key sets off (moving the window, the effect's
// drawing set-up, filling the playlist lists) is the caller's.
void applySetting(PlayerSettings& settings, const SettingLine& line);

// The 17 lines the player writes at exit, each ending in CR LF.
std::string settingsText(const PlayerSettings& settings);

// `folder`\media.ini, created empty when missing (where the folder can be written); "" when it
// cannot be read.
std::string readSettingsFile(const std::string& folder);

enum class SettingsWrite { Written, NoFolder, Failed };

// Replaces `folder`\media.ini whole (written beside it, then renamed). NoFolder when the folder
// does not exist, Failed (errno says why) when the file cannot be written; the old file is then
// untouched.
[[nodiscard]] SettingsWrite writeSettingsFile(const std::string& folder, const PlayerSettings& settings);

} // namespace player
