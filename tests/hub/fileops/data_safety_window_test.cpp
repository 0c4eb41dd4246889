// The hub's file operations on a real folder tree, tried as a user would: links, a name holding
// a backslash beside a folder of that name, split pieces and their merge, a merge over an existing
// file, packed documents, hyperlinks with commas, the delete questions and the messages. Each is
// judged by the hashes of every file of the tree before and after: only what the user chose
// changes.
#include "common/hyperlink.h"
#include "hub/copmov/copy_move_window.h"
#include "hub/fileops/engine_files.h"
#include "hub/fileops/prompt/prompt_dialog.h"
#include "hub/shell/dispatcher_commands.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/pending_windows.h"
#include "platform/forms/testing/view_input.h"
#include "tests/hub/fileops/file_tree_fixture.h"
#include "tests/platform/zip/zip_test_support.h"

#include "platform/forms/drag.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;
namespace ft = forms::testing;

namespace {

using Tree = hub_test::FileTree;
using hub_test::hashOf;

class DataSafety : public hub_test::FileTreeHub {};

// ---- links ----

TEST_F(DataSafety, ALinkToAFolderIsCopiedAndMovedAsTheLink) {
    struct Case {
        const char* what;
        const char* destination;
        bool move;
    };
    const Case cases[] = {
        {"move to another drive", "E:\\", true},
        {"move on one drive", "C:\\dest", true},
        {"copy to another drive", "E:\\", false},
        {"copy on one drive", "C:\\dest", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fs::remove_all(c("work"));
        fs::remove_all(c("dest"));
        fs::remove_all(scratch + "/outside");
        fs::remove_all(scratch + "/e");
        fs::create_directories(c("dest"));
        fs::create_directories(scratch + "/e");
        writeFile(scratch + "/outside/target/one.txt", "one");
        writeFile(scratch + "/outside/target/sub/two.txt", "two");
        writeFile(c("work/keep.txt"), "keep");
        fs::create_symlink(scratch + "/outside/target", c("work/aalink"));
        window().dirBoxGo("C:\\work");
        clickRow("aalink");

        Tree expected = snapshot();
        const std::string moved = std::string(k.destination[0] == 'E' ? "E/" : "C/dest/") + "aalink";
        expected[moved] = "link " + scratch + "/outside/target";
        if (k.move) expected.erase("C/work/aalink");
        copyOrMove(k.destination, k.move);
        EXPECT_EQ(snapshot(), expected);
        EXPECT_TRUE(dialogs.allAnswered());
    }
}

// ---- a name holding a backslash ----

TEST_F(DataSafety, ANameWithABackslashIsOneFileForEveryOperation) {
    const std::string odd = "back\\slash.txt";
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<void(Tree&)> change; // what the operation does to the tree
    };
    const Case cases[] = {
        {"the trash's prompt and OK",
         [&] {
             window().delfiles();
             ok();
         },
         [&](Tree& t) { t.erase("C/work/" + odd); }},
        {"rename",
         [&] {
             window().renameitem();
             hub::promptDialog->Text2.Text("renamed");
             ok();
         },
         [&](Tree& t) {
             t["C/work/renamed.txt"] = t["C/work/" + odd];
             t.erase("C/work/" + odd);
         }},
        {"clone",
         [&] {
             dialogs.expectInput("Enter a new name for a duplicate file of", "clone.txt");
             window().clonefile();
         },
         [&](Tree& t) { t["C/work/clone.txt"] = t["C/work/" + odd]; }},
        {"inbox",
         [&] {
             dialogs.expectMessage(" has been copied to ");
             window().toinbox();
         },
         [&](Tree& t) {
             t["C/Program Files/Torvane 2009/Inbox"] = "folder";
             t["C/Program Files/Torvane 2009/Inbox/" + odd] = t["C/work/" + odd];
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fs::remove_all(c("work"));
        fs::remove_all(c("Program Files/Torvane 2009/Inbox"));
        writeFile(c("work/" + odd), "the selected file");
        writeFile(c("work/back/slash.txt"), "another file in a folder");
        window().dirBoxGo("C:\\work");
        clickRow(odd);
        EXPECT_EQ(window().Label2.Caption().find("17"), 0u)
            << "the status row shows the selected file's size";
        Tree expected = snapshot();
        k.change(expected);
        k.act();
        EXPECT_EQ(snapshot(), expected);
    }
}

// ---- split pieces and the binary merge ----

std::string patterned(std::size_t length) {
    std::string bytes(length, '\0');
    std::uint32_t x = 12345;
    for (char& b : bytes) b = char((x = x * 1103515245u + 12345u) >> 24);
    return bytes;
}

class Pieces : public DataSafety {
protected:
    // Splits work\big.bin (1,200,000 bytes) at 10000 through the Edit menu's splitter.
    void split() {
        writeFile(c("work/big.bin"), source);
        window().dirBoxGo("C:\\work");
        clickRow("big.bin");
        dialogs.expectInput("Approximate size for each piece", "10000");
        window().splitfile();
    }
    std::vector<std::string> pieceNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(c("work")))
            if (entry.path().filename().string().rfind("big.#", 0) == 0)
                names.push_back(entry.path().filename());
        return names;
    }
    // Selects the names, adds them to the merge list and clicks "Merge these files as binary".
    void merge(const std::vector<std::string>& names) {
        clickRows(names);
        window().List4.Clear();
        window().aload(hub::SelectionAction::MergeList);
        window().command8_Click();
    }
    const std::string source = patterned(1200000);
};

TEST_F(Pieces, OneHundredAndTwentyOnePiecesMergeBackInTheirPartOrder) {
    split();
    std::vector<std::string> names = pieceNames();
    ASSERT_EQ(names.size(), 121u);
    EXPECT_NE(readFile(c("work/big.#121")).find("<> Part 121 of 121\r\n"), std::string::npos);
    fs::remove(c("work/big.bin"));

    Tree expected = snapshot();
    expected["C/work/BIG.BIN"] = "file " + hashOf(source);
    dialogs.expectMessage("   Done.");
    merge(names);
    EXPECT_EQ(snapshot(), expected);
}

TEST_F(Pieces, AnIncompleteOrDoubledSetIsNamedAndNothingIsWritten) {
    split();
    fs::remove(c("work/big.bin"));
    fs::copy_file(c("work/big.#07"), c("work/copy of 7"));
    struct Case {
        const char* what;
        std::function<std::vector<std::string>(std::vector<std::string>)> listed;
        const char* told;
    };
    const auto without = [](std::vector<std::string> names, const std::string& name) {
        names.erase(std::remove(names.begin(), names.end(), name), names.end());
        return names;
    };
    const Case cases[] = {
        {"the small last piece left out", [&](auto n) { return without(n, "big.#121"); },
         "The pieces of BIG.BIN cannot be joined: part 121 of 121 is not on the list. Nothing was written."},
        {"two in the middle left out", [&](auto n) { return without(without(n, "big.#100"), "big.#07"); },
         "parts 7, 100 of 121 are not on the list"},
        {"one listed twice",
         [&](auto n) {
             n.push_back("copy of 7");
             return n;
         },
         "part 7 is listed more than once"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Tree before = snapshot();
        dialogs.expectMessage(k.told);
        merge(k.listed(pieceNames()));
        EXPECT_EQ(snapshot(), before);
    }
    // A last piece cut short loses its surplus byte: told, nothing written.
    const std::string last = readFile(c("work/big.#121"));
    writeFile(c("work/big.#121"), last.substr(0, last.size() - 1));
    const Tree before = snapshot();
    dialogs.expectMessage("the last piece, big.#121, is cut short");
    merge(pieceNames());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Pieces, AnExistingFileNamedInTheHeaderIsReplacedOnlyAfterTheQuestion) {
    const std::string header = "<>This file was partitioned using KRVX Strov2 2006\r\n";
    const auto writePieces = [&](const std::string& name) {
        writeFile(c("work/keep.#01"),
                  header + "<>" + name + "<> Part 1 of 2\r\n" + std::string(1, '\0') + "new ");
        writeFile(c("work/keep.#02"), header + "<>" + name + "<> Part 2 of 2\r\n" + " " + "text..");
    };
    writePieces("keep.txt");
    writeFile(c("work/keep.txt"), "an unrelated file");
    Tree before = snapshot();
    dialogs.expectMessage("C:\\work\\keep.txt already exists.\r Would you like to overwrite this file dated ",
                          forms::vbNo);
    merge({"keep.#01", "keep.#02"});
    EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
    EXPECT_EQ(snapshot(), before);

    before["C/work/keep.txt"] = "file " + hashOf("new text.");
    dialogs.expectMessage("C:\\work\\keep.txt already exists.", forms::vbYes).expectMessage("   Done.");
    merge({"keep.#01", "keep.#02"});
    EXPECT_EQ(snapshot(), before);

    // Where the drive tells case apart, KEEP.TXT is another file than keep.txt: it is written
    // beside it without a question, and keep.txt stays.
    if (!hub::folderTellsCase(c("work"))) return;
    writePieces("KEEP.TXT");
    before = snapshot();
    before["C/work/KEEP.TXT"] = "file " + hashOf("new text.");
    dialogs.expectMessage("   Done.");
    merge({"keep.#01", "keep.#02"});
    EXPECT_EQ(snapshot(), before);
}

// A binary merge of sources with holes keeps the holes: the output takes no more disk than
// its data.
TEST_F(Pieces, APlainMergeKeepsTheHolesOfItsSources) {
    const std::string first = c("work/disk.img.001");
    writeFile(first, "boot sector");
    fs::resize_file(first, 16u << 20);
    {
        std::FILE* out = std::fopen(first.c_str(), "r+b");
        ASSERT_NE(out, nullptr);
        std::fseek(out, 8L << 20, SEEK_SET);
        std::fputs("in the middle", out);
        std::fclose(out);
    }
    writeFile(c("work/disk.img.002"), "the tail");
    struct stat st {};
    ASSERT_EQ(::stat(first.c_str(), &st), 0);
    if (std::int64_t(st.st_blocks) * 512 >= (1 << 20)) GTEST_SKIP() << "the file system keeps no holes";
    dialogs.expectMessage("   Done.");
    merge({"disk.img.001", "disk.img.002"});
    EXPECT_EQ(readFile(c("work/disk.img")), readFile(first) + "the tail");
    ASSERT_EQ(::stat(c("work/disk.img").c_str(), &st), 0);
    EXPECT_LT(std::int64_t(st.st_blocks) * 512, 1 << 20) << "the holes were written out";
}

// ---- packed documents ----

TEST_F(DataSafety, PackedDocumentsOpenWhateverTheirEntriesOrder) {
    zip_test::writeArchive(c("work/pair.txx"), {{.name = "pair.txt", .data = "the document"},
                                                {.name = "other.txt", .data = "another entry"}});
    zip_test::writeArchive(c("work/hostile.txx"), {{.name = "hostile.txt", .data = "the document"},
                                                   {.name = "../../escaped.txt", .data = "bad"}});
    zip_test::writeArchive(c("work/none.txx"), {{.name = "something.txt", .data = "not the document"}});
    writeFile(c("work/broken.dox"), "not an archive");
    window().dirBoxGo("C:\\work");
    const Tree before = snapshot();
    for (const char* item : {"pair.txx", "hostile.txx"}) {
        SCOPED_TRACE(item);
        dialogs.expectMessage("Click AFTER application has loaded the file");
        std::string name = item;
        window().openitem(name);
    }
    const std::vector<hub_test::Start> starts = startsAfterWaiting(2);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NE(starts[0].arguments.back().find("pair.txt"), std::string::npos);
    EXPECT_NE(starts[1].arguments.back().find("hostile.txt"), std::string::npos);

    dialogs.expectMessage("   none.txx cannot be opened: it holds no none.txt.")
        .expectMessage("   broken.dox cannot be opened: it is not a ZIP archive, or it is damaged.");
    for (const char* item : {"none.txx", "broken.dox"}) {
        std::string name = item;
        window().openitem(name);
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(fs::is_empty(scratch + "/tmp")) << "the temporary folders are gone";
    EXPECT_FALSE(fs::exists(scratch + "/escaped.txt"));
}

// ---- hyperlinks and commas ----

TEST_F(DataSafety, HyperlinksKeepTargetsWithCommasAndQuotes) {
    fs::create_directories(c("Docs, old"));
    writeFile(c("work/docs.hyp"), "C:\\Docs, old\\^Docs\r\n");
    writeFile(c("work/a, \"b\".txt"), "a file with a comma and quotes");
    window().dirBoxGo("C:\\work");

    // Renamed: the target stays whole.
    clickRow("docs.hyp");
    window().renameitem();
    hub::promptDialog->Text2.Text("New");
    Tree expected = snapshot();
    expected["C/work/docs.hyp"] = "file " + hashOf("C:\\Docs, old\\^New\r\n");
    ok();
    EXPECT_EQ(snapshot(), expected);

    // Followed: the folder is shown, no question about deleting the link.
    std::string item = "docs.hyp";
    window().openitem(item);
    EXPECT_EQ(sys::CurDir(), "C:\\Docs, old");
    window().dirBoxGo("C:\\work");

    // Made by the copy/move window: written under the name with its comma, and followed back.
    clickRow("a, \"b\".txt");
    window().aload(hub::SelectionAction::CopyMove);
    hub::copyMoveShow(
        {.caption = "..to the drive", .sourceFolder = "C:\\work", .destination = "C:\\work", .modal = false});
    for (int i = 0; i < 10000 && !hub::copyMoveWindow->prepared; ++i) ft::settle();
    dialogs.expectInput("Screen name for hyperlink to a, \"b\".txt", "Comma, \"quoted\"");
    expected = snapshot();
    const std::string line = "c:\\work\\a, \"b\".txt^Comma, \"quoted\"\r\n";
    expected["C/work/a, \"b\".hyp"] = "file " + hashOf(line);
    ft::click(hub::copyMoveWindow->Command4);
    EXPECT_EQ(snapshot(), expected);
    EXPECT_EQ(common::readHyperlinkFile("C:\\work\\a, \"b\".hyp").target, "c:\\work\\a, \"b\".txt");
}

// ---- the delete questions ----

TEST_F(DataSafety, TheDeletePromptCancelsOnABareEnter) {
    writeFile(c("work/report.doc"), "report");
    window().dirBoxGo("C:\\work");
    clickRow("report.doc");
    const Tree before = snapshot();
    window().delfiles();
    hub::PromptDialog& p = *hub::promptDialog;
    EXPECT_EQ(p.Text2.Text(), "report.doc");
    EXPECT_EQ(p.defaultButton(), &p.Command58);
    ft::pressKey(p.Text2, 13);
    ft::settle();
    EXPECT_FALSE(hub::promptDialog.isLoaded());
    EXPECT_EQ(snapshot(), before);

    // Once the user has typed, Enter is OK.
    clickRow("report.doc");
    window().delfiles();
    ft::typeText(hub::promptDialog->Text2, "x");
    EXPECT_EQ(hub::promptDialog->defaultButton(), &hub::promptDialog->Command43);
    ft::click(hub::promptDialog->Command58);
}

TEST_F(DataSafety, APermanentDeleteByADropAsksFirst) {
    writeFile(c("work/one.txt"), "1");
    writeFile(c("work/two.txt"), "2");
    writeFile(c("work/stay.txt"), "3");
    writeFile(scratch + "/outside/far.txt", "far");
    writeFile(scratch + "/outside/tree/in.txt", "in");
    fs::create_symlink(scratch + "/e", scratch + "/outside/tree/link");
    writeFile(scratch + "/e/kept.txt", "behind the link");
    window().dirBoxGo("C:\\work");
    clickRows({"one.txt", "two.txt"});
    Tree expected = snapshot();
    dialogs.expectMessage("Delete these 2 files permanently?", forms::vbNo);
    window().Image1_DragDrop(4, nullptr, 0, 0);
    EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
    EXPECT_EQ(snapshot(), expected);

    dialogs.expectMessage("Delete these 2 files permanently?", forms::vbYes);
    window().Image1_DragDrop(4, nullptr, 0, 0);
    expected.erase("C/work/one.txt");
    expected.erase("C/work/two.txt");
    EXPECT_EQ(snapshot(), expected);

    // From another program: a file and a folder, after the same question; the folder through the
    // kill window, never through its link.
    const std::string far = sys::toWindowsPath(scratch + "/outside/far.txt");
    const std::string tree = sys::toWindowsPath(scratch + "/outside/tree");
    forms::DataObject dropped({far, tree}, "", true);
    int effect = 0;
    dialogs.expectMessage("Delete 1 file and 1 folder permanently?", forms::vbYes);
    EXPECT_TRUE(withCopyMoveWindow([&] { window().Image1_OLEDragDrop(4, dropped, effect, 1, 0, 0, 0); },
                                   [](hub::CopyMoveWindow& k) { ft::click(k.Command8); }));
    for (const char* gone : {"outside/far.txt", "outside/tree", "outside/tree/in.txt", "outside/tree/link"})
        expected.erase(gone);
    EXPECT_EQ(snapshot(), expected);
}

// ---- messages ----

TEST_F(DataSafety, MessagesNameWhatTheyConcern) {
    writeFile(c("work/upper.txt"), "lower case");
    fs::create_directories(c("work/t/u"));
    writeFile(c("work/t/u/in.txt"), "in");
    writeFile(c("work/ro.txt"), "read-only");
    fs::permissions(c("work/ro.txt"), fs::perms::owner_read | fs::perms::group_read);
    window().dirBoxGo("C:\\work");

    // Into the folder the items are in, or into one of them: said, nothing moves.
    const Tree before = snapshot();
    struct Case {
        std::vector<std::string> items;
        const char* destination;
        const char* told;
    };
    const Case cases[] = {
        {{"upper.txt"}, "C:\\work", "   C:\\work is the folder these files are in already"},
        {{"t"}, "C:\\work\\t\\u", "   C:\\work\\t\\u lies inside C:\\work\\t, and a folder cannot be copied"},
        {{"t"}, "C:\\work\\t", "   C:\\work\\t lies inside C:\\work\\t"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.destination);
        clickRows(k.items);
        window().aload(hub::SelectionAction::CopyMove);
        hub::copyMoveShow({.caption = "..to the drive",
                           .sourceFolder = "C:\\work",
                           .destination = k.destination,
                           .modal = false});
        for (int i = 0; i < 10000 && !hub::copyMoveWindow->prepared; ++i) ft::settle();
        dialogs.expectMessage(k.told);
        ft::click(hub::copyMoveWindow->Command2);
        EXPECT_TRUE(hub::copyMoveWindow.isLoaded()) << "the window stays for another destination";
        (void)hub::copyMoveWindow.unload();
        EXPECT_EQ(snapshot(), before);
    }

    // A failure names its file.
    clickRow("ro.txt");
    window().delfiles();
    dialogs.expectMessage("Path/File access error (the file is read-only): ro.txt");
    ok();
    EXPECT_EQ(snapshot(), before);
}

// ---- one selection ----

// The drive bar's label for a drive letter (the bar read again: E: came after the start).
int driveLabel(hub::MainWindow& f, char letter) {
    f.drvopensave.Refresh();
    f.dch();
    for (int i = 0; i <= 15; ++i) {
        const std::string caption = f.Label5.exists(i) ? f.Label5[i].Caption() : std::string();
        // The bar writes its letters small ("e:", " e:" for a drive not shown).
        if (caption.size() >= 2 &&
            std::toupper(static_cast<unsigned char>(caption[caption.size() - 2])) == letter)
            return i;
    }
    return -1;
}

// Whatever a command put on the merge list (or carried from another folder) never rides along:
// every route that hands the selection on takes the rows the listing shows selected, and only
// those change on disk.
TEST_F(DataSafety, EveryRouteCarriesTheShownSelectionAlone) {
    struct Route {
        const char* what;
        std::function<void()> open; // opens the copy/move window on the selection
        bool modal;
        bool hyperlinks; // the window makes hyperlinks instead of moving
    };
    const Route routes[] = {
        {"the popup's Copy / Move onto a drive",
         [&] { hub::runCommand(window(), {.code = hub::Command::CopyToDrive, .text = "E:"}); }, false, false},
        {"a drop on the drive letter",
         [&] { window().Label5_DragDrop(driveLabel(window(), 'E'), &window().ListView1, 0, 0); }, true,
         false},
        {"Make hyperlinks here",
         [&] { hub::runCommand(window(), {.code = hub::Command::CopyToDrive, .text = "E:"}); }, false, true},
    };
    const std::string names[] = {"f1.txt", "f2.txt", "f3.txt", "f4.txt"};
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        for (const char* folder : {"work", "next"}) {
            fs::remove_all(c(folder));
            for (const std::string& name : names)
                writeFile(c(std::string(folder) + "/" + name), folder + name);
        }
        fs::remove_all(scratch + "/e");
        fs::create_directories(scratch + "/e");
        ASSERT_GE(driveLabel(window(), 'E'), 0);

        // f3 goes onto the merge list, then f4 alone is selected and handed on.
        window().dirBoxGo("C:\\work");
        clickRow("f3.txt");
        hub::runCommand(window(), {.code = hub::Command::AddToMergeList});
        clickRow("f4.txt");
        for (const auto& [shown, picked] :
             {std::pair<const char*, std::vector<std::string>>{"work", {"f4.txt"}},
              {"next", {"f1.txt", "f2.txt"}}}) {
            SCOPED_TRACE(shown);
            if (std::string(shown) == "next") {
                // A merge in one folder, a copy of two files in the next (which holds files of
                // the names carried before).
                window().dirBoxGo("C:\\work");
                clickRow("f3.txt");
                hub::runCommand(window(), {.code = hub::Command::AddToMergeList});
                window().dirBoxGo("C:\\next");
                clickRows(picked);
            }
            Tree expected = snapshot();
            for (const std::string& name : picked) {
                const std::string from = std::string("C/") + shown + "/" + name;
                if (route.hyperlinks) {
                    expected["E/" + name.substr(0, 2) + ".hyp"] =
                        "file " +
                        hashOf("c:\\" + std::string(shown) + "\\" + name + "^" + name.substr(0, 2) + "\r\n");
                    dialogs.expectInput("Screen name for hyperlink to " + name, name.substr(0, 2));
                } else {
                    expected["E/" + name] = expected[from];
                    expected.erase(from);
                }
            }
            std::string total;
            bool opened = false;
            const auto whenOpen = [&](hub::CopyMoveWindow& k) {
                opened = true;
                total = k.Label6[0].Caption();
                k.Check1.Value(forms::vbChecked);
                ft::click(route.hyperlinks ? k.Command4 : k.Command2);
            };
            if (route.modal) {
                (void)withCopyMoveWindow(route.open, whenOpen);
            } else {
                // The popup's window is not modal: it is worked once it has counted its job.
                route.open();
                for (int i = 0; i < 10000 && hub::copyMoveWindow.isLoaded() && !hub::copyMoveWindow->prepared;
                     ++i)
                    ft::settle();
                if (hub::copyMoveWindow.isLoaded() && hub::copyMoveWindow->prepared)
                    whenOpen(*hub::copyMoveWindow);
                for (int i = 0; i < 10000 && hub::copyMoveWindow.isLoaded(); ++i) ft::settle();
            }
            ASSERT_TRUE(opened);
            EXPECT_EQ(total, std::to_string(picked.size()) + "  files total");
            EXPECT_EQ(snapshot(), expected);
            EXPECT_TRUE(dialogs.allAnswered());
        }
    }
}

// Keys move the selection the listing shows, and the name box, the trash and the drives follow.
TEST_F(DataSafety, KeysMoveTheSelectionEveryCommandUses) {
    for (int i = 1; i <= 40; ++i)
        writeFile(c("work/n" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".dat"), "n");
    window().dirBoxGo("C:\\work");
    hub::MainWindow& f = window();
    ft::clickItem(f.ListView1, 2);
    struct Key {
        int code;
        const char* name;
    };
    const Key keys[] = {{35, "n40.dat"}, {36, "n01.dat"}, {40, "n02.dat"},
                        {34, ""},        {33, "n01.dat"}, {38, "n01.dat"}};
    for (const Key& k : keys) {
        SCOPED_TRACE(k.code);
        ft::pressKey(f.ListView1, k.code);
        ft::settle();
        const std::vector<std::string> selected = f.selectedEntries();
        ASSERT_EQ(selected.size(), 1u);
        if (*k.name) {
            EXPECT_EQ(selected[0], k.name);
        }
        EXPECT_EQ(f.txtOpenSave.Text(), selected[0]) << "the name box names the selection";
    }
    ft::pressKey(f.ListView1, 35);
    ft::settle();
    Tree expected = snapshot();
    expected.erase("C/work/n40.dat");
    dialogs.expectMessage("Delete n40.dat permanently?", forms::vbYes);
    f.Image1_DragDrop(4, &f.ListView1, 0, 0);
    EXPECT_EQ(snapshot(), expected);
    // The trash's own prompt offers the selected file too.
    ft::pressKey(f.ListView1, 36);
    ft::settle();
    f.delfiles();
    EXPECT_EQ(hub::promptDialog->Text2.Text(), "n01.dat");
    (void)hub::promptDialog.unload();
    f.Show();
}

// A press on a selected row or label keeps the selection, and a drag from it carries all of it
// onto the trash; a click there without a drag selects that one alone.
TEST_F(DataSafety, ADragFromASelectedRowCarriesTheWholeSelection) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) writeFile(c(std::string("work/") + name), name);
    hub::MainWindow& f = window();
    // The details view: rows 1 and 2 selected, row 1 pulled onto the trash.
    window().dirBoxGo("C:\\work");
    clickRows({"a.txt", "b.txt"});
    Tree expected = snapshot();
    dialogs.expectMessage("Delete these 2 files permanently?", forms::vbYes);
    ft::dragItem(f.ListView1, 1, f.Image1[4]);
    expected.erase("C/work/a.txt");
    expected.erase("C/work/b.txt");
    EXPECT_EQ(snapshot(), expected);
    EXPECT_TRUE(dialogs.allAnswered());

