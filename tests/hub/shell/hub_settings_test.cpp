/*
 * Checks the settings file in both directions. settingsFileText turns a HubSettings and the folder
 * shown into lines of a 24-character key, an equals sign and a value; applySettingsItems reads
 * such lines into a HubSettings and asks a SettingsEffects for the visible changes. The apply
 * helper runs the reading side with a recorder instead of a window, so a test can compare the
 * stored values as well as the calls and their order. linesOf connects the two sides for the round
 * trip by cutting the written text into items.
 */
#include "hub/shell/hub_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kHome = "C:\\Program Files\\Torvane 2009\\system";

// Records what applying the settings asks of the window.
struct RecordingEffects : hub::SettingsEffects {
    // One list for all effects, so that the order between different kinds of call can be compared
    // too.
    std::vector<std::string> calls;
    void clickSortColumn(int column) override { calls.push_back("column " + std::to_string(column)); }
    void showView(int view) override { calls.push_back("view " + std::to_string(view)); }
    void setListBackColour(std::int32_t c) override { calls.push_back("back " + std::to_string(c)); }
    void setListForeColour(std::int32_t c) override { calls.push_back("fore " + std::to_string(c)); }
    void setEdgeColour(std::int32_t c) override { calls.push_back("edge " + std::to_string(c)); }
    void loadSkin(const std::string& path) override { calls.push_back("skin " + path); }
    void placeWindow(double left, double top) override {
        // The casts drop the fraction: a left of 1234.5 is recorded as 1234.
        calls.push_back("place " + std::to_string(int(left)) + "," + std::to_string(int(top)));
    }
    void shiftRightColumn() override { calls.push_back("shift"); }
};

struct Applied {
    hub::HubSettings settings;
    std::vector<std::string> calls;
};

// Starts from default settings and an empty recorder, so a field that no item touches still shows
// its default afterwards.
Applied apply(const std::vector<std::string>& items) {
    Applied a;
    RecordingEffects effects;
    hub::applySettingsItems(items, kHome, a.settings, effects);
    a.calls = effects.calls;
    return a;
}

