// The merge panel, the splitter, the Inbox copy and clones in a headless main window, with fake
// small decoders in home that record how they were started.
#include "tests/hub/shell/hub_window_fixture.h"

#include "hub/shell/commands.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/menu_holder.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using forms::testing::click;
using hub_test::HubWindow;

const std::string kHome = "C:\\Program Files\\Torvane 2009\\system";
const char* kNotEnough = "There are not enough files on the list to merge.";

// A yEnc part as a posting carries it; the merge copies its data lines unchanged and checks
// their decoded size against "end=" and "size=".
std::string yencPart(int number, int total, const std::string& data) {
    // Both "end=" and the "size=" of the =yend line follow from the data, so "AAA" gives 3 in each
    // and the part passes the merge's check. The "size=999" of =ybegin is fixed and matches no
    // test's data.
    const std::string size = std::to_string(data.size());
    std::string text = "Subject: x (" + std::to_string(number) + "/" + std::to_string(total) + ")\r\n\r\n";
    text += "=ybegin part=" + std::to_string(number) + " total=" + std::to_string(total) +
            " line=128 size=999 name=x.bin\r\n=ypart begin=1 end=" + size + "\r\n";
    return text + data + "\r\n=yend size=" + size + " part=" + std::to_string(number) + "\r\n";
}

// Starts each test in C:\work with the merge panel asked for. The tests fill the panel's lists
// directly with bare names, which the hub looks up in the folder shown, and then click the panel's
// buttons. A test that changes folder must list its names afterwards, because showing another
// folder empties List4.
class MergePanel : public HubWindow {
protected:
    void SetUp() override {
        HubWindow::SetUp();
        // Both spellings are needed: the text merge starts "zentreluue" and the yEnc merge starts
        // "zentreluue.exe". With one of them missing, that half of the tests would record no
        // start.
        for (const char* program : {"zentreluue", "zentreluue.exe"}) installFake(kHome + "\\" + program);
        showFolder("C:\\work");
        *hub::menuHolder;
        hub::postCommand(hub::Command::ShowMerge);
    }
    hub::MainWindow& f() { return window(); }
    std::string file(const std::string& windowsPath) { return readFile(host(windowsPath)); }
    // Adds to what List4 already holds, so names from two calls stand together on the list.
    void list(std::initializer_list<std::string> names) {
        for (const std::string& name : names) f().List4.AddItem(name);
    }
    // Pending window work is settled on every call, but a picture is written only when
    // HUB_MERGE_SCREENSHOTS names a folder, so an ordinary run leaves no files behind.
    void screenshot(const std::string& name) {
        forms::testing::settle();
        if (const char* dir = std::getenv("HUB_MERGE_SCREENSHOTS"))
            forms::testing::grabPng(f(), std::string(dir) + "/" + name + ".png");
    }
};

TEST_F(MergePanel, TextMergeWritesMergedTxtAndEmptiesTheLists) {
    // The blanks at the line ends are the point here: the merge leaves one after the "begin" line
    // and none after the data line. b.uue has no line end of its own and gains one in merged.txt.
    writeWindowsFile("C:\\work\\a.uue", "begin 644 x   \r\nM1  \r\n");
    writeWindowsFile("C:\\work\\b.uue", "end");
    // One refusal is for the empty list and one for a single file. A refusal must leave the list
    // alone: a.uue stays on it, so adding b.uue makes the two files that the third click merges.
    dialogs.expectMessage(kNotEnough).expectMessage(kNotEnough);
    click(f().Command7[0]);
    list({"a.uue"});
    click(f().Command7[0]);
    list({"b.uue"});
    f().List8.AddItem("scratch");
    screenshot("merge-panel");
    dialogs.expectMessage("   merged.txt is done.");
    click(f().Command7[0]);
    EXPECT_EQ(dialogs.lastMessage().title, "Uncompressed");
    EXPECT_EQ(file("C:\\work\\merged.txt"), "begin 644 x \r\nM1\r\nend\r\n");
    // Neither count can be negative, so a sum of 0 proves both lists empty.
    EXPECT_EQ(f().List4.ListCount() + f().List8.ListCount(), 0);
    EXPECT_FALSE(f().Frame1.Visible());
    EXPECT_FALSE(f().Picture20.Visible());
}