    // The label list: a click on a selected label without a drag leaves it selected alone.
    for (const char* name : {"a.txt", "b.txt"}) writeFile(c(std::string("work/") + name), name);
    f.vuefmt(1);
    // A press starts the label's drag; a release where it began drops it on the label itself.
    const auto press = [&](int label, int shift) {
        ft::mouseDown(f.Label20[label], 30, 30, forms::vbLeftButton, shift);
        ft::mouseUp(f.Label20[label], 30, 30);
    };
    const auto release = [&](int label) {
        f.Label20_DragDrop(label, &f.Label20[label], 30, 30);
        f.Label20[label].Drag(forms::vbCancelDrag);
    };
    press(1, 0);
    release(1);
    press(2, forms::vbCtrlMask);
    release(2);
    EXPECT_EQ(f.selectedEntries(), (std::vector<std::string>{"a.txt", "b.txt"}));
    ft::mouseDown(f.Label20[1], 30, 30);
    EXPECT_EQ(f.selectedEntries(), (std::vector<std::string>{"a.txt", "b.txt"})) << "the press keeps both";
    dialogs.expectMessage("Delete these 2 files permanently?", forms::vbNo);
    f.Image1_DragDrop(4, &f.Label20[1], 0, 0); // the drag reaches the trash
    f.Label20[1].Drag(forms::vbCancelDrag);
    ft::mouseDown(f.Label20[1], 30, 30);
    release(1); // a click: no drag
    EXPECT_EQ(f.selectedEntries(), (std::vector<std::string>{"a.txt"})) << "the click selects one";
    f.vuefmt(3);
}

