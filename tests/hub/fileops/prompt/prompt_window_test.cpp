// The prompt dialog in the running hub: what the three commands write into it, what OK does on
// disk, how the main window goes and comes back, and the on-screen keyboard.
#include "hub/browser/item_preview.h"
#include "hub/fileops/prompt/prompt_dialog.h"
#include "platform/forms/testing/key_rules.h"
#include "platform/system/current_dir.h"
#include "tests/hub/shell/hub_window_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;
using forms::testing::click;
using forms::testing::settle;

namespace {

// Each test selects an entry in the listing, calls one of the three commands, edits Text2 and
// leaves through a button, a key or the close box. It then compares the dialog's controls, the
// files on disk and the visibility of the two windows. Paths are written the Windows way and go
// through host() before std::filesystem sees them. The tables run many rows in one hub, so every
// row has to end with the prompt closed before the next command opens it again.
enum class Opens { MakeDirectory, Rename, Delete };

class Prompt : public hub_test::HubWindow {
protected:
    // Refers to the one dialog held in hub::promptDialog, so it is for use while that is loaded.
    // The tables assert isLoaded() before the first call, and a command that opened nothing stops
    // the test there.
    hub::PromptDialog& prompt() { return *hub::promptDialog; }

    // Selects the entry of the shown folder in the listing (made first when it is not there: a
    // file, or a folder for "\" and a name); "" selects nothing. A hyperlink row's name box shows
    // its caption instead.
    void select(const std::string& name, const std::string& shownCaption = {}) {
        // The comparison counts as 1 or 0 here, so "\photos" loses its backslash and "README" is
        // kept whole. The folder comes from the current directory, so a test must have shown its
        // folder before it selects anything.
        const std::string path =
            host(sys::CurDir()) + "/" + (name.empty() ? "" : name.substr(name[0] == '\\'));
        // An entry that is already there is left alone. Writing it again would empty a file whose
        // text the test has just laid down, such as the line in links.hyp.
        if (!name.empty() && !fs::exists(path)) {
            if (name[0] == '\\')
                fs::create_directories(path);
            else
                writeFile(path, "");
        }
        selectEntry(name);
        if (!shownCaption.empty()) hub::showHyperlinkCaption(window(), shownCaption, name);
    }
    // Calls the main window's command methods directly, so no menu or button takes part in opening
    // the prompt.
    void open(Opens command) {
        switch (command) {
        case Opens::MakeDirectory: window().makedir(); break;
        case Opens::Rename: window().renameitem(); break;
        case Opens::Delete: window().delfiles(); break;
        }
    }
    // Settles after the click, so a caller can look at the disk, isLoaded() and both windows
    // straight away. A message that OK will show has to be expected before this call.
    void ok() {
        click(prompt().Command43);
        settle();
    }
    // Files ("name") and folders ("name/") under a host folder.
    static void lay(const std::string& folder, const std::vector<std::string>& entries) {
        // The folder is made even for an empty list, because the "make" rows still need a folder
        // to go to.
        fs::create_directories(folder);
        // Entries are made in the order given and a stream does not create parent folders, so
        // "sub/" has to stand before "sub/inner.txt". An entry must not be empty, since its last
        // character is what tells a folder from a file.
        for (const std::string& e : entries) {
            if (e.back() == '/')
                fs::create_directories(folder + "/" + e);
            else
                std::ofstream(folder + "/" + e) << "x";
        }
    }
    // Binary mode keeps CR LF as it is on disk, so the results can be compared byte for byte. A
    // missing file reads as "".
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Prompt, CommandsFillThePromptForTheSelectedName) {
    // A name splits at its last period: archive.tar.gz gives the answer archive.tar and the
    // extension .gz. A period that ends the name does not count, so a.b. gives a and .b., and
    // File.TXT shows its extension in lower case. Without a period, as in README, or for a
    // hyperlink, the answer starts empty and Check1 is hidden.
    struct Case {
        Opens command;
        const char* selected;
        const char* title;
        const char* upper;
        const char* answer;
        const char* extension;   // Label6
        bool keep;               // Check1 shown and checked
        // Delete offers Option2 only when the selected name has an extension to build a pattern
        // from: report.doc gives "123" with *.doc, README gives "13". With nothing selected just
        // "1" is left.
        const char* options;     // visible options, "123"
        const char* typePattern; // Label2
        const char* typeCaption; // Option2
    };
    // Hidden files (".profile") are not listed, so no user selects one: their fields are the
    // rules test's.
    const Case cases[] = {
        {Opens::Rename, "archive.tar.gz", "Rename file", "archive.tar.gz", "archive.tar", ".gz", true, "",
         "Label2", "All *.* files"},
        {Opens::Rename, "File.TXT", "Rename file", "File.TXT", "File", ".txt", true, "", "Label2",
         "All *.* files"},
        {Opens::Rename, "README", "Rename file", "README", "", "", false, "", "Label2", "All *.* files"},
        {Opens::Rename, "a.b.", "Rename file", "a.b.", "a", ".b.", true, "", "Label2", "All *.* files"},
        {Opens::Rename, "\\photos", "Rename directory", "photos", "", "", false, "", "Label2",
         "All *.* files"},
        {Opens::Rename, "\\my.dir", "Rename directory", "my.dir", "my", ".dir", true, "", "Label2",
         "All *.* files"},
        {Opens::Rename, "LINKS.HYP", "Hyperlink Rename", "", "", "", false, "", "Label2", "All *.* files"},
        {Opens::Rename, "\\bishyp", "Hyperlink Rename", "", "", "", false, "", "Label2", "All *.* files"},
        {Opens::Delete, "report.doc", "Delete files", "*.txx", "report.doc", "", false, "123", "*.doc",
         "All doc files ( *.doc )"},
        {Opens::Delete, "README", "Delete files", "*.txx", "README", "", false, "13", "Label2",
         "All *.* files"},
        // A folder shown selected is offered too: OK hands it to the kill window.
        {Opens::Delete, "\\photos", "Delete files", "*.txx", "\\photos", "", false, "13", "Label2",
         "All *.* files"},
        {Opens::Delete, "", "Delete files", "*.txx", "", "", false, "1", "Label2", "All *.* files"},
    };
    // All rows share this folder. Each one ends in Cancel, so README and photos, made for the
    // rename rows, are still there for the delete rows.
    showFolder("C:\\Data");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        select(c.selected);
        open(c.command);
        ASSERT_TRUE(hub::promptDialog.isLoaded());
        // The reference is for use while the dialog is loaded. After the Cancel click at the end
        // of the row only promptDialog and the main window are asked.
        hub::PromptDialog& p = prompt();
        EXPECT_FALSE(window().Visible());
        EXPECT_TRUE(p.Visible());
        EXPECT_EQ(p.Label29.Caption(), c.title);
        EXPECT_EQ(p.Text3.Text(), c.upper);
        // In a rename Text3 holds the old name and cannot be edited. Delete is the one command
        // here that leaves it enabled.
        EXPECT_EQ(p.Text3.Enabled(), c.command == Opens::Delete);
        EXPECT_EQ(p.Text2.Text(), c.answer);
        EXPECT_EQ(p.Label6.Caption(), c.extension);
        EXPECT_EQ(p.Check1.Visible(), c.keep);
        EXPECT_EQ(p.Check1.Value(), c.keep ? forms::vbChecked : forms::vbUnchecked);
        const std::string options = c.options;
        EXPECT_EQ(p.Option1.Visible(), options.find('1') != std::string::npos);
        EXPECT_EQ(p.Option2.Visible(), options.find('2') != std::string::npos);
        EXPECT_EQ(p.Option3.Visible(), options.find('3') != std::string::npos);
        // Option3 is the preset choice whenever it is offered, which for Delete means that
        // something is selected. Where it is hidden it must be off as well.
        EXPECT_EQ(p.Option3.Value(), options.find('3') != std::string::npos);
        EXPECT_EQ(p.Label2.Caption(), c.typePattern);
        EXPECT_EQ(p.Option2.Caption(), c.typeCaption);
        // The proposed name comes up fully selected, so the first key typed replaces it. The
        // extension is not part of the selection, because it stands in Label6.
        if (c.command == Opens::Rename && *c.answer) {
            EXPECT_EQ(p.Text2.SelText(), c.answer);
        }
        // This changes Text2, so it comes after the checks of what the command filled in. Cancel
        // follows, and *.* is never carried out on the folder.
        if (c.command == Opens::Delete) {
            click(p.Option1);
            EXPECT_EQ(p.Text2.Text(), "*.*");
        }
        click(p.Command58);
        settle();
        EXPECT_FALSE(hub::promptDialog.isLoaded());
        EXPECT_TRUE(window().Visible());
    }