TEST_F(MergePanel, MergeAndDecodeStartsTheSmallDecoderOnMergedTxt) {
    // The recorded starts add up over the whole test, so the first pass waits for 1 and the second
    // for 2, and back() is the start belonging to the current pass.
    std::size_t seen = 0;
    for (const std::string folder : {"C:\\work", "C:\\"}) {
        SCOPED_TRACE(folder);
        showFolder(folder);
        // "C:\" is three characters long and already ends in a backslash. Adding another would
        // make the expected argument "*C:\\merged.txt" with a doubled separator.
        const std::string here = folder.size() == 3 ? folder : folder + "\\";
        writeWindowsFile(here + "p1.uue", "one");
        writeWindowsFile(here + "p2.uue", "two");
        list({"p1.uue", "p2.uue"});
        click(f().Command7[1]);
        EXPECT_EQ(f().txtOpenSave.Text(), "merged.txt");
        const auto starts = startsAfterWaiting(++seen);
        ASSERT_EQ(starts.size(), seen);
        EXPECT_EQ(starts.back().program, "zentreluue");
        // Comparing the whole vector also proves that the path arrives as one argument, with the
        // "*" directly in front of it.
        EXPECT_EQ(starts.back().arguments, std::vector<std::string>{"*" + here + "merged.txt"});
        EXPECT_EQ(file(here + "merged.txt"), "one\r\ntwo\r\n");
    }
}

TEST_F(MergePanel, YencMergeOrdersThePartsAndHandsThemToTheDecoder) {
    // The files are listed as parts 3, 1, 2, so the right result can come only from the part
    // numbers inside them. The signature after part 3 checks what happens to text behind the last
    // =yend.
    writeWindowsFile("C:\\work\\c", yencPart(3, 3, "CCC") + "-- \r\nsig\r\n");
    writeWindowsFile("C:\\work\\a", yencPart(1, 3, "AAA"));
    writeWindowsFile("C:\\work\\b", yencPart(2, 3, "BBB"));
    list({"c", "a", "b"});
    click(f().Command14);
    const std::string first = yencPart(1, 3, "AAA");
    const std::string last = yencPart(3, 3, "CCC") + "-- \r\nsig\r\n";
    // The first part gives everything up to its =yend, headers included, the middle part only its
    // data line, and the last part everything from its data on, with its =yend and the signature.
    EXPECT_EQ(file("C:\\work\\merged.txt"),
              first.substr(0, first.find("=yend")) + "BBB\r\n" + last.substr(last.find("CCC")));
    const auto starts = startsAfterWaiting(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, "zentreluue.exe");
    EXPECT_EQ(starts[0].arguments, std::vector<std::string>{"*C:\\work\\merged.txt"});
    // The count is one less than the length of the last part's file, signature included: 131 bytes
    // show as "130 of file #3 done." The number 3 follows the order of the parts, as this file was
    // listed first.
    EXPECT_EQ(f().Label8.Caption(), std::to_string(last.size() - 1) + " of file #3 done.");
    EXPECT_EQ(f().List4.ListCount(), 0);
    // The yEnc merge empties the list but leaves the panel open, unlike the text merge, which
    // hides it.
    EXPECT_TRUE(f().Frame1.Visible());
    screenshot("merge-panel-after-yenc");
}

TEST_F(MergePanel, ADamagedPartIsNamedAndTheDecoderStillStarts) {
    std::string damaged = yencPart(2, 2, "BBB");
    // Only the =ypart line is changed. It now promises bytes 1 to 4 while the data still decodes
    // to 3, so the part contradicts itself. The message must name the file, b, although it is also
    // first on the list.
    damaged.replace(damaged.find("end=3"), 5, "end=4");
    writeWindowsFile("C:\\work\\a", yencPart(1, 2, "AAA"));
    writeWindowsFile("C:\\work\\b", damaged);
    list({"b", "a"});
    dialogs.expectMessage(
        "merged.txt was written, but the posting is damaged:\n\nb: its data does not match");
    click(f().Command14);
    EXPECT_EQ(startsAfterWaiting(1).size(), 1u);
}