// Names that differ only in case are two files on a drive that tells case apart: no question,
// both copied.
TEST_F(DataSafety, NamesDifferingInCaseAreTwoFilesWhereTheDriveTellsCase) {
    writeFile(c("work/UPPER.TXT"), "upper case");
    writeFile(c("work/upper.txt"), "lower case");
    window().dirBoxGo("C:\\work");
    ASSERT_TRUE(hub::folderTellsCase(scratch + "/e"));
    for (bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        fs::remove_all(scratch + "/e");
        fs::create_directories(scratch + "/e");
        clickRows({"UPPER.TXT", "upper.txt"});
        Tree expected = snapshot();
        expected["E/UPPER.TXT"] = expected["C/work/UPPER.TXT"];
        expected["E/upper.txt"] = expected["C/work/upper.txt"];
        copyOrMove("E:\\", move);
        if (move) {
            expected.erase("C/work/UPPER.TXT");
            expected.erase("C/work/upper.txt");
        }
        EXPECT_EQ(snapshot(), expected);
        // Copied again: each meets its own name, and the question names it.
        if (!move) {
            dialogs.expectMessage(" already exists.", forms::vbNo)
                .expectMessage(" already exists.", forms::vbNo);
            copyOrMove("E:\\", false);
            EXPECT_EQ(snapshot(), expected);
            const std::vector<std::string>& seen = dialogs.seen();
            ASSERT_GE(seen.size(), 2u);
            const std::string asked = seen[seen.size() - 2] + seen.back();
            EXPECT_NE(asked.find("E:\\UPPER.TXT already exists."), std::string::npos) << asked;
            EXPECT_NE(asked.find("E:\\upper.txt already exists."), std::string::npos) << asked;
        }
    }
}

