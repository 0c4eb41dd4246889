// The association editor headless, on a C: drive of its own.
#include "common/regd.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/registry.h"
#include "tests/common/registry_value.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Gives each test a small set of files on drive C: and helpers to fill the form, either through
// its browse panel or directly.
class RegdTest : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // The names cover the extension cases: one with two dots, one without a dot and one that
        // ends in a dot. The others are programs and an icon for the filtered modes.
        for (const char* file : {"C:\\root.exe", "C:\\tools\\edit.exe", "C:\\tools\\a.tar.gz",
                                 "C:\\tools\\readme", "C:\\tools\\notes.", "C:\\icons\\z.ico"})
            writeFile(sys::toHostPath(file), "x");
        // Starts from a known folder, since selecting a file in the panel changes the current
        // directory.
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\"));
    }

    // Browses in the given mode to the folder and selects the file there.
    void browseAndSelect(common::Regd& f, int mode, const std::string& folder, const std::string& name) {
        forms::testing::click(f.Command1[mode]);
        ASSERT_TRUE(f.Dir1.Path(folder));
        for (int i = 0; i < f.File1.ListCount(); ++i)
            if (f.File1.List(i) == name) f.File1.ListIndex(i);
        // Catches a file that the mode's pattern hides or that does not exist, before the click. A
        // failed ASSERT ends only this helper, not the test that called it.
        ASSERT_EQ(f.File1.FileName(), name);
        forms::testing::click(f.Command2);
    }

    // The boxes as the browse panel in program mode would fill them.
    static void chooseProgram(common::Regd& f, const std::string& path, const std::string& name) {
        f.Text1.Text(path);
        f.Label4.Caption(name);
    }
};

TEST_F(RegdTest, LoadEmptiesTheBoxesAndPlacesThePanel) {
    common::Regd& f = *common::regd;
    EXPECT_EQ(f.Caption(), "Simple Registry Defaults Editor");
    EXPECT_EQ(f.Text1.Text(), "");
    EXPECT_FALSE(f.Text1.Enabled());
    EXPECT_FALSE(f.Frame1.Visible());
    EXPECT_EQ(f.Frame1.Top(), 120);
    EXPECT_EQ(f.Frame1.Left(), 0);
    // Runs only when the variable is set. It saves one picture of the form and a second, with
    // ".panel.png" added to the name, with the browse panel open.
    if (const char* shot = std::getenv("REGD_SCREENSHOT")) {
        f.Show();
        forms::testing::grabPng(f, shot);
        forms::testing::click(f.Command1[0]);
        forms::testing::grabPng(f, std::string(shot) + ".panel.png");
    }
}

TEST_F(RegdTest, BrowseModesSetTheirPatternAndLabel) {
    common::Regd& f = *common::regd;
    const struct {
        const char* mode;
        const char* pattern;
    } modes[] = {{"Choose a program", "*.exe"}, {"Choose an icon", "*.ico"}, {"Select a file type", "*.*"}};
    // The index of the button is the mode: 0 for programs, 1 for icons, 2 for file types. Command3
    // closes the panel again, so each round starts with it hidden.
    for (int i = 0; i < 3; ++i) {
        forms::testing::click(f.Command1[i]);
        EXPECT_TRUE(f.Frame1.Visible());
        EXPECT_EQ(f.Label2.Caption(), modes[i].mode);
        EXPECT_EQ(f.File1.Pattern(), modes[i].pattern);
        forms::testing::click(f.Command3);
        EXPECT_FALSE(f.Frame1.Visible());
    }
}

TEST_F(RegdTest, SelectFillsTheBoxOfTheMode) {
    common::Regd& f = *common::regd;
    browseAndSelect(f, 0, "C:\\", "root.exe");
    EXPECT_EQ(f.Text1.Text(), "C:\\root.exe") << "no doubled backslash at a root";
    EXPECT_EQ(f.Label4.Caption(), "root.exe");
    EXPECT_FALSE(f.Frame1.Visible());

    browseAndSelect(f, 0, "C:\\tools", "edit.exe");
    EXPECT_EQ(f.Text1.Text(), "C:\\tools\\edit.exe");
    EXPECT_EQ(f.Label4.Caption(), "edit.exe");
    EXPECT_EQ(sys::CurDir("C:"), "C:\\tools") << "the panel's folder becomes the current directory";

    browseAndSelect(f, 1, "C:\\icons", "z.ico");
    EXPECT_EQ(f.Text2.Text(), "C:\\icons\\z.ico");

    browseAndSelect(f, 2, "C:\\tools", "a.tar.gz");
    EXPECT_EQ(f.Text3.Text(), "gz");
    EXPECT_FALSE(f.Frame1.Visible());

    // Neither name yields an extension, so the box keeps "gz" from the selection before and the
    // panel stays open for another try. The message has to be announced before the click that
    // raises it.
    for (const char* name : {"readme", "notes."}) {
        dialogs.expectMessage("This file does not have an extension");
        browseAndSelect(f, 2, "C:\\tools", name);
        EXPECT_EQ(f.Text3.Text(), "gz") << name;
        EXPECT_TRUE(f.Frame1.Visible()) << name;
    }

    // Refreshing the list drops the selection, so the button finds no file. The panel is still
    // open from the loop above.
    f.File1.Refresh();
    dialogs.expectMessage("You have not selected a file yet.");
    forms::testing::click(f.Command2);
    EXPECT_TRUE(f.Frame1.Visible());
}