TEST_F(MergePanel, ANonYencFileStopsTheMergeAndTheBatchButNotTheHub) {
    // An earlier result is put in place to show that a refused merge leaves merged.txt untouched,
    // even though the first file listed is a good part.
    writeWindowsFile("C:\\work\\merged.txt", "earlier");
    writeWindowsFile("C:\\work\\a", yencPart(1, 2, "AAA"));
    writeWindowsFile("C:\\work\\notes.txt", "plain text\r\n");
    list({"a", "notes.txt"});
    dialogs.expectMessage("notes.txt is not a multipart yEnc encoded file.");
    click(f().Command14);
    EXPECT_EQ(endCalls, 0);
    EXPECT_EQ(file("C:\\work\\merged.txt"), "earlier");
    EXPECT_TRUE(startsWhenNoneExpected().empty());
    // Clearing by hand makes the next case start from exactly the names given, whatever the
    // refusal left on the list.
    f().List4.Clear();
    list({"a", "gone"});
    dialogs.expectMessage("gone could not be opened");
    click(f().Command14);
    f().List4.Clear();
    dialogs.expectMessage(kNotEnough);
    click(f().Command14);
}

TEST_F(MergePanel, BatchMergesFullGroupsAndLeavesTheRest) {
    for (int i = 1; i <= 10; ++i) {
        const std::string name = "p" + std::to_string(i);
        // The part number runs 1 to 4 and starts again: p1 to p4 and p5 to p8 are two full
        // postings, while p9 and p10 are parts 1 and 2 of a third that is incomplete.
        writeWindowsFile("C:\\work\\" + name, yencPart((i - 1) % 4 + 1, 4, "D" + std::to_string(i)));
        f().List37.AddItem(name);
    }
    dialogs.expectMessage("done").expectMessage("done");
    click(f().Command18);
    EXPECT_EQ(startsAfterWaiting(2).size(), 2u);
    // Ten names make two groups of four, hence two messages and two starts, and p9 and p10 remain
    // on List4. List37, the source of the batch, keeps all ten.
    ASSERT_EQ(f().List4.ListCount(), 2);
    EXPECT_EQ(f().List4.List(0), "p9");
    EXPECT_EQ(f().List37.ListCount(), 10);
    // None of these is a usable group size. The batch then merges nothing and simply puts all ten
    // names on List4, without any message being scripted.
    for (const std::string size : {"0", "", "x", "4.5"}) {
        SCOPED_TRACE(size);
        // Emptied each time so that the count of 10 comes from this click alone and not from names
        // left by the one before.
        f().List4.Clear();
        f().Text3.Text(size);
        click(f().Command18);
        EXPECT_EQ(f().List4.ListCount(), 10);
    }
}

TEST_F(MergePanel, SplitAndBinaryMergeGiveBackTheFile) {
    std::string source(5000, '\0');
    // 37 is odd, so the sequence passes through all 256 byte values before it repeats. Zero bytes
    // and line ends are therefore among the data and must survive the round trip.
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = char(i * 37);
    writeWindowsFile("C:\\work\\movie.avi", source);
    selectEntry("movie.avi");
    // The limit itself is refused, as a piece must be larger than 67 bytes. At about 2000 bytes
    // each, the 5000 bytes then make three pieces.
    dialogs.expectInput("Approximate size for each piece of the broken up file?", "67");
    dialogs.expectMessage("Each piece must be larger than 67 bytes");
    f().splitfile();
    dialogs.expectInput("Approximate size for each piece of the broken up file?", "2000");
    f().splitfile();
    EXPECT_EQ(f().txtOpenSave.Text(), "");
    for (const char* piece : {"movie.#01", "movie.#02", "movie.#03"}) {
        EXPECT_TRUE(fs::exists(host("C:\\work\\" + std::string(piece)))) << piece;
        f().List4.AddItem(piece);
    }
    // With the source gone, the file compared below can only be the one the merge wrote. It comes
    // back under its name in capitals.
    fs::remove(host("C:\\work\\movie.avi"));
    dialogs.expectMessage("   Done.");
    click(f().Command8);
    // Compared inside EXPECT_TRUE so that a failure does not print 5000 bytes of binary data.
    EXPECT_TRUE(file("C:\\work\\MOVIE.AVI") == source);
    EXPECT_EQ(f().List4.ListCount(), 3);
}

