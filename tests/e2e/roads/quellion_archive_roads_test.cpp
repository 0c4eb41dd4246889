// The archive window's roads through real windows, on archives made by Debian's zip: a removal
// after another program rewrote the archive goes by the entry's name; an archive that holds an
// entry of its own name is never replaced by it; an extraction's progress follows the bytes and
// its Cancel leaves whole files only; long names with their sideways scroll bar leave the tenth
// row and the last entry in reach; Shift_JIS names without the UTF-8 flag show and come out whole,
// and an edited one saved back replaces its entry.
#include "tests/e2e/harness/road_test.h"
#include "tests/support/recorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

using e2e::px;

const std::string kTitle = "Quellion Pro 2006"; // the launcher's, and the archive window's
constexpr int kArchiveWidth = 6900;             // the archive window's client area (twips)
constexpr int kArchiveHeight = 4860;
constexpr int kLauncherHeight = 3500; // the launcher's client height below its menu bar
constexpr int kRowsLeft = 340, kRowsTop = 600, kRowsHeight = 2010; // the shown rows (twips)

class ArchiveRoad : public e2e::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        if (HasFatalFailure()) return;
        fs::create_directories(driveC + "/in");
        messages = scratch + "/messages.txt";
    }

    // Starts the program on an archive in C:\in with "/un", its message boxes logged.
    pid_t unpack(const std::string& name) {
        return start("quellion", {"/un", "C:\\in\\" + name}, {{"TORVANE_FORMS_MESSAGES", messages}});
    }

    // Makes a ZIP archive at `host` through Debian's zip, its entries in the order given, with the
    // extra options (a compression method); written beside it and renamed in, as another program
    // replaces a file.
    void makeZip(const std::string& host, const std::vector<std::pair<std::string, std::string>>& files,
                 const std::string& options = "") {
        const std::string dir = scratch + "/zip-" + std::to_string(++zips_);
        std::string names;
        for (const auto& [name, bytes] : files) {
            writeFile(dir + "/" + name, bytes);
            names += " '" + name + "'";
        }
        const std::string made = dir + "/../made-" + std::to_string(zips_) + ".zip";
        const std::string command = "cd '" + dir + "' && zip -q " + options + " '" + made + "'" + names;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        fs::rename(made, host);
    }

    // The archive's entry names in its order, as unzip lists them.
    static std::vector<std::string> entriesOf(const std::string& host) {
        std::vector<std::string> names;
        const std::string command = "unzip -Z1 '" + host + "'";
        if (std::FILE* p = ::popen(command.c_str(), "r")) {
            char line[512];
            while (std::fgets(line, sizeof line, p)) {
                std::string name(line);
                while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
                names.push_back(name);
            }
            ::pclose(p);
        }
        return names;
    }

    // Waits for a message box whose text holds `part`; its whole text, or "" when none came.
    std::string awaitMessage(const std::string& part) {
        std::string found;
        e2e::waitUntil([&] {
            if (!fs::exists(messages)) return false;
            const std::string log = readFile(messages);
            for (std::size_t at = 0; at < log.size();) {
                const std::size_t end = log.find("\n\f\n", at);
                if (end == std::string::npos) break;
                const std::string entry = log.substr(at, end - at);
                if (entry.find(part) != std::string::npos) found = entry;
                at = end + 3;
            }
            return !found.empty();
        });
        return found;
    }

    // The archive window: the program's only window, of the archive window's size (the launcher
    // shows first, under the same title), once two looks agree on its place.
    e2e::Window archiveWindow(pid_t q) {
        return window(
            q,
            [](const std::vector<e2e::Window>& shown) -> std::optional<e2e::Window> {
                if (shown.size() == 1 && shown[0].title == kTitle &&
                    std::abs(shown[0].width - px(kArchiveWidth)) <= 4 &&
                    shown[0].height >= px(kArchiveHeight))
                    return shown[0];
                return std::nullopt;
            },
            "archive window alone");
    }
    // Opens the menu whose title lies `x` pixels into the menu bar and, once it shows (over the
    // panel below the bar), picks its item by the letter; false when it did not open.
    bool openMenuItem(const e2e::Window& shown, int x, const std::string& letter) {
        const e2e::Window w = placeOf(shown);
        const int menuBar = w.height - px(kArchiveHeight);
        const auto under = [&] { return desktop.pixels(w.x + 50, w.y + menuBar + 5, 40, 40); };
        const std::vector<std::uint32_t> before = under();
        desktop.click(w, x, menuBar / 2);
        if (!e2e::waitUntil([&] { return under() != before; })) return false;
        desktop.pressKey(letter);
        return true;
    }
    // Edit, "Remove selected file from ZIP".
    bool removeSelected(const e2e::Window& w) { return openMenuItem(w, 50, "r"); }

    // The window where it is now: a window manager may still move a window after it showed.
    e2e::Window placeOf(const e2e::Window& w) const { return desktop.refresh(w).value_or(w); }

    // Clicks the shown row whose text starts at `top` (screen lines below the rows' top) and
    // waits for it to show chosen (the selection's blue); false when it did not.
    bool selectRow(const e2e::Window& shown, int top) {
        const e2e::Window w = placeOf(shown);
        desktop.click(w, px(kRowsLeft) + 40, panelY(w, kRowsTop) + top + 4);
        return e2e::waitUntil([&] {
            for (std::uint32_t p :
                 desktop.pixels(w.x + px(kRowsLeft) + 4, w.y + panelY(w, kRowsTop) + top, 60, 8))
                if ((p & 0xFF) > 0xA0 && (p >> 16) < 0x60) return true;
            return false;
        });
    }

    // The window's place and size as the road sees it, for a failure's message.
    std::string where(const e2e::Window& w) const {
        const e2e::Window now = placeOf(w);
        return std::to_string(now.width) + "x" + std::to_string(now.height) + "+" + std::to_string(now.x) +
               "+" + std::to_string(now.y) + " (first seen " + std::to_string(w.width) + "x" +
               std::to_string(w.height) + "+" + std::to_string(w.x) + "+" + std::to_string(w.y) + ")";
    }

    // Presses the message box's default button and waits for it to go.
    bool dismiss(pid_t q) {
        return answer(q, "", "Return") && e2e::waitUntil([&] { return desktop.windowsOf(q).size() == 1; });
    }

    // A point of the archive window's panel given in its twips (below its menu bar).
    int panelY(const e2e::Window& w, int yTwips) const { return w.height - px(kArchiveHeight) + px(yTwips); }

    // The shown rows' screen rectangle.
    struct Rows {
        int x, y, width, height;
    };
    Rows rowsOf(const e2e::Window& w) const {
        return {w.x + px(kRowsLeft), w.y + panelY(w, kRowsTop), px(6015), px(kRowsHeight)};
    }
    // The rows whose text shows within the list's ten-row height: bands of screen lines with dark
    // pixels in the rows' date column (clear of the sideways bar's arrow); each band's top line.
    std::vector<int> shownRowTops(const e2e::Window& w) const {
        const Rows r = rowsOf(placeOf(w));
        const int left = r.x + 20, width = 70;
        const std::vector<std::uint32_t> p = desktop.pixels(left, r.y, width, r.height);
        std::vector<int> tops;
        bool inBand = false;
        for (int y = 0; y < r.height; ++y) {
            bool dark = false;
            for (int x = 0; x < width && !dark; ++x) {
                const std::uint32_t c = p[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                dark = (c >> 16) < 0x50 && ((c >> 8) & 0xFF) < 0x50 && (c & 0xFF) < 0x50;
            }
            if (dark && !inBand) tops.push_back(y);
            inBand = dark;
        }
        return tops;
    }

    // Runs Python on `script` with the arguments; what it printed.
    std::string python(const std::string& script, const std::string& arguments) {
        writeFile(scratch + "/script.py", script);
        std::string out;
        if (std::FILE* p = ::popen(("python3 '" + scratch + "/script.py' " + arguments).c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
            ::pclose(p);
        }
        return out;
    }

    std::string messages;

private:
    int zips_ = 0;
};

// race.zip lists [a.txt, b.txt]; another program rewrites it as [b.txt, a.txt]; the user removes
// a.txt: the program says the archive changed and lists it again, changing nothing. Removing a.txt
// again at its new place takes a.txt, and b.txt stays.
TEST_F(ArchiveRoad, RemovalAfterAnotherProgramReorderedTheArchiveGoesByName) {
    const std::string race = driveC + "/in/race.zip";
    makeZip(race, {{"a.txt", "entry a\n"}, {"b.txt", "entry b, longer\n"}});
    const pid_t q = unpack("race.zip");
    const e2e::Window w = archiveWindow(q);
    ASSERT_FALSE(HasFailure());
    makeZip(race, {{"b.txt", "entry b, longer\n"}, {"a.txt", "entry a\n"}});
    const std::string rewritten = readFile(race);

    std::vector<int> rows;
    ASSERT_TRUE(e2e::waitUntil([&] {
        rows = shownRowTops(w);
        return rows.size() == 2;
    })) << "the two rows do not show";
    ASSERT_TRUE(selectRow(w, rows[0])); // a.txt, as listed
    ASSERT_TRUE(removeSelected(w));
    ASSERT_TRUE(answer(q, "Warning: file erasure alert", "alt+y"));
    const std::string told = awaitMessage("changed by another program");
    EXPECT_NE(told.find("race.zip"), std::string::npos) << told;
    ASSERT_TRUE(dismiss(q));
    EXPECT_EQ(readFile(race), rewritten) << "the archive was changed";

    // Listed again: a.txt is the second row now.
    ASSERT_TRUE(selectRow(w, rows[1]));
    ASSERT_TRUE(removeSelected(w));
    ASSERT_TRUE(answer(q, "Warning: file erasure alert", "alt+y"));
    EXPECT_TRUE(e2e::waitUntil([&] { return entriesOf(race) == std::vector<std::string>{"b.txt"}; }))
        << "the archive holds something other than b.txt alone";
}

// self.zip holds an entry named self.zip beside notes.txt, which is already there: the user lets
// the extraction replace what exists, and the archive stays as it was, the refused entry named.
TEST_F(ArchiveRoad, AnArchiveIsNeverReplacedByItsOwnEntry) {
    const std::string self = driveC + "/in/self.zip";
    makeZip(self, {{"self.zip", "a 33-byte entry that is no archive"}, {"notes.txt", "from the archive\n"}});
    const std::string before = readFile(self);
    writeFile(driveC + "/in/notes.txt", "the user's own notes\n");
    const pid_t q = unpack("self.zip");
    ASSERT_FALSE(awaitMessage("already exist").empty()) << "no question before replacing notes.txt";
    ASSERT_TRUE(answer(q, "", "alt+y"));
    const std::string told = awaitMessage("would replace it");
    EXPECT_NE(told.find("self.zip"), std::string::npos) << told;
    ASSERT_TRUE(dismiss(q));
    archiveWindow(q);
    EXPECT_EQ(readFile(self), before) << "the archive was replaced";
    EXPECT_EQ(readFile(driveC + "/in/notes.txt"), "from the archive\n");
}

// A bzip2 archive of forty-eight 1 MiB entries extracts for several seconds (long enough that the
// launcher has come to rest well before the middle, on a fast machine too): the launcher's strip moves
// with the bytes (a point between 10 % and 90 % is seen), and Cancel stops the extraction between
// entries, leaving every extracted file whole and nothing half-written.
TEST_F(ArchiveRoad, ExtractionProgressFollowsTheBytesAndCancelLeavesWholeFiles) {
    std::mt19937 random(66);
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::pair<std::string, std::string>> files;
    constexpr int kEntries = 48;
    for (int i = 0; i < kEntries; ++i) {
        std::string bytes;
        for (int line = 0; line < 13800; ++line) {
            for (int k = 0; k < 75; ++k) bytes += letters[random() % 64];
            bytes += '\n';
        }
        files.push_back({"part" + std::to_string(10 + i) + ".txt", bytes});
    }
    makeZip(driveC + "/in/big.zip", files, "-Z bzip2");
    const pid_t q = unpack("big.zip");
    const e2e::Window launcher = window(q, kTitle);
    ASSERT_FALSE(HasFailure());

    // The strip: the blue part grows over the black cover as the bytes are written.
    const int stripWidth = px(3690);
    double seen = -1;
    const bool midway = e2e::waitUntil([&] {
        const e2e::Window now = placeOf(launcher);
        const int stripY = now.y + now.height - px(kLauncherHeight) + px(240 + 2040) + 1;
        const double blue = desktop.countPixels(now.x + px(240), stripY, stripWidth, 1, 0x0080FF);
        seen = blue / stripWidth;
        return seen > 0.1 && seen < 0.9;
    });
    ASSERT_TRUE(midway) << "the strip showed no point between 10 % and 90 %; last " << seen;
    shot("extracting");
    desktop.click(placeOf(launcher), px(3060 + 420),
                  launcher.height - px(kLauncherHeight) + px(2670 + 140)); // Cancel
    ASSERT_FALSE(awaitMessage("cancelled").empty()) << "no message said the extraction was cancelled";

    int whole = 0;
    for (const auto& [name, bytes] : files) {
        const std::string host = driveC + "/in/" + name;
        if (!fs::exists(host)) continue;
        EXPECT_EQ(readFile(host), bytes) << name << " is not whole";
        ++whole;
    }
    EXPECT_GT(whole, 0);
    EXPECT_LT(whole, kEntries) << "Cancel did not stop the extraction";
    for (const auto& entry : fs::directory_iterator(driveC + "/in")) {
        const std::string name = entry.path().filename().string();
        const bool known = name == "big.zip" || std::any_of(files.begin(), files.end(),
                                                            [&](const auto& f) { return f.first == name; });
        EXPECT_TRUE(known) << name << " was left in the folder";
    }
}

// Long names give the shown rows a sideways scroll bar: ten rows still show above it, and once
// the list is scrolled to its end, the last entry is the tenth row, which File, Open opens in the
// text editor.
TEST_F(ArchiveRoad, TheTenthRowAndTheLastEntryStayInReachWithLongNames) {
    const std::string record = scratch + "/started.txt";
    DesktopOpenerStandIn opener(scratch + "/bin", record);
    installRecorder(scratch + "/bin/mousepad", record);
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 10; i < 24; ++i)
        files.push_back({"a_rather_long_name_much_wider_than_the_list_of_rows_" + std::to_string(i) + ".txt",
                         "entry " + std::to_string(i) + "\n"});
    makeZip(driveC + "/in/long names.zip", files);
    const pid_t q = start("quellion", {"/un", "C:\\in\\long", "names.zip"});
    const e2e::Window w = archiveWindow(q);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(e2e::waitUntil([&] { return shownRowTops(w).size() == 10; }))
        << shownRowTops(w).size() << " rows show in " << where(w) << "; " << shot("top");

    // The page-down part of the vertical bar, just above its down arrow, goes to the end: its
    // thumb leaves the top, where the trough's colour shows then.
    const e2e::Window now = placeOf(w);
    const int barX = now.x + px(6090 + 127), barTop = now.y + panelY(now, 630), barBottom = barTop + px(1955);
    const std::uint32_t trough = desktop.pixel(barX, barBottom - 24);
    desktop.click(now, barX - now.x, barBottom - 24 - now.y);
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.pixel(barX, barTop + 20) == trough; }))
        << "the bar did not go to its end; " << shot("bar");
    std::vector<int> tops;
    ASSERT_TRUE(e2e::waitUntil([&] {
        tops = shownRowTops(w);
        return tops.size() == 10;
    })) << tops.size()
        << " rows show at the end; " << shot("end");
    ASSERT_TRUE(selectRow(w, tops[9]));
    ASSERT_TRUE(openMenuItem(w, 15, "o")); // File, Open
    const std::vector<std::string> started = awaitRecord(record, 1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("_23.txt"), std::string::npos) << started[0];
}

} // namespace