    // Nothing selected: the rename opens nothing. A drive root shows its three characters.
    select("");
    window().renameitem();
    EXPECT_FALSE(hub::promptDialog.isLoaded());
    window().dirBoxGo("C:\\");
    window().makedir();
    EXPECT_EQ(prompt().Label29.Caption(), "Make Directory");
    EXPECT_EQ(prompt().Label32.Caption(), "In sub DIR");
    EXPECT_EQ(prompt().Label33.Caption(), "New directory");
    EXPECT_EQ(prompt().Text3.Text(), "C:\\");
    EXPECT_FALSE(prompt().Text3.Enabled());
    click(prompt().Command58);
}

TEST_F(Prompt, OkActsInTheShownFolder) {
    // A row runs in a fixed order: lay out the entries, select, open the command, run before, type
    // the answer, press OK, then compare. The last three members have defaults, so most rows can
    // leave them out.
    struct Case {
        const char* what;
        std::vector<std::string> entries; // laid out in the case's folder before
        Opens command;
        std::string selected;
        std::optional<std::string> answer; // nullopt keeps what the command filled in
        std::string message;               // "" when OK shows none
        // An answer turned down by the prompt itself, such as nine letters, a period or an empty
        // name, keeps it open for another try. An error from the rename or delete, such as "File
        // already exists", is reported and the prompt closes all the same.
        bool staysOpen;
        // These are looked up as host paths, where a backslash is an ordinary character in a name.
        // That is why "a\b" is listed as absent next to "a": neither a folder nor a file with an
        // odd name may appear.
        std::vector<std::string> present, absent; // relative to the case's folder
        // Runs once the command has filled in the fields and before the answer is typed, which is
        // the moment a user would clear Check1.
        std::function<void(hub::PromptDialog&)> before = {};
        std::string shownCaption = {};
        std::string folder = {}; // "" for a folder of the case's own
    };
    // Renaming report.txt to notes gives notes.txt with Check1 checked and notes without it, while
    // notes.TXT already carries the extension and does not become notes.TXT.txt. In a delete, the
    // selected name a*.txt stands for that one file and spares ab.txt. The same text typed while
    // b.txt is selected is a pattern and removes both a*.txt and ab.txt.
    const std::vector<Case> cases = {
        {"make abc", {}, Opens::MakeDirectory, "", "abc", "", false, {"abc/"}, {}},
        {"make at the root", {}, Opens::MakeDirectory, "", " \\abc", "", false, {"abc/"}, {}, {}, {}, "C:\\"},
        {"make nine letters",
         {},
         Opens::MakeDirectory,
         "",
         "abcdefghi",
         "exceeds 8 character maximum",
         true,
         {},
         {"abcdefghi"}},
        {"make with a period",
         {},
         Opens::MakeDirectory,
         "",
         "abc.d",
         "includes a period",
         true,
         {},
         {"abc.d"}},
        {"make an existing name",
         {"abc/", "abc/keep"},
         Opens::MakeDirectory,
         "",
         "abc",
         "",
         false,
         {"abc/keep"},
         {}},
        {"make a name with a separator", {}, Opens::MakeDirectory, "", "a\\b", "", false, {}, {"a", "a\\b"}},
        {"rename keeps the extension",
         {"report.txt"},
         Opens::Rename,
         "report.txt",
         "notes",
         "",
         false,
         {"notes.txt"},
         {"report.txt"}},
        {"rename without the extension",
         {"report.txt"},
         Opens::Rename,
         "report.txt",
         "notes",
         "",
         false,
         {"notes"},
         {"report.txt", "notes.txt"},
         [](hub::PromptDialog& p) { p.Check1.Value(forms::vbUnchecked); }},
        {"rename as typed",
         {"report.txt"},
         Opens::Rename,
         "report.txt",
         "notes.TXT",
         "",
         false,
         {"notes.TXT"},
         {"report.txt", "notes.TXT.txt"}},
        {"rename a folder",
         {"my.dir/"},
         Opens::Rename,
         "\\my.dir",
         "your",
         "",
         false,
         {"your.dir/"},
         {"my.dir"}},
        {"rename onto an existing name",
         {"report.txt", "notes.txt"},
         Opens::Rename,
         "report.txt",
         "notes",
         "File already exists",
         false,
         {"report.txt", "notes.txt"},
         {}},
        {"rename out of the folder",
         {"report.txt"},
         Opens::Rename,
         "report.txt",
         "..\\x",
         "Bad file name or number",
         false,
         {"report.txt"},
         {"../x.txt", "..\\x.txt"}},
        {"delete all files",
         {"a.txt", "b.doc", ".hidden", "sub/", "sub/inner.txt"},
         Opens::Delete,
         "",
         "*.*",
         "",
         false,
         {".hidden", "sub/inner.txt"},
         {"a.txt", "b.doc"}},
        {"delete without a match",
         {"a.txt"},
         Opens::Delete,
         "",
         "*.zzz",
         "File not found",
         false,
         {"a.txt"},
         {}},
        {"delete the selected file only",
         {"a*.txt", "ab.txt"},
         Opens::Delete,
         "a*.txt",
         std::nullopt,
         "",
         false,
         {"ab.txt"},
         {"a*.txt"}},
        {"delete a typed pattern",
         {"a*.txt", "ab.txt", "b.txt"},
         Opens::Delete,
         "b.txt",
         "a*.txt",
         "",
         false,
         {"b.txt"},
         {"a*.txt", "ab.txt"}},
        {"delete the hyperlink shown by its caption",
         {"links.hyp"},
         Opens::Delete,
         "links.hyp",
         std::nullopt,
         "",
         false,
         {},
         {"links.hyp"},
         {},
         "Docs"},
        {"empty answer", {"report.txt"}, Opens::Rename, "report.txt", "", "", true, {"report.txt"}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = c.folder.empty() ? "C:\\Case" + std::to_string(++n) : c.folder;
        // The entries have to be on disk before the hub goes to the folder. select() then finds
        // them and writes nothing itself.
        lay(host(folder), c.entries);
        window().dirBoxGo(folder);
        select(c.selected, c.shownCaption);
        open(c.command);
        ASSERT_TRUE(hub::promptDialog.isLoaded());
        if (c.before) c.before(prompt());
        // An answer of "" is typed as well and empties the box, which is not the same as nullopt.
        if (c.answer) prompt().Text2.Text(*c.answer);
        // Queued ahead of ok(), because the message comes up while the click is being handled.
        if (!c.message.empty()) dialogs.expectMessage(c.message);
        ok();
        EXPECT_TRUE(dialogs.allAnswered());
        if (!c.message.empty()) {
            EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbOKOnly);
            EXPECT_EQ(dialogs.lastMessage().title, "Torvane 2009");
        }
        EXPECT_EQ(hub::promptDialog.isLoaded(), c.staysOpen);
        // Exactly one of the two windows shows after OK: the prompt if it refused the answer, the
        // main window otherwise.
        EXPECT_EQ(window().Visible(), !c.staysOpen);
        const std::string where = host(folder);
        for (const std::string& e : c.present) EXPECT_TRUE(fs::exists(where + "/" + e)) << e;
        for (const std::string& e : c.absent) EXPECT_FALSE(fs::exists(where + "/" + e)) << e;
        // A row that was refused still has its prompt up, so it is cancelled here and the next
        // command starts from the main window.
        if (c.staysOpen) {
            click(prompt().Command58);
            settle();
        }
    }
}