TEST_F(MergePanel, BinaryMergeRefusesHostileNamesAndShortLists) {
    // A first piece opens with two text lines, the second holding the name to restore, and a zero
    // byte before the data. From C:\work the name "..\..\X" would climb to the root, which is why
    // C:\X is looked for at the end. The zero is added as a char because a "\0" literal would
    // append nothing.
    writeWindowsFile(
        "C:\\work\\p.#01",
        std::string("<>This file was partitioned using KRVX Strov2 2006\r\n<>..\\..\\X<> Part 1 of 2\r\n") +
            '\0' + "data");
    writeWindowsFile("C:\\work\\p.#02", "more");
    list({"p.#01"});
    dialogs.expectMessage(kNotEnough);
    click(f().Command8);
    list({"p.#02"});
    dialogs.expectMessage("is not a file this folder can be given here");
    click(f().Command8);
    EXPECT_FALSE(fs::exists(host("C:\\X")));
}

TEST_F(MergePanel, DeleteClearAndExplanations) {
    writeWindowsFile("C:\\work\\x1", "1");
    writeWindowsFile("C:\\work\\x2", "2");
    click(f().Command9); // an empty list: nothing, the panel stays
    EXPECT_TRUE(f().Frame1.Visible());
    // "missing" has no file behind it, and yet the delete must still remove the others, empty the
    // list and hide the panel.
    list({"x1", "x2", "missing"});
    click(f().Command9);
    EXPECT_FALSE(fs::exists(host("C:\\work\\x1")));
    EXPECT_FALSE(fs::exists(host("C:\\work\\x2")));
    EXPECT_EQ(f().List4.ListCount(), 0);
    EXPECT_FALSE(f().Frame1.Visible());
    list({"a"});
    f().List37.AddItem("b");
    click(f().Command10);
    EXPECT_EQ(f().List4.ListCount() + f().List37.ListCount(), 0);
    // One click shows all six explanations, one after another.
    for (const char* start : {" The way to add files", " The second button", " The third button",
                              " The fourth button", " The fifth button", " The sixth button"})
        dialogs.expectMessage(start);
    click(f().Command11);
    // A change of folder drops the names on List4 but keeps those on List37.
    f().List37.AddItem("kept");
    list({"dropped"});
    showFolder("C:\\other");
    EXPECT_EQ(f().List4.ListCount(), 0);
    EXPECT_EQ(f().List37.ListCount(), 1);
}

// The panel has no Cancel: Escape anywhere in it does what "Hide this window" does.
TEST_F(MergePanel, EscapeHidesThePanelAsItsHideButtonDoes) {
    list({"a"});
    // A list, a text box and a button each take the focus in turn, since the key must work
    // whichever kind of control would receive it first. The panel is shown again for each, as the
    // pass before has hidden it.
    for (forms::Control* focus :
         std::initializer_list<forms::Control*>{&f().List4, &f().Text3, &f().Command9}) {
        *hub::menuHolder; // a menu's command reaches the window through the loaded holder
        hub::postCommand(hub::Command::ShowMerge);
        forms::testing::settle();
        ASSERT_TRUE(f().Frame1.Visible());
        focus->SetFocus();
        forms::testing::pressKeyInWindow(*focus, 27);
        EXPECT_FALSE(f().Frame1.Visible());
        EXPECT_FALSE(f().Picture20.Visible());
    }
    EXPECT_EQ(f().List4.ListCount(), 1) << "hiding keeps the list";
}

class InboxAndClone : public HubWindow {
protected:
    void SetUp() override {
        HubWindow::SetUp();
        showFolder("C:\\work");
        writeWindowsFile("C:\\work\\report.txt", "new report");
        *hub::menuHolder;
    }
    // Gives a path on the host, ready for readFile and writeFile, whereas writeWindowsFile takes
    // the Windows form.
    std::string inbox(const std::string& name) {
        return host("C:\\Program Files\\Torvane 2009\\Inbox") + "/" + name;
    }
    void select(const std::string& name) { selectEntry(name); }
};

