/*
 * Turns the items of the settings file into HubSettings values, and those values back into the
 * file's text. applySettingsItems cuts each item into key and value, and applyOne stores the value
 * and passes what the window must show to SettingsEffects. Items take effect in file order, which
 * matters where one setting builds on another, as the window's top does on its left.
 * settingsFileText writes the same keys in a fixed order, in the words and numbers that applyOne
 * compares or parses.
 */
#include "hub/shell/hub_settings.h"

#include "platform/runtime/numbers.h"

#include <algorithm>
#include <cmath>

namespace hub {

namespace {

// The closing "=" counts, so a new key text must be padded to exactly this length or applyOne will
// not match it.
constexpr std::size_t kKeyLength = 25;

// The number at the start of the value; one past what a number holds ("1E+400") leaves the
// setting as it was, so the file never gets "Inf" back.
template <typename Number>
void setLeadingNumber(Number& setting, const std::string& value) {
    const double number = rt::val(value);
    // For an optional setting the assignment also marks it as present, even when the number is 0.
    if (std::isfinite(number)) setting = number;
}

// A colour past the colours' range is no colour: the setting keeps its default.
std::optional<std::int32_t> colourOf(const std::string& value) {
    // Rounding comes before the range test, so 2147483647.6 becomes 2147483648 and is refused
    // instead of overflowing the cast.
    const double number = rt::roundHalfEven(rt::val(value));
    // The test is written as a negation so that a NaN, which fails both comparisons, is refused
    // too.
    if (!(number >= -2147483648.0 && number <= 2147483647.0)) return std::nullopt;
    return static_cast<std::int32_t>(number);
}

std::string numberText(double number) { return rt::cstr(number); }

// An unset number leaves nothing behind its key. An unset sort method therefore matches none of
// "0" to "3" when read back and stays unset.
std::string optionalNumberText(const std::optional<double>& number) {
    return number ? numberText(*number) : std::string();
}

const char* yesNo(bool yes) { return yes ? "yes" : "no"; }

// The key must match in full, padding included; an unknown one runs through the chain and changes
// nothing.
void applyOne(const std::string& key, const std::string& value, const std::string& homeDir, HubSettings& s,
              SettingsEffects& effects) {
    namespace k = settings_key;
    if (key == k::thumbCache) {
        setLeadingNumber(s.thumbCache, value);
    } else if (key == k::singleClickDirs) {
        // Only "yes" has an effect here and in the similar branches. Any other text keeps the
        // value the setting already had, so "no" relies on the default of 0.
        if (value == "yes") s.singleClickDirs = 1;
    } else if (key == k::singleClickFiles) {
        if (value == "yes") s.singleClickFiles = 1;
    } else if (key == k::alwaysOnTop) {
        if (value == "yes") s.alwaysOnTop = 1;
    } else if (key == k::sortMethod) {
        // Each method is reached by clicking its column as often as the list view needs.
        if (value == "0") {
            s.sortMethod = 0;
        } else if (value == "1") {
            s.sortMethod = 1;
            // Type order takes two clicks on column 3, while date and size order need one click on
            // theirs.
            effects.clickSortColumn(3);
            effects.clickSortColumn(3);
        } else if (value == "2") {
            s.sortMethod = 2;
            effects.clickSortColumn(4);
        } else if (value == "3") {
            s.sortMethod = 3;
            effects.clickSortColumn(2);
        }
    } else if (key == k::viewMode) {
        if (value == "1" || value == "2" || value == "3" || value == "4") {
            // The four accepted texts are single digits, so "3" gives 3 by subtracting the
            // character '0'.
            s.viewMode = value[0] - '0';
            effects.showView(s.viewMode);
        }
    } else if (key == k::backColour) {
        // A refused colour falls back to the current one, and the window is still told, so it
        // always ends up showing the stored value.
        s.listBackColour = colourOf(value).value_or(s.listBackColour);
        effects.setListBackColour(s.listBackColour);
    } else if (key == k::foreColour) {
        s.listForeColour = colourOf(value).value_or(s.listForeColour);
        effects.setListForeColour(s.listForeColour);
    } else if (key == k::edgeColour) {
        s.edgeColour = colourOf(value).value_or(s.edgeColour);
        effects.setEdgeColour(s.edgeColour);
    } else if (key == k::skinPicture) {
        // A leading "*" stands for the home directory: with home "C:\h", "*a.bmp" becomes
        // "C:\h\a.bmp". Other values, the empty one included, pass unchanged.
        s.skinPicture = !value.empty() && value[0] == '*' ? homeDir + "\\" + value.substr(1) : value;
        effects.loadSkin(s.skinPicture);
    } else if (key == k::antivirusPath) {
        s.antivirusPath = value;
    } else if (key == k::previewBar) {
        if (value == "yes") s.previewBar = 1;
    } else if (key == k::fullColour) {
        // Just the exact text "256 colors" gives 0; anything else, even an empty value, gives 1.
        s.fullColour = value == "256 colors" ? 0 : 1;
    } else if (key == k::previewPics) {
        s.previewPics = value == "no" ? 0 : 1;
    } else if (key == k::useRecycle) {
        if (value == "yes") s.useRecycle = 1;
    } else if (key == k::xpThemeAdjust) {
        if (value == "yes") s.xpThemeAdjust = 1;
    } else if (key == k::backupDir) {
        s.backupDir = value;
    } else if (key == k::programLeft) {
        setLeadingNumber(s.programLeft, value);
    } else if (key == k::programTop) {
        // The window is placed when the top arrives, so the left must come earlier in the file. If
        // it has not, 0 is used for it.
        setLeadingNumber(s.programTop, value);
        // A top of 0 (also an empty value) keeps the centred place of the load.
        if (s.programTop.value_or(0) != 0) effects.placeWindow(s.programLeft.value_or(0), *s.programTop);
    } else if (key == k::barviewLeft) {
        setLeadingNumber(s.barviewLeft, value);
    } else if (key == k::barviewTop) {
        setLeadingNumber(s.barviewTop, value);
    } else if (key == k::shiftRightColumn) {
        if (value == "yes") {
            s.shiftRightColumn = 1;
            effects.shiftRightColumn();
        }
    } else if (key == k::previousDir) {
        s.previousDir = value;
        // An empty folder selects the root directory as the start; any other text selects the
        // folder just stored.
        s.startDirMode = value.empty() ? 1 : 3;
    }
}

} // namespace

void applySettingsItems(const std::vector<std::string>& items, const std::string& homeDir,
                        HubSettings& settings, SettingsEffects& effects) {
    // Set before the loop, so it holds even when there are no items at all.
    settings.showExtensions = 1;
    const std::size_t count = std::min(items.size(), kMaxSettingsItems);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& item = items[i];
        // An item of exactly 25 characters passes and yields an empty value; a shorter one cannot
        // hold a key.
        if (item.size() < kKeyLength) continue;
        applyOne(item.substr(0, kKeyLength), item.substr(kKeyLength), homeDir, settings, effects);
    }
}

