// The rows' icons: one lookup a type, programs and icon files one by one, none for a copy that
// is not there.
#include "decoder/archive_window/entry_icons.h"

#include "platform/forms/shell_icons.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/system/current_dir.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Checks that `EntryIcons` asks for as few icons as it can, by giving it a lookup that notes each
// path before passing it on to `forms::shellIcon`. The noted paths and `lookups()` show which rows
// shared an icon, and `iconKeyOf` is tested by itself for the key behind that sharing.
class EntryIconsTest : public forms::testing::FormsTest {};

TEST_F(EntryIconsTest, LookedUpByTypeAndKept) {
    ASSERT_TRUE(sys::ChDrive("C:"));
    for (const char* name : {"a.txt", "b.TXT", "c.jpg", "d.exe", "e.exe", "README", "sub/f.txt"})
        writeFile(driveC + "/w/" + name, "x");
    std::vector<std::string> looked;
    decoder::EntryIcons icons([&](const std::string& path) {
        looked.push_back(path);
        return forms::shellIcon(path);
    });
    const auto icon = [&](const std::string& name) { return icons.icon("C:\\w\\" + name); };
    for (const char* name : {"a.txt", "b.txt", "c.jpg", "d.exe", "e.exe", "readme", "sub", "sub\\f.txt"})
        EXPECT_FALSE(icon(name).empty()) << name;
    // Eight rows, six lookups: `b.txt` and `sub\f.txt` reuse the icon found for `a.txt`.
    EXPECT_EQ(looked, (std::vector<std::string>{"C:\\w\\a.txt", "C:\\w\\c.jpg", "C:\\w\\d.exe",
                                                "C:\\w\\e.exe", "C:\\w\\readme", "C:\\w\\sub"}));
    // The `.txt` icon is already kept, yet a missing copy gets none, so the kept icon alone does
    // not decide.
    EXPECT_TRUE(icon("missing.txt").empty());
    EXPECT_TRUE(icon("missing.exe").empty());
    for (const char* name : {"a.txt", "d.exe", "sub"}) (void)icon(name);
    EXPECT_EQ(icons.lookups(), 6) << "a screenful seen before costs nothing";
}

TEST(IconKey, TypeOrThePathItself) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\w\\a.TXT", ".txt"},
        {"C:\\w\\x.tar.gz", ".gz"},
        {"C:\\w\\setup.exe", "C:\\w\\setup.exe"},
        {"C:\\w\\App.ICO", "C:\\w\\App.ICO"},
        {"C:\\w\\README", "C:\\w\\README"},
        {"C:\\w.d\\README", "C:\\w.d\\README"},
        {"C:\\w\\trailing.", "C:\\w\\trailing."},
    };
    // Only a dot inside the last part of the path, with something after it, makes a type; the one
    // in `w.d` does not.
    for (const auto& [path, key] : cases) EXPECT_EQ(decoder::iconKeyOf(path, false), key) << path;
    EXPECT_EQ(decoder::iconKeyOf("C:\\w\\pics", true), "/folder");
}

} // namespace