TEST_F(InboxAndClone, TheInboxGetsACopyAfterAskingAboutAFullFile) {
    select("");
    dialogs.expectMessage("You have not selected a file yet.");
    hub::postCommand(hub::Command::ToInbox);
    select("report.txt");
    dialogs.expectMessage("report.txt has been copied to C:\\Program Files\\Torvane 2009\\Inbox");
    window().toinbox(); // the first copy makes the folder
    EXPECT_EQ(readFile(inbox("report.txt")), "new report");

    // The three bytes of "old" are what the question must report. Answering No has to leave them
    // in place.
    writeFile(inbox("report.txt"), "old");
    dialogs.expectMessage(
        "C:\\Program Files\\Torvane 2009\\inbox\\report.txt already exists.\r Would you like to "
        "overwrite this file dated ",
        forms::vbNo);
    window().toinbox();
    EXPECT_EQ(readFile(inbox("report.txt")), "old");
    EXPECT_NE(dialogs.lastMessage().prompt.find(", and is 3 bytes long\r with the one dated "),
              std::string::npos);

    writeFile(inbox("report.txt"), "");
    dialogs.expectMessage("has been copied");
    window().toinbox(); // an empty file goes without a question
    EXPECT_EQ(readFile(inbox("report.txt")), "new report");

    // A leading backslash marks an entry of the listing as a folder. Whatever the hub says about
    // it, it must not claim a copy.
    fs::create_directories(host("C:\\work\\sub"));
    select("\\sub");
    dialogs.expectMessage("");
    window().toinbox();
    EXPECT_EQ(dialogs.lastMessage().prompt.find("has been copied"), std::string::npos);
}

TEST_F(InboxAndClone, CloneRefusesHyperlinksFoldersAndTakenNames) {
    const struct {
        const char* name;
        const char* message;
    } refusals[] = {{"link.hyp", "   Hyperlinks are not files"},
                    {"LINK.HYP", "   Hyperlinks are not files"},
                    {"site.web", "   WEB Hyperlinks"},
                    {"myftp", "   FTP Hyperlinks"}};
    for (const auto& r : refusals) {
        writeWindowsFile(std::string("C:\\work\\") + r.name, "C:\\work\\^link\r\n");
        select(r.name);
        dialogs.expectMessage(r.message);
        // True for the first row only, as r is a reference into the array. That row goes through
        // the menu command and the others call clonefile directly.
        if (&r == refusals) {
            hub::postCommand(hub::Command::Clone); // the Edit menu's command
            forms::testing::settle();
        } else
            window().clonefile();
        fs::remove(host(std::string("C:\\work\\") + r.name)); // the next row may differ in case only
    }
    fs::create_directories(host("C:\\work\\sub"));
    select("\\sub"); // a folder: nothing at all
    window().clonefile();
    select("report.txt");
    dialogs.expectInput("Enter a new name for a duplicate file of report.txt", "");
    window().clonefile();
    writeWindowsFile("C:\\work\\taken.txt", "taken");
    // The file's own name is refused just as another file's is, and taken.txt must keep its
    // content.
    for (const char* answer : {"report.txt", "taken.txt"}) {
        select("report.txt"); // the listing, listed again after each clone, selects nothing
        dialogs.expectInput("Enter a new name", answer)
            .expectMessage(std::string("   ") + answer + " already exists.");
        window().clonefile();
    }
    EXPECT_EQ(readFile(host("C:\\work\\taken.txt")), "taken");
    select("report.txt");
    dialogs.expectInput("Enter a new name", "copy.txt");
    window().clonefile();
    EXPECT_EQ(readFile(host("C:\\work\\copy.txt")), "new report");
    select("report.txt");
    // A full path as the answer puts the clone outside the folder shown. Its folder is created
    // before the call.
    dialogs.expectInput("Enter a new name", "C:\\elsewhere\\far.txt");
    fs::create_directories(host("C:\\elsewhere"));
    window().clonefile();
    EXPECT_EQ(readFile(host("C:\\elsewhere\\far.txt")), "new report");
    // The last message is still the refusal for taken.txt, which shows that the two clones made
    // since then succeeded without a word.
    EXPECT_EQ(dialogs.lastMessage().prompt,
              "   taken.txt already exists. It has not been replaced; choose another "
              "name for the clone.");
}

TEST_F(InboxAndClone, TheListManagerDoesNothing) {
    hub::postCommand(hub::Command::ShowCopyMoveLists);
    EXPECT_TRUE(dialogs.seen().empty());
}

} // namespace