// The file's lines as the item reader would give them (no commas in these values).
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The comparison includes the end of the text, so a text closing with a line break gives a
    // last empty line: "a\r\n" becomes "a" and "". Empty text gives one empty line.
    while (start <= text.size()) {
        const auto end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

TEST(HubSettingsFile, DefaultsAreWrittenInKeyOrder) {
    hub::HubSettings s;
    // Keys are padded with spaces to 24 characters before the equals sign. Unset values are
    // written as nothing after it. The last line has neither the folder passed in nor a closing
    // line break, as the default start choice is not 2 or 3.
    const std::string expected = "Use thumb disk caching  =0\r\n"
                                 "Single click directories=no\r\n"
                                 "Single click open files =no\r\n"
                                 "Taskbar is always on top=no\r\n"
                                 "Sort order files method =\r\n"
                                 "Types of views to show  =1\r\n"
                                 "Default Background color=-2147483643\r\n"
                                 "Default Foreground color=-2147483640\r\n"
                                 "Background edge color   =12632256\r\n"
                                 "Anti-virus prg. location=\r\n"
                                 "Left picture prevue/load=no\r\n"
                                 "Number of colors to show=256 colors\r\n"
                                 "Preview jpg and gif pics=no\r\n"
                                 "Use recycle with deletes=no\r\n"
                                 "Adjust for Win XP theme =no\r\n"
                                 "Backup directory / drive=\r\n"
                                 "Program Left            =\r\n"
                                 "Program Top             =\r\n"
                                 "Barview Left            =\r\n"
                                 "Barview Top             =\r\n"
                                 "Shift right column left =no\r\n"
                                 "Previous open directory =";
    EXPECT_EQ(hub::settingsFileText(s, "C:\\shown"), expected);
}

TEST(HubSettingsFile, LastLineCarriesTheFolderOnlyForStartChoicesTwoAndThree) {
    hub::HubSettings s;
    for (int mode : {2, 3}) {
        s.startDirMode = mode;
        const auto text = hub::settingsFileText(s, "D:\\work");
        // The line break before the key ties the match to a whole line, and the one after the
        // folder is expected only with these choices.
        EXPECT_TRUE(text.ends_with("\r\nPrevious open directory =D:\\work\r\n")) << mode;
    }
}

TEST(HubSettingsFile, SkinLineReplacesTheEdgeLine) {
    hub::HubSettings s;
    s.skinPicture = "C:\\skins\\a.jpg";
    const auto lines = linesOf(hub::settingsFileText(s, ""));
    // Still 22 lines, as many as with the defaults: the skin line takes the ninth place, index 8,
    // where the edge colour otherwise stands.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[8], "Background(skin) picture=C:\\skins\\a.jpg");
    for (const auto& line : lines) EXPECT_FALSE(line.starts_with("Background edge color"));
}

TEST(HubSettingsFile, RoundTripKeepsEveryValue) {
    // edgeColour is left at its default on purpose of the format: with a skin set the edge line is
    // not written, so another colour would not come back.
    hub::HubSettings s;
    s.thumbCache = 1;
    s.singleClickDirs = 1;
    s.singleClickFiles = 1;
    s.alwaysOnTop = 1;
    s.sortMethod = 2;
    s.viewMode = 4;
    s.listBackColour = 8421504;
    s.listForeColour = 255;
    s.skinPicture = "C:\\pics\\skin.bmp";
    s.antivirusPath = "C:\\av\\scan.exe";
    s.previewBar = 1;
    s.fullColour = 1;
    s.previewPics = 1;
    s.useRecycle = 1;
    s.xpThemeAdjust = 1;
    s.backupDir = "E:\\";
    s.programLeft = 1234.5;
    s.programTop = 900;
    s.barviewLeft = -15;
    s.barviewTop = 30;
    s.shiftRightColumn = 1;
    // A folder on the last line is read back as choice 3, so this value can survive the trip.
    s.startDirMode = 3;

    const Applied back = apply(linesOf(hub::settingsFileText(s, "D:\\work")));
    const hub::HubSettings& r = back.settings;
    hub::HubSettings expected = s;
    expected.previousDir = "D:\\work"; // the folder shown at the write
    EXPECT_EQ(r, expected);
    // The calls follow the order of the lines in the file. Sort method 2 arrives as a click on
    // column 4, and the window is placed once, with both coordinates. The text ends in a line
    // break here, so the last item is empty and adds nothing.
    EXPECT_EQ(back.calls, (std::vector<std::string>{"column 4", "view 4", "back 8421504", "fore 255",
                                                    "skin C:\\pics\\skin.bmp", "place 1234,900", "shift"}));
    // Written again, the file is the same.
    EXPECT_EQ(hub::settingsFileText(r, "D:\\work"), hub::settingsFileText(s, "D:\\work"));
}

TEST(HubSettingsFile, SortOrderClicksItsColumn) {
    // method is what gets stored and calls the clicks it causes. The two differ: 0 is stored
    // without a click, 1 clicks column 3 twice, while 4 and an empty value leave the setting
    // unset.
    struct Case {
        const char* value;
        std::optional<double> method;
        std::vector<std::string> calls;
    } const cases[] = {
        {"0", 0, {}},
        {"1", 1, {"column 3", "column 3"}},
        {"2", 2, {"column 4"}},
        {"3", 3, {"column 2"}},
        {"4", std::nullopt, {}},
        {"", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        const Applied a = apply({std::string("Sort order files method =") + c.value});
        EXPECT_EQ(a.settings.sortMethod, c.method) << c.value;
        EXPECT_EQ(a.calls, c.calls) << c.value;
    }
}

TEST(HubSettingsFile, OnlyViewsOneToFourAreTaken) {
    for (int view = 1; view <= 4; ++view) {
        const Applied a = apply({"Types of views to show  =" + std::to_string(view)});
        EXPECT_EQ(a.settings.viewMode, view);
        EXPECT_EQ(a.calls, std::vector<std::string>{"view " + std::to_string(view)});
    }
    // The whole value has to match, so "2x" is refused although it starts with a valid digit. A
    // refused value leaves the default view 1 and asks nothing of the window.
    for (const char* other : {"5", "0", "", "2x"}) {
        const Applied a = apply({std::string("Types of views to show  =") + other});
        EXPECT_EQ(a.settings.viewMode, 1) << other;
        EXPECT_TRUE(a.calls.empty()) << other;
    }
}

TEST(HubSettingsFile, FlagWordsAndTheirAsymmetries) {
    // The pointer to member lets one table check different int fields. The words work in two ways:
    // for yes flags only the exact lower-case "yes" gives 1, so "YES" and "1" give 0; for the
    // colour count and the picture preview an empty value gives 1, and "256 colors" or "no" gives
    // 0.
    struct Case {
        const char* item;
        int hub::HubSettings::*field;
        int expected;
    } const cases[] = {
        {"Single click directories=yes", &hub::HubSettings::singleClickDirs, 1},
        {"Single click directories=YES", &hub::HubSettings::singleClickDirs, 0},
        {"Use recycle with deletes=yes", &hub::HubSettings::useRecycle, 1},
        {"Use recycle with deletes=1", &hub::HubSettings::useRecycle, 0},
        {"Number of colors to show=256 colors", &hub::HubSettings::fullColour, 0},
        {"Number of colors to show=full color", &hub::HubSettings::fullColour, 1},
        {"Number of colors to show=", &hub::HubSettings::fullColour, 1},
        {"Preview jpg and gif pics=no", &hub::HubSettings::previewPics, 0},
        {"Preview jpg and gif pics=", &hub::HubSettings::previewPics, 1},
        {"Left picture prevue/load=yes", &hub::HubSettings::previewBar, 1},
        {"Adjust for Win XP theme =yes", &hub::HubSettings::xpThemeAdjust, 1},
        {"Taskbar is always on top=yes", &hub::HubSettings::alwaysOnTop, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(apply({c.item}).settings.*c.field, c.expected) << c.item;
}

TEST(HubSettingsFile, NumbersColoursAndPlaces) {
    // Colours are read from the leading digits, so "65280abc" gives 65280, and an empty value
    // gives 0 instead of the default.
    const Applied a = apply({"Default Background color=-2147483643", "Default Foreground color=65280abc",
                             "Background edge color   =", "Use thumb disk caching  =1",
                             "Program Left            =300", "Program Top             =0"});
    EXPECT_EQ(a.settings.listBackColour, hub::kSystemWindowColour);
    EXPECT_EQ(a.settings.listForeColour, 65280);
    EXPECT_EQ(a.settings.edgeColour, 0);
    EXPECT_EQ(a.settings.thumbCache, 1);
    EXPECT_EQ(a.settings.programLeft, 300);
    EXPECT_EQ(a.settings.programTop, 0);
    // A top of 0 keeps the window where the load centred it.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"back -2147483643", "fore 65280", "edge 0"}));

    // It is the top that triggers the placing. Without a left read before it, the left counts as
    // 0; above, a left of 300 with a top of 0 placed nothing.
    const Applied placed = apply({"Program Top             =450"});
    EXPECT_EQ(placed.calls, std::vector<std::string>{"place 0,450"});
}

TEST(HubSettingsFile, NumbersPastTheirRangeKeepTheDefaults) {
    // Two limits are tried: 1E+400 is beyond a double, whereas 1000000000000 fits a double but not
    // a 32-bit colour. 1E+300 is within a double's range, so the Barview top is kept as read.
    const Applied a = apply({"Default Background color=1E+400", "Default Foreground color=1000000000000",
                             "Use thumb disk caching  =1E+400", "Program Left            =1E+400",
                             "Program Top             =-1E+400", "Barview Left            =1e999",
                             "Barview Top             =1E+300"});
    const hub::HubSettings defaults;
    EXPECT_EQ(a.settings.listBackColour, defaults.listBackColour);
    EXPECT_EQ(a.settings.listForeColour, defaults.listForeColour);
    EXPECT_EQ(a.settings.thumbCache, defaults.thumbCache);
    EXPECT_FALSE(a.settings.programLeft);
    EXPECT_FALSE(a.settings.programTop);
    EXPECT_FALSE(a.settings.barviewLeft);
    EXPECT_EQ(a.settings.barviewTop, 1E+300);
    // Nothing is placed at an infinite top.
    EXPECT_EQ(std::count_if(a.calls.begin(), a.calls.end(),
                            [](const std::string& call) { return call.starts_with("place"); }),
              0);
    // The settings are written out again to show that no infinity reached a stored value.
    const std::string text = hub::settingsFileText(a.settings, "C:\\");
    EXPECT_EQ(text.find("Inf"), std::string::npos) << text;
}

TEST(HubSettingsFile, SkinWithHomeMarker) {
    // The asterisk stands for the home folder and a backslash: "*skins\a.jpg" becomes the home
    // path followed by "\skins\a.jpg", both in the setting and in the path loaded.
    const Applied a = apply({"Background(skin) picture=*skins\\a.jpg"});
    EXPECT_EQ(a.settings.skinPicture, kHome + "\\skins\\a.jpg");
    EXPECT_EQ(a.calls, std::vector<std::string>{"skin " + kHome + "\\skins\\a.jpg"});
    // Words the skin panel stores load nothing but are kept.
    EXPECT_EQ(apply({"Background(skin) picture=random"}).settings.skinPicture, "random");
}

TEST(HubSettingsFile, PreviousDirectorySetsTheStartChoice) {
    // The start choice follows from whether a folder is present: none gives 1, any folder text as
    // below gives 3.
    const Applied empty = apply({"Previous open directory ="});
    EXPECT_EQ(empty.settings.previousDir, "");
    EXPECT_EQ(empty.settings.startDirMode, 1);
    const Applied folder = apply({"Previous open directory =D:\\work"});
    EXPECT_EQ(folder.settings.previousDir, "D:\\work");
    EXPECT_EQ(folder.settings.startDirMode, 3);
}

TEST(HubSettingsFile, IgnoresOtherKeysShortItemsAndItemsBeyondTheLimit) {
    // Keys must match exactly. In turn these items have an extra space before the equals sign, a
    // lower-case first letter, a key cut short, no text, and a full key without an equals sign.
    const Applied a = apply({"Single click directories =yes", "single click directories=yes", "Single click",
                             "", "Backup directory / drive"});
    EXPECT_EQ(a.settings.singleClickDirs, 0);
    EXPECT_EQ(a.settings.backupDir, "");

    // Ignored items count towards the limit. After 100 fillers the 101st item is still applied and
    // the 102nd is not.
    std::vector<std::string> items(100, "x");
    items.push_back("Backup directory / drive=D:\\101");
    items.push_back("Anti-virus prg. location=D:\\102");
    const Applied limited = apply(items);
    EXPECT_EQ(limited.settings.backupDir, "D:\\101");
    EXPECT_EQ(limited.settings.antivirusPath, "");
}

TEST(HubSettingsFile, RepeatedKeysApplyEachTime) {
    // Method 1 clicks its column twice, so two such items make four calls. The anti-virus path
    // asks nothing of the window, and its later value replaces the earlier one.
    const Applied a = apply({"Sort order files method =1", "Sort order files method =1",
                             "Anti-virus prg. location=a", "Anti-virus prg. location=b"});
    EXPECT_EQ(a.calls.size(), 4u);
    EXPECT_EQ(a.settings.antivirusPath, "b");
}

} // namespace