TEST_F(Prompt, HyperlinkRenameKeepsTheTarget) {
    struct Case {
        const char* line;
        const char* oldCaption; // shown in the old-name box
        const char* caption;
        const char* result;
    };
    // The caption is everything after the first caret, so Desk^top is one caption and is replaced
    // whole. A line without a caret has an empty old caption and gains a caret with the new one.
    // The target before the caret and the line end stay as they were.
    const Case cases[] = {
        {"C:\\Docs\\^Docs\r\n", "Docs", "My docs", "C:\\Docs\\^My docs\r\n"},
        {"hd$\\help.html^Help\r\n", "Help", "Manual", "hd$\\help.html^Manual\r\n"},
        {"!\\Desktop^Desk^top\r\n", "Desk^top", "Desk", "!\\Desktop^Desk\r\n"},
        {"rt$\\Games\r\n", "", "Games", "rt$\\Games^Games\r\n"},
    };
    showFolder("C:\\Links");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each row overwrites the file before selecting it, and select() keeps the text because
        // the file exists.
        writeWindowsFile("C:\\Links\\links.hyp", c.line);
        // The name box shows the caption; the file is the entry's name on disk.
        select("links.hyp", "Docs");
        window().renameitem();
        ASSERT_TRUE(hub::promptDialog.isLoaded());
        EXPECT_EQ(prompt().Label29.Caption(), "Hyperlink Rename");
        EXPECT_EQ(prompt().Label32.Caption(), "Old name");
        // The name box says Docs in every row, yet the second row expects Help here. The old
        // caption is therefore taken from the file's line and not from the box.
        EXPECT_EQ(prompt().Text3.Text(), c.oldCaption);
        prompt().Text2.Text(c.caption);
        ok();
        EXPECT_FALSE(hub::promptDialog.isLoaded());
        EXPECT_EQ(read(host("C:\\Links\\links.hyp")), c.result);
    }

    // A file gone by the time OK is pressed is reported, and nothing is made in its place.
    select("links.hyp");
    window().renameitem();
    // Removed only after the rename has opened the prompt, so that OK is the step that finds the
    // file missing.
    fs::remove(host("C:\\Links\\links.hyp"));
    prompt().Text2.Text("New");
    dialogs.expectMessage("File not found");
    ok();
    EXPECT_FALSE(fs::exists(host("C:\\Links\\links.hyp")));
    EXPECT_TRUE(window().Visible());
}

