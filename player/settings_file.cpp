/*
 * Converts the player's settings to and from text lines made of a fixed-width key and a value. For
 * reading, parseSettings splits the text into key and value pairs, and applySetting puts one pair
 * at a time into PlayerSettings, so defaults must be in place beforehand. For writing,
 * settingsText builds the whole text and writeSettingsFile replaces media.ini with it. Both
 * directions take their key texts from kKeys, so a key's spelling is changed in one place.
 */
#include "player/settings_file.h"

#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text_reading.h"
#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"
#include "platform/system/path_join.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <sys/stat.h>

namespace player {

namespace {

// Each key text must be exactly this long, padded with blanks before the "=", because
// parseSettings compares this many characters and takes everything after them as the value.
constexpr size_t kKeyWidth = 25; // the key text with its "="

struct KeyText {
    SettingKey key;
    const char* text;
};

// These texts are the file format, odd spellings and padding included. Changing a single character
// makes the matching lines of existing files unknown, and they are then skipped on reading.
constexpr KeyText kKeys[] = {
    {SettingKey::VideoTop, "Video player window top ="},
    {SettingKey::VideoLeft, "Video player window left="},
    {SettingKey::VideoHeight, "Video player window hght="},
    {SettingKey::VideoWidth, "Video player window widt="},
    {SettingKey::LoopPlaylist, "Loop playlist after done="},
    {SettingKey::LoopCd, "Loop music cd after done="},
    {SettingKey::LoopSingle, "Loop single file playing="},
    {SettingKey::SpecialEffect, "Special effect to use   ="},
    {SettingKey::WaveSpazticity, "Wave spazticity value   ="},
    {SettingKey::WaveDelay, "Wave frequency delay    ="},
    {SettingKey::ListMode, "Radio/file player/notes ="},
    {SettingKey::ProgramLeft, "Program Left            ="},
    {SettingKey::ProgramTop, "Program Top             ="},
    {SettingKey::BarviewLeft, "Barview Left            ="},
    {SettingKey::BarviewTop, "Barview Top             ="},
    {SettingKey::LastPlaylist, "Last playlist used      ="},
    {SettingKey::CategoryType, "Selected catagory type  ="},
    {SettingKey::SearchPrefix, "Web search engine prefix="},
    {SettingKey::SearchSuffix, "Web search engine suffix="},
    {SettingKey::KeepVideoSize, "Keep all video same size="},
    {SettingKey::LastNote, "Last note opened        ="},
    {SettingKey::Skin, "Background picture(skin)="},
};

// A key absent from the table gives an empty text, and its value would then be written with no key
// in front, so a newly written setting needs its row in kKeys first.
const char* keyText(SettingKey key) {
    for (const KeyText& k : kKeys)
        if (k.key == key) return k.text;
    return "";
}

// Feeds text in memory to rt::readTextItem one character at a time, with -1 for the end. The
// unsigned cast keeps a byte of 0xFF at 255, distinct from that end mark.
struct TextSource {
    std::string_view text;
    size_t at = 0;
    int get() { return at < text.size() ? static_cast<unsigned char>(text[at++]) : -1; }
    int peek() const { return at < text.size() ? static_cast<unsigned char>(text[at]) : -1; }
};

// Rounded as the language rounds to a whole number, halves to the even neighbour; one that the
// setting cannot hold leaves the setting as it was (its default), never a wrapped number.
template <typename Whole>
void setRounded(Whole& setting, const std::string& value) {
    // "2.5" gives 2 and "3.5" gives 4. For a short, "40000" is above 32767 and changes nothing.
    // The range is tested before the cast because converting a double that does not fit is
    // undefined.
    const double whole = rt::roundHalfEven(rt::val(value));
    if (std::isfinite(whole) && whole >= double(std::numeric_limits<Whole>::min()) &&
        whole <= double(std::numeric_limits<Whole>::max()))
        setting = static_cast<Whole>(whole);
}

// A number past what a number holds ("1E+400") leaves the setting as it was, so the file never
// gets "Inf" back.
template <typename Number>
void setFinite(Number& setting, const std::string& value) {
    const double number = rt::val(value);
    if (std::isfinite(number)) setting = number;
}

// An unset number becomes an empty value, so its line is still written with nothing after the "=".
std::string numberText(const OptionalNumber& number) { return number ? rt::cstr(*number) : std::string(); }

} // namespace

// Pairs keep the order of the text, and a repeated key gives a pair each time, so when they are
// applied in order the last usable one wins.
std::vector<SettingLine> parseSettings(std::string_view text) {
    std::vector<SettingLine> lines;
    TextSource source{text};
    std::string item;
    while (rt::readTextItem(source, item)) {
        // The length test keeps the view below inside the item. An item of exactly 25 characters
        // passes and yields an empty value.
        if (item.size() < kKeyWidth) continue;
        const std::string_view key(item.data(), kKeyWidth);
        for (const KeyText& k : kKeys) {
            if (key == k.text) {
                lines.push_back({k.key, item.substr(kKeyWidth)});
                break;
            }
        }
    }
    return lines;
}

void applySetting(PlayerSettings& s, const SettingLine& line) {
    const std::string& v = line.value;
    switch (line.key) {
    case SettingKey::VideoTop: s.videoTop = v; break;
    case SettingKey::VideoLeft: s.videoLeft = v; break;
    case SettingKey::VideoHeight: s.videoHeight = v; break;
    case SettingKey::VideoWidth: s.videoWidth = v; break;
    case SettingKey::LoopPlaylist: setFinite(s.loopPlaylist, v); break;
    case SettingKey::LoopCd: setFinite(s.loopCd, v); break;
    case SettingKey::LoopSingle: setFinite(s.loopSingle, v); break;
    case SettingKey::SpecialEffect: setRounded(s.specialEffect, v); break;
    // Going through a short limits the delay to that type's range: "120.5" becomes 120, while
    // "40000" leaves the delay it started with.
    case SettingKey::WaveDelay: {
        short delay = static_cast<short>(s.waveDelay);
        setRounded(delay, v);
        s.waveDelay = delay;
        break;
    }
    case SettingKey::ProgramLeft: setFinite(s.programLeft, v); break;
    case SettingKey::ProgramTop: setFinite(s.programTop, v); break;
    case SettingKey::BarviewLeft: setFinite(s.barviewLeft, v); break;
    case SettingKey::BarviewTop: setFinite(s.barviewTop, v); break;
    case SettingKey::LastPlaylist: setFinite(s.lastPlaylist, v); break;
    case SettingKey::CategoryType: setFinite(s.categoryType, v); break;
    case SettingKey::SearchPrefix: s.searchPrefix = v; break;
    case SettingKey::SearchSuffix: s.searchSuffix = v; break;
    // These keys are recognised but change nothing here. Naming them instead of using a default
    // lets the compiler warn when a new SettingKey has no case.
    case SettingKey::WaveSpazticity:
    case SettingKey::ListMode:
    case SettingKey::KeepVideoSize:
    case SettingKey::LastNote:
    case SettingKey::Skin: break;
    }
}

std::string settingsText(const PlayerSettings& s) {
    // Any nonzero value is written as 1, so 5 becomes "1"; unset and zero both become "0".
    const bool spastic = s.waveSpazticity && *s.waveSpazticity != 0;
    const std::pair<SettingKey, std::string> lines[] = {
        {SettingKey::VideoTop, s.videoTop},
        {SettingKey::VideoLeft, s.videoLeft},
        {SettingKey::LoopPlaylist, numberText(s.loopPlaylist)},
        {SettingKey::LoopCd, numberText(s.loopCd)},
        {SettingKey::LoopSingle, numberText(s.loopSingle)},
        {SettingKey::SpecialEffect, rt::cstr(s.specialEffect)},
        {SettingKey::WaveSpazticity, spastic ? "1" : "0"},
        {SettingKey::WaveDelay, rt::cstr(s.waveDelay)},
        {SettingKey::ListMode, numberText(s.listMode)},
    };
    std::string text;
    for (const auto& [key, value] : lines) text += std::string(keyText(key)) + value + "\r\n";
    // This fixed line has no row in kKeys, so parseSettings skips it. Its place between the list
    // mode and the program position is why the settings are held in two arrays.
    text += "Corner for Barview mode =5\r\n";
    const std::pair<SettingKey, std::string> rest[] = {
        {SettingKey::ProgramLeft, numberText(s.programLeft)},
        {SettingKey::ProgramTop, numberText(s.programTop)},
        {SettingKey::BarviewLeft, numberText(s.barviewLeft)},
        {SettingKey::BarviewTop, numberText(s.barviewTop)},
        {SettingKey::LastPlaylist, rt::cstr(s.lastPlaylist)},
        {SettingKey::CategoryType, numberText(s.categoryType)},
    };
    for (const auto& [key, value] : rest) text += std::string(keyText(key)) + value + "\r\n";
    text += "\r\n";
    return text;
}

std::string readSettingsFile(const std::string& folder) {
    const std::string path = sys::joinPath(folder, "media.ini");
    // A missing file is made empty; one in a folder that cannot be written is read all the same.
    const int number = rt::freeFile();
    // Append creates a missing file without emptying an existing one. When no file number is free,
    // or the open fails, the read below still goes ahead.
    if (number != 0 && rt::openFile(path, rt::OpenMode::Append, number)) (void)rt::closeFile(number);
    return sys::readHostFile(sys::toHostPath(path));
}

SettingsWrite writeSettingsFile(const std::string& folder, const PlayerSettings& settings) {
    const std::string hostFolder = sys::toHostPath(folder);
    struct stat st {};
    // The folder is checked first, so that a missing one is reported as NoFolder and not as a
    // failed write.
    if (hostFolder.empty() || stat(hostFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return SettingsWrite::NoFolder;
    // Cleared so that, after Failed, a caller reading errno does not find an error left by earlier
    // work.
    errno = 0;
    return sys::replaceFileContents(sys::toHostPath(sys::joinPath(folder, "media.ini")),
                                    settingsText(settings))
               ? SettingsWrite::Written
               : SettingsWrite::Failed;
}

} // namespace player