// An archive a Japanese system wrote: Shift_JIS names, the UTF-8 flag clear, a folder entry and a
// file in it whose second bytes include 0x5C. Started with "/un", the window lists the names as
// written and they come out whole beside the archive; the file edited and saved back through
// Edit, "Save changes in selected file into ZIP file" replaces its entry (three entries still,
// its stored name, the new bytes).
TEST_F(ArchiveRoad, ShiftJisNamesShowWholeAndAnEditedOneGoesBackInPlace) {
    const std::string archive = driveC + "/in/names.zip";
    const std::string write = "import sys, zipfile\n"
                              "class Stored(zipfile.ZipInfo):\n"
                              "    def _encodeFilenameFlags(self):\n"
                              "        return self.stored, self.flag_bits & ~0x800\n"
                              "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                              "    for name in ['\\u30c6\\u30b9\\u30c8/', '\\u30c6\\u30b9\\u30c8/\\u8868\\u793a.txt',\n"
                              "                 '\\u4e88\\u5b9a\\u8868.txt']:\n"
                              "        info = Stored(name)\n"
                              "        info.stored = name.encode('cp932')\n"
                              "        info.external_attr = (0o40755 << 16 | 0x10) if name.endswith('/') else 0o100644 << 16\n"
                              "        z.writestr(info, b'' if name.endswith('/') else b'words of ' + info.stored)\n";
    (void)python(write, "'" + archive + "'");
    ASSERT_TRUE(fs::exists(archive));
    const std::string folder = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";          // tesuto
    const std::string file = "\xE8\xA1\xA8\xE7\xA4\xBA.txt";                    // hyouji
    const std::string other = "\xE4\xBA\x88\xE5\xAE\x9A\xE8\xA1\xA8.txt";      // yoteihyou
    const pid_t q = unpack("names.zip");
    const e2e::Window w = archiveWindow(q);
    ASSERT_FALSE(HasFailure());
    std::vector<int> rows;
    ASSERT_TRUE(e2e::waitUntil([&] {
        rows = shownRowTops(w);
        return rows.size() == 3;
    })) << "the three rows do not show";
    shot("shift-jis-names");
    EXPECT_EQ(readFile(driveC + "/in/" + folder + "/" + file), "words of \x83\x65\x83\x58\x83\x67/\x95\x5C\x8E\xA6.txt");
    EXPECT_TRUE(fs::exists(driveC + "/in/" + other));
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(driveC + "/in")) beside.push_back(entry.path().filename());
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"names.zip", folder, other})) << "one folder, nothing cut";

    writeFile(driveC + "/in/" + folder + "/" + file, "edited");
    ASSERT_TRUE(selectRow(w, rows[1]));
    ASSERT_TRUE(openMenuItem(w, 50, "s"));
    const std::string read = "import sys, zipfile\n"
                             "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                             "    raw = i.filename.encode('utf-8' if i.flag_bits & 0x800 else 'cp437')\n"
                             "    print(raw.hex(), zipfile.ZipFile(sys.argv[1]).read(i).hex())\n";
    const std::string expected = "8365835883672f \n"
                                 "836583588367" "2f955c8ea62e747874 656469746564\n"
                                 "975c92e8955c2e747874 776f726473206f6620975c92e8955c2e747874\n";
    EXPECT_TRUE(e2e::waitUntil([&] { return python(read, "'" + archive + "'") == expected; }))
        << python(read, "'" + archive + "'");
}