TEST_F(Prompt, EveryWayOutBringsTheMainWindowBackRelisted) {
    showFolder("C:\\Data");
    // Cancel, the close box and OK, in that order. Each one calls prompt() when it runs, since
    // every round opens the dialog anew.
    const std::function<void()> closers[] = {
        [this] { click(prompt().Command58); },
        [this] { forms::testing::pressCloseBox(prompt()); },
        [this] {
            // Four letters and no period, so the name passes the prompt's own rules and OK really
            // closes it.
            prompt().Text2.Text("made");
            click(prompt().Command43);
        },
    };
    int n = 0;
    for (const auto& close : closers) {
        // The trace shows the count before it is raised, so a failure marked 0 belongs to
        // appeared1.txt.
        SCOPED_TRACE(n);
        window().makedir();
        EXPECT_FALSE(window().Visible());
        const std::string appeared = "appeared" + std::to_string(++n) + ".txt";
        // Written while the main window is hidden. The name can turn up in the listing below only
        // if the folder is read again on the way back.
        writeWindowsFile("C:\\Data\\" + appeared, "x");
        close();
        settle();
        EXPECT_FALSE(hub::promptDialog.isLoaded());
        EXPECT_TRUE(window().Visible());
        EXPECT_TRUE(window().main.Visible());
        const auto names = listingNames(window());
        EXPECT_NE(std::find(names.begin(), names.end(), appeared), names.end());
    }
    EXPECT_TRUE(fs::is_directory(host("C:\\Data\\made")));
}