// A shown folder that another program renamed is said to be gone, and its nearest parent shown;
// nothing is copied from it. The hub's own new files show at once.
TEST_F(DataSafety, AShownFolderChangedOutsideAndNewFilesOfTheHub) {
    writeFile(c("work/sub/deep/f.txt"), "f");
    window().dirBoxGo("C:\\work\\sub\\deep");
    clickRow("f.txt");
    fs::rename(c("work/sub"), c("work/renamed"));
    const Tree before = snapshot();
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Refresh", [&] { window().refreshlist(); }},
        {"Copy onto a drive",
         [&] { hub::runCommand(window(), {.code = hub::Command::CopyToDrive, .text = "E:"}); }},
        {"a drop on the drive letter",
         [&] { window().Label5_DragDrop(driveLabel(window(), 'E'), &window().ListView1, 0, 0); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fs::create_directories(c("work/sub/deep"));
        window().dirBoxGo("C:\\work\\sub\\deep");
        fs::remove_all(c("work/sub/deep"));
        dialogs.expectMessage(
            "   C:\\work\\sub\\deep is no longer there: another program has moved, renamed or "
            "deleted it. Now showing C:\\work\\sub.");
        k.act();
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(sys::CurDir(), "C:\\work\\sub");
        EXPECT_FALSE(hub::copyMoveWindow.isLoaded() && hub::copyMoveWindow->Visible());
        window().dirBoxGo("C:\\work");
        fs::remove_all(c("work/sub"));
        EXPECT_EQ(snapshot(), before);
    }

    // A new hyperlink and hyperlinks made by the copy/move window show at once.
    window().dirBoxGo("C:\\work\\renamed\\deep");
    dialogs.expectInput("", "C:\\work").expectInput("Screen name for hyperlink to C:\\work", "Work");
    hub::runCommand(window(), {.code = hub::Command::NewHyperlink});
    const auto sortedListing = [&] {
        std::vector<std::string> names = listingNames(window());
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(sortedListing(), (std::vector<std::string>{"Work.hyp", "f.txt"}));
    clickRow("f.txt");
    dialogs.expectInput("Screen name for hyperlink to f.txt", "Eff");
    EXPECT_TRUE(withCopyMoveWindow(
        [&] { window().Label5_DragDrop(driveLabel(window(), 'C'), &window().ListView1, 0, 0); },
        [&](hub::CopyMoveWindow& k) {
            (void)k.Dir2.Path("C:\\work\\renamed\\deep");
            ft::click(k.Command4);
        }));
    EXPECT_EQ(sortedListing(), (std::vector<std::string>{"Work.hyp", "f.hyp", "f.txt"}));
    // A file renamed by another program shows under its new name at the next check.
    fs::rename(c("work/renamed/deep/f.txt"), c("work/renamed/deep/g.txt"));
    const int autoSearch = hub::state().autoSearch;
    hub::state().autoSearch = 1;
    window().timer1_Timer();
    hub::state().autoSearch = autoSearch;
    EXPECT_EQ(sortedListing(), (std::vector<std::string>{"Work.hyp", "f.hyp", "g.txt"}));
    fs::rename(c("work/renamed/deep/g.txt"), c("work/renamed/deep/f.txt"));
    window().refreshlist();
    // The Name, Size and Date row goes with the folder left behind.
    clickRow("f.txt");
    EXPECT_FALSE(window().Label2.Caption().empty());
    window().dirBoxGo("C:\\work");
    EXPECT_EQ(window().txtOpenSave.Text(), "");
    EXPECT_EQ(window().Label2.Caption(), "");
    EXPECT_EQ(window().Label15.Caption(), "");
}

// A file with holes is copied with its holes: the copy takes no more disk than the source.
TEST_F(DataSafety, ASparseFileStaysSparse) {
    const std::string path = c("work/sparse.bin");
    writeFile(path, "");
    {
        std::FILE* out = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(out, nullptr);
        for (long at : {0L, 5L << 20, 15L << 20}) {
            std::fseek(out, at, SEEK_SET);
            std::fputs("twelve bytes", out);
        }
        std::fclose(out);
    }
    fs::resize_file(path, 16u << 20);
    const auto blocksOf = [](const std::string& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? std::int64_t(st.st_blocks) * 512 : -1;
    };
    ASSERT_LT(blocksOf(path), 1 << 20) << "the file system keeps holes";
    window().dirBoxGo("C:\\work");
    for (bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "over an older copy" : "a new copy");
        clickRow("sparse.bin");
        Tree expected = snapshot();
        expected["E/sparse.bin"] = expected["C/work/sparse.bin"];
        if (replacing) dialogs.expectMessage("E:\\sparse.bin already exists.", forms::vbYes);
        copyOrMove("E:\\", false);
        EXPECT_EQ(snapshot(), expected);
        EXPECT_LE(blocksOf(e("sparse.bin")), blocksOf(path) + (64 << 10)) << "the holes were filled";
    }
}

TEST_F(DataSafety, AFileDroppedFromAnotherProgramOnTheAddPictureBecomesAToolbarItem) {
    writeFile(scratch + "/outside/tool.txt", "a tool");
    const std::string dropped = sys::toWindowsPath(scratch + "/outside/tool.txt");
    forms::DataObject data({dropped}, "", true);
    int effect = 0;
    dialogs.expectInput("Select a name for the hyperpicture", "Tool");
    window().Image15_OLEDragDrop(data, effect, 1, 0, 0, 0);
    const std::string item = sys::toHostPath(window().toolbarDir) + "/Tool.hpp";
    ASSERT_TRUE(fs::exists(item));
    EXPECT_NE(readFile(item).find("^" + dropped + "^Tool"), std::string::npos);
}

} // namespace