std::string settingsFileText(const HubSettings& s, const std::string& shownFolder) {
    namespace k = settings_key;
    std::string text;
    auto line = [&text](const char* key, const std::string& value) {
        text += key;
        text += value;
        text += "\r\n";
    };
    line(k::thumbCache, numberText(s.thumbCache));
    line(k::singleClickDirs, yesNo(s.singleClickDirs != 0));
    line(k::singleClickFiles, yesNo(s.singleClickFiles != 0));
    line(k::alwaysOnTop, yesNo(s.alwaysOnTop != 0));
    line(k::sortMethod, optionalNumberText(s.sortMethod));
    line(k::viewMode, numberText(s.viewMode));
    line(k::backColour, numberText(s.listBackColour));
    line(k::foreColour, numberText(s.listForeColour));
    // The skin and the edge colour share one line of the file: a skin takes it when there is one,
    // and then the edge colour is not written.
    if (!s.skinPicture.empty())
        line(k::skinPicture, s.skinPicture);
    else
        line(k::edgeColour, numberText(s.edgeColour));
    line(k::antivirusPath, s.antivirusPath);
    line(k::previewBar, yesNo(s.previewBar != 0));
    line(k::fullColour, s.fullColour == 1 ? "full color" : "256 colors");
    line(k::previewPics, yesNo(s.previewPics == 1));
    line(k::useRecycle, yesNo(s.useRecycle == 1));
    line(k::xpThemeAdjust, yesNo(s.xpThemeAdjust == 1));
    line(k::backupDir, s.backupDir);
    line(k::programLeft, optionalNumberText(s.programLeft));
    line(k::programTop, optionalNumberText(s.programTop));
    line(k::barviewLeft, optionalNumberText(s.barviewLeft));
    line(k::barviewTop, optionalNumberText(s.barviewTop));
    line(k::shiftRightColumn, yesNo(s.shiftRightColumn != 0));
    text += k::previousDir;
    // In mode 1 the text ends right after the key, so the next read finds an empty value and
    // chooses mode 1 again.
    if (s.startDirMode > 1) {
        text += shownFolder;
        text += "\r\n";
    }
    return text;
}

} // namespace hub