// Escape does what Cancel does in each face of the prompt: the prompt goes with the name typed
// into it, no later Enter can reach it, and nothing is made or deleted.
TEST_F(Prompt, EscapeCancelsMakeDirectoryAndDelete) {
    showFolder("C:\\Data");
    writeWindowsFile("C:\\Data\\keep.txt", "x");
    for (const Opens command : {Opens::MakeDirectory, Opens::Delete}) {
        SCOPED_TRACE(static_cast<int>(command));
        // Delete puts the selected name into the answer. If Escape were taken for OK, keep.txt
        // would be gone and the last check would notice.
        select(command == Opens::Delete ? "keep.txt" : "");
        open(command);
        EXPECT_EQ(forms::testing::escapeCancelFaults(prompt()), std::vector<std::string>{});
        // The check above may have closed the prompt already, in which case it is opened again for
        // the key press that follows.
        if (!hub::promptDialog.isLoaded()) open(command);
        prompt().Text2.SetFocus();
        // Only the new directory needs a typed name; the delete prompt already holds one.
        if (command == Opens::MakeDirectory) forms::testing::typeText(prompt().Text2, "typed");
        forms::testing::pressKeyInWindow(prompt().Text2, 27);
        settle();
        EXPECT_FALSE(hub::promptDialog.isLoaded());
        EXPECT_TRUE(window().Visible());
        EXPECT_FALSE(fs::exists(host("C:\\Data\\typed")));
        EXPECT_TRUE(fs::exists(host("C:\\Data\\keep.txt")));
    }
}