TEST_F(RegdTest, SetIntoRegistryAsksThenWritesTheLowerCaseKey) {
    common::Regd& f = *common::regd;
    chooseProgram(f, "C:\\tools\\edit.exe", "edit.exe");
    // The question shows the extension in the case typed. The leading dot is then gone from the
    // box and the key is written in lower case: ".ZIP" becomes "ZIP" and is stored under ".zip".
    forms::testing::typeText(f.Text3, ".ZIP");
    dialogs.expectMessage(
        "Are you sure you wish to open .ZIP files with C:\\tools\\edit.exe when you double click on them?",
        forms::vbYes);
    dialogs.expectMessage("This has succeeded");
    forms::testing::click(f.Command4);
    EXPECT_EQ(f.Text3.Text(), "ZIP");
    EXPECT_EQ(classesRootValue(".zip"), "edit.exe");
    EXPECT_EQ(classesRootValue("edit.exe\\shell\\open\\command"), "\"C:\\tools\\edit.exe\" \"%1\"");
    // The icon box was left empty, so the program itself serves as the icon.
    EXPECT_EQ(classesRootValue("edit.exe\\DefaultIcon"), "C:\\tools\\edit.exe");
    EXPECT_EQ(dialogs.lastMessage().title, "Yea");
    const std::vector<std::string> seen = dialogs.seen();
    ASSERT_EQ(seen.size(), 2u);
    // Searching backwards from position 0 matches only at the start, so this tests the kind and
    // title of the first dialog.
    EXPECT_EQ(seen[0].rfind("message: Ok? |", 0), 0u) << seen[0];
    EXPECT_TRUE(common::regd.isLoaded()) << "the window stays open";
}

TEST_F(RegdTest, NoEmptyBoxesAndRefusedExtensionsWriteNothing) {
    common::Regd& f = *common::regd;
    dialogs.expectMessage("You must fill in the boxes above first.");
    forms::testing::click(f.Command4);

    chooseProgram(f, "C:\\tools\\edit.exe", "edit.exe");
    f.Text3.Text("txt");
    // Only the question is expected: after No there is neither a success nor a failure message.
    dialogs.expectMessage("Are you sure", forms::vbNo);
    forms::testing::click(f.Command4);

    // Path separators, a space, a quote and a lone dot are refused. No question is announced here,
    // so the refusal has to come before it.
    for (const char* typed : {"..\\x", "a b", "x/y", "\"q", "."}) {
        f.Text3.Text(typed);
        dialogs.expectMessage("This extension cannot be used");
        forms::testing::click(f.Command4);
    }
    // The registry file appears only once something is written, so its absence covers all the
    // attempts above.
    EXPECT_FALSE(fs::exists(sys::toHostPath("C:\\WINDOWS\\registry.reg")));
}

TEST_F(RegdTest, AFailedWriteSaysNea) {
    // A folder in the place of the registry file makes the write fail after the question has been
    // answered with Yes.
    fs::create_directories(sys::toHostPath("C:\\WINDOWS\\registry.reg"));
    common::Regd& f = *common::regd;
    chooseProgram(f, "C:\\tools\\edit.exe", "edit.exe");
    f.Text3.Text("txt");
    dialogs.expectMessage("Are you sure", forms::vbYes)
        .expectMessage("This did not succeed. Check your values and try again");
    forms::testing::click(f.Command4);
    EXPECT_EQ(dialogs.lastMessage().title, "Nea");
}

// A program that keeps its associations elsewhere gives the editor its own writer.
TEST_F(RegdTest, AGivenWriterReceivesTheBoxes) {
    // Keeps what it is given and reports success, so the form shows its success message without a
    // registry.
    struct Recording : common::AssociationWriter {
        std::vector<common::Association> seen;
        bool write(const common::Association& a) override {
            seen.push_back(a);
            return true;
        }
    } writer;
    common::Regd& f = *common::regd;
    // The form calls this very object, as the entries found in it below show, so it has to outlive
    // the form's use of it.
    f.useWriter(writer);
    chooseProgram(f, "C:\\tools\\edit.exe", "edit.exe");
    f.Text2.Text("C:\\icons\\z.ico");
    f.Text3.Text("Log");
    dialogs.expectMessage("Are you sure", forms::vbYes).expectMessage("This has succeeded");
    forms::testing::click(f.Command4);
    ASSERT_EQ(writer.seen.size(), 1u);
    EXPECT_EQ(writer.seen[0].identifier, "edit.exe");
    EXPECT_EQ(writer.seen[0].iconPath, "C:\\icons\\z.ico");
    // The writer gets the extension as typed, in mixed case. The lower-case key seen with the
    // registry is therefore not made before the call.
    EXPECT_EQ(writer.seen[0].extension, "Log");
    EXPECT_FALSE(fs::exists(sys::toHostPath("C:\\WINDOWS\\registry.reg")));

    forms::testing::click(f.Command5);
    EXPECT_FALSE(common::regd.isLoaded());
}

} // namespace