TEST_F(Prompt, OnScreenKeysTypeIntoTheAnswer) {
    showFolder("C:\\Data");
    window().makedir();
    hub::PromptDialog& p = prompt();
    auto press = [&p](int key) { click(p.letter[key]); };
    press(33); // Upper case
    EXPECT_EQ(p.letter[1].Caption(), "A");
    EXPECT_EQ(p.letter[33].Caption(), "Lower case");
    EXPECT_EQ(p.letter[36].Caption(), "1");
    // Keys 1 and 2 give A and B, 29 a period, 30 a blank, 46 another period and 36 the digit 1,
    // which together make "AB. .1".
    for (int key : {1, 2, 29, 30, 46, 36}) press(key);
    EXPECT_EQ(p.Text2.Text(), "AB. .1");
    press(33);
    EXPECT_EQ(p.letter[1].Caption(), "a");
    EXPECT_EQ(p.letter[33].Caption(), "Upper case");
    // Adds a "c" that Back takes off again, so the text must equal what stood there before the two
    // presses.
    press(3);
    press(35); // Back
    EXPECT_EQ(p.Text2.Text(), "AB. .1");
    press(34); // Clear
    EXPECT_EQ(p.Text2.Text(), "");
    // Clear hands the focus back to the answer box, so typing can go on from the real keyboard.
    EXPECT_EQ(p.ActiveControl(), &p.Text2);
    // Back on an empty answer has nothing to remove and must leave it empty.
    press(35);
    EXPECT_EQ(p.Text2.Text(), "");
    click(p.Command58);
}

TEST_F(Prompt, DefaultButtonFollowsTheHoveredKeyAndTheBackground) {
    showFolder("C:\\Data");
    window().makedir();
    hub::PromptDialog& p = prompt();
    EXPECT_EQ(p.defaultButton(), &p.Command58); // the window has just been painted

    // Hovering is enough to make a key both the default button and the focused control. Its index
    // goes into hoveredKey, where 0 stands for no key.
    forms::testing::mouseMove(p.letter[5], 100, 100);
    EXPECT_EQ(p.defaultButton(), &p.letter[5]);
    EXPECT_EQ(p.ActiveControl(), &p.letter[5]);
    EXPECT_EQ(p.hoveredKey, 5);
    EXPECT_TRUE(p.Label4.Visible());
    EXPECT_EQ(p.Label5.Caption(), "e");
    EXPECT_TRUE(p.letter[5].Font().Bold);
    EXPECT_TRUE(p.letter[5].Font().Underline);

    // Going straight from one key to another must take the bold off the first. A blank would not
    // be seen in Label5, so it is spelled out there.
    forms::testing::mouseMove(p.letter[30], 100, 100);
    EXPECT_FALSE(p.letter[5].Font().Bold);
    EXPECT_FALSE(p.Label4.Visible());
    EXPECT_EQ(p.Label5.Caption(), "(blank space)");

    // Enter presses the highlighted key.
    forms::testing::pressKey(p.letter[30], 13);
    EXPECT_EQ(p.Text2.Text(), " ");
    EXPECT_EQ(p.defaultButton(), &p.Command43); // typing makes OK the default
    settle();
    EXPECT_EQ(p.defaultButton(), &p.Command43); // and a repaint does not take it away

    // Leaving the keys for the background gives the default and the focus to Cancel, even though
    // typing had just made OK the default.
    forms::testing::mouseMove(p.Picture7, 6000, 300);
    EXPECT_EQ(p.defaultButton(), &p.Command58);
    EXPECT_EQ(p.ActiveControl(), &p.Command58);
    EXPECT_EQ(p.hoveredKey, 0);
    EXPECT_EQ(p.Label5.Caption(), "");
    EXPECT_TRUE(p.letter[30].Font().Underline); // only the next highlight takes the underline off

    // The same key can be highlighted again after the background has reset hoveredKey to 0.
    forms::testing::mouseMove(p.letter[30], 100, 100);
    EXPECT_EQ(p.defaultButton(), &p.letter[30]);
    click(p.Command58);
}

// Pictures of the four modes, for looking at: written where SUITE_SCREENSHOTS points.
TEST_F(Prompt, ModesAsPictures) {
    showFolder("C:\\Data");
    writeWindowsFile("C:\\Data\\report.doc", "x");
    writeWindowsFile("C:\\Data\\links.hyp", "C:\\Docs\\^Docs\r\n");
    // Without the variable the pictures go to the fixture's scratch folder, so the drawing and the
    // saving are tested on every run.
    const char* env = std::getenv("SUITE_SCREENSHOTS");
    const std::string out = env ? env : scratch;
    struct Shot {
        Opens command;
        const char* selected;
        const char* file;
    };
    for (const Shot& s : {Shot{Opens::MakeDirectory, "", "prompt-make.png"},
                          Shot{Opens::Rename, "report.doc", "prompt-rename.png"},
                          Shot{Opens::Rename, "links.hyp", "prompt-hyperlink.png"},
                          Shot{Opens::Delete, "report.doc", "prompt-delete.png"}}) {
        select(s.selected);
        open(s.command);
        // Puts one key in its highlighted state, so that each picture shows that too.
        forms::testing::mouseMove(prompt().letter[7], 100, 100);
        settle();
        EXPECT_TRUE(forms::testing::grabPng(prompt(), out + "/" + s.file)) << s.file;
        click(prompt().Command58);
        settle();
    }
}

} // namespace
