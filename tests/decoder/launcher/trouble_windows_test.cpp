// The decode-trouble window and the three faces of FolderLinkWindow, on real windows with scripted
// answers.
#include "decoder/launcher/decode_trouble_window.h"
#include "decoder/launcher/decode_trouble_window_texts.h"
#include "decoder/launcher/folder_link_window.h"
#include "decoder/launcher/program.h"

#include "common/decodelib/codec_library.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "tests/smalldecoder/sample_encodings.h"
#include "tests/support/recorder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
namespace t = decoder::decode_trouble_window_texts;

namespace {

// Keeps what the windows hand to the file chooser.
class RecordingCalls : public decoder::LauncherCalls {
public:
    // Each call replaces both lists and raises the count, so names and paths hold what the last
    // call brought, and a count of 0 proves that no call came.
    void chooserFavourites(const std::vector<std::string>& n, const std::vector<std::string>& p) override {
        names = n;
        paths = p;
        ++rebuilds;
    }
    std::vector<std::string> names, paths;
    int rebuilds = 0;
};

// The windows find their settings through program, so a test that needs another input file changes
// session.savedPath before it first reaches for the window. C:\in in the session and driveC +
// "/in" on the host are the same folder.
class TroubleWindows : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // Program keeps a bare pointer to calls and useProgram gets a bare pointer to program.
        // Both are members of the fixture, so they outlive the test body, and TearDown withdraws
        // the second one.
        program.calls = &calls;
        program.session.programDir = "C:\\home";
        program.session.suiteRoot = "C:\\suite";
        program.session.windowsDir = "C:\\WINDOWS";
        program.session.userName = "anna";
        program.session.savedPath = "C:\\in\\post.txt";
        decoder::useProgram(&program);
        record = scratch + "/record";
        for (const char* dir : {"/home", "/in", "/suite/favorites", "/WINDOWS"})
            fs::create_directories(driveC + dir);
        // The working folder can be entered only once the loop above has made it. A failed ASSERT
        // here leaves SetUp early, and the test body is then skipped.
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\in"));
        // The desktop's opener is a stand-in that notes what it was asked to open.
        opener = std::make_unique<DesktopOpenerStandIn>(scratch + "/bin", record);
    }
    // The base class tears down while the program is still in use. The pointer to it is withdrawn
    // before the fixture, and program with it, is destroyed.
    void TearDown() override {
        FormsTest::TearDown();
        decoder::useProgram(nullptr);
        opener.reset();
    }
    // Pictures are written only when the environment names a folder for them; an ordinary run
    // skips this. The name comes without its extension: "decode_trouble-main" becomes
    // decode_trouble-main.png.
    void shoot(forms::Form& f, const char* name) {
        if (const char* folder = std::getenv("QUELLION_SCREENSHOT_DIR"))
            forms::testing::grabPng(f, std::string(folder) + "/" + name + ".png");
    }
    // The host path of C:\in with symbolic links resolved, for comparison with the working folder
    // noted in the record. It throws if the folder does not exist.
    std::string inFolder() const { return fs::canonical(driveC + "/in").string(); }

    decoder::Program program;
    RecordingCalls calls;
    std::string record; // what the stand-in programs were started with
    std::unique_ptr<DesktopOpenerStandIn> opener;
};

// SetUp leaves C:\home empty, so this is the window as it looks when vorquote is not there.
TEST_F(TroubleWindows, DecodeTroubleWindowOpensOnItsMainFace) {
    decoder::DecodeTroubleWindow& f = *decoder::decodeTroubleWindow;
    f.Show();
    EXPECT_EQ(f.Caption(), "Quellion Pro 2006");
    // Without the quoted-printable decoder the text promises no decode of such a file.
    EXPECT_EQ(f.Label1.Caption(), t::kTroubleWithoutQuotedPrintableDecoder);
    EXPECT_FALSE(f.option5.Enabled());
    EXPECT_FALSE(f.Frame1.Visible());
    EXPECT_FALSE(f.Frame2.Visible());
    EXPECT_FALSE(f.fil.Visible());
    EXPECT_TRUE(f.Option4.Value());
    // The sample's first 17 characters are enough to recognise it; the rest of its wording is free
    // to change without breaking this test.
    EXPECT_EQ(f.Text1.Text().substr(0, 17), "> can't figure ou");
    shoot(f, "decode_trouble-main");
}

TEST_F(TroubleWindows, OutsideProgramsGetTheFileAsOneArgument) {
    // A shell would split this name at the spaces and the semicolon and expand the $(x). It can
    // reach the record in one piece only if it was handed over as a single argument.
    program.session.savedPath = "C:\\in\\my post; $(x).txt";
    writeFile(driveC + "/in/my post; $(x).txt", "=3D");
    // The decoder must be in place before the window is shown: its presence is what makes the
    // label read kTrouble instead of the text the first test expects.
    installRecorder(driveC + "/home/vorquote", record);
    decoder::DecodeTroubleWindow& f = *decoder::decodeTroubleWindow;
    f.Show();
    EXPECT_EQ(f.Label1.Caption(), t::kTrouble);
    forms::testing::click(f.Option1);
    EXPECT_EQ(awaitRecord(record, 1),
              std::vector<std::string>{"vorquote|" + inFolder() + "|C:\\in\\my post; $(x).txt"});
    EXPECT_TRUE(f.Option4.Value()); // the choice can be made again
    EXPECT_FALSE(f.option5.Enabled());

    forms::testing::click(f.Option2);
    const auto lines = awaitRecord(record, 2);
    // ASSERT rather than EXPECT, because lines[1] would be read out of bounds if the second
    // program had left no line.
    ASSERT_EQ(lines.size(), 2u); // sorted: the editor's line comes second
    EXPECT_EQ(lines[1], "xdg-open|" + inFolder() + "|" + inFolder() + "/my post; $(x).txt");
    // Opening the file in the editor is what makes option5 available; after the decoder alone,
    // above, it was still disabled.
    EXPECT_TRUE(f.option5.Enabled());
    EXPECT_TRUE(f.Option4.Value());

    // Without the quoted-printable decoder the user is told so, and the window stays.
    fs::remove(driveC + "/home/vorquote");
    // The answer is queued before the click because the box opens while the click is being
    // handled. The decoder vanished after the window was shown, so this also proves that its
    // presence is checked again on the click.
    dialogs.expectMessage(t::kNoQuotedPrintableDecoder);
    forms::testing::click(f.Option1);
    EXPECT_EQ(endCalls, 0);
}

TEST_F(TroubleWindows, TheTutorialIsPassedOnlyWithoutTheLinesAbove) {
    decoder::DecodeTroubleWindow& f = *decoder::decodeTroubleWindow;
    f.Show();
    forms::testing::click(f.Option3);
    EXPECT_TRUE(f.Frame1.Visible());
    EXPECT_TRUE(f.fil.Visible());
    shoot(f, "decode_trouble-tutorial");
    dialogs.expectMessage(t::kMenuOpen);
    f.ope.Click();
    // Saving the untouched sample brings the second message, kPractice, and the tutorial stays
    // open.
    dialogs.expectMessage(t::kMenuSave).expectMessage(t::kPractice);
    f.sav.Click();
    EXPECT_TRUE(f.Frame1.Visible());

    const std::string sample = f.Text1.Text();
    // If the sample lost this header, find would give npos and substr would throw, ending the test
    // here instead of letting it go on with a wrong text.
    const std::string fromType = sample.substr(sample.find("Content-Type: image"));
    // Two texts pass: the header at the very start, or after a single line break. The first pass
    // hides the frame and the file menu, so both are shown again for the second.
    for (const std::string& text : {"\r\n" + fromType, fromType}) {
        f.Frame1.Visible(true);
        f.fil.Visible(true);
        f.Text1.Text(text);
        dialogs.expectMessage(t::kMenuSave);
        f.sav.Click();
        EXPECT_FALSE(f.Frame1.Visible());
        EXPECT_FALSE(f.fil.Visible());
    }
    // The limits of the rule: two line breaks before the header are too many, and so is a single
    // other character.
    EXPECT_FALSE(t::tutorialPassed("\r\n\r\n" + fromType));
    EXPECT_FALSE(t::tutorialPassed("x" + fromType));
}

TEST_F(TroubleWindows, TheBreakRepairWritesNewMimAndEnds) {
    writeFile(driveC + "/in/post.txt", "AAAA<BR>BBBB<BR>CC");
    decoder::DecodeTroubleWindow& f = *decoder::decodeTroubleWindow;
    f.Show();
    // Enabled by hand to save the test a trip through the editor, which is what normally unlocks
    // this option.
    f.option5.Enabled(true);
    forms::testing::click(f.option5);
    EXPECT_TRUE(f.Frame2.Visible());
    // The option springs back after opening the second frame, so it can be chosen again later.
    EXPECT_FALSE(f.option5.Value());
    shoot(f, "decode_trouble-other-options");
    dialogs.expectMessage(t::kBreaks)
        .expectMessage(t::kAskBreaks, forms::vbYes)
        .expectMessage(t::breakStart("C:\\in\\post.txt", "C:\\in\\"))
        .expectMessage(t::finished("C:\\in\\"));
    forms::testing::click(f.Option8);
    // Each <BR> becomes a CR LF, and the last piece gets one although no <BR> follows it: two
    // marks in the input, three line ends in the output. The input file itself must stay as it
    // was.
    EXPECT_EQ(readFile(driveC + "/in/new.mim"), "AAAA\r\nBBBB\r\nCC\r\n");
    EXPECT_EQ(readFile(driveC + "/in/post.txt"), "AAAA<BR>BBBB<BR>CC");
    EXPECT_EQ(endCalls, 1);
}

// A new.mim already beside the file may be the user's own: replaced only after a Yes.
TEST_F(TroubleWindows, TheRepairsAskBeforeReplacingANewMimThatIsThere) {
    writeFile(driveC + "/in/post.txt", "AAAA<BR>BBBB");
    decoder::DecodeTroubleWindow& f = *decoder::decodeTroubleWindow;
    // Both rounds use the same window, which works because ending the program is only counted
    // here. new.mim is written afresh each time so that the Yes round starts from the user's text
    // too.
    for (const int answer : {forms::vbNo, forms::vbYes}) {
        writeFile(driveC + "/in/new.mim", "the user's own");
        f.Show();
        f.option5.Enabled(true);
        forms::testing::click(f.option5);
        dialogs.expectMessage(t::kBreaks)
            .expectMessage(t::kAskBreaks, forms::vbYes)
            .expectMessage(t::breakStart("C:\\in\\post.txt", "C:\\in\\"))
            .expectMessage("C:\\in\\new.mim already exists.", answer);
        // After a No there is no closing message, so none is queued.
        if (answer == forms::vbYes) dialogs.expectMessage(t::finished("C:\\in\\"));
        forms::testing::click(f.Option8);
        // Return keeps the user's file: the question's default is No.
        if (answer == forms::vbNo) {
            // On No the question about replacing is the last box shown, so lastMessage is that
            // question. The buttons value is a set of flags, hence the mask.
            EXPECT_TRUE(dialogs.lastMessage().buttons & forms::vbDefaultButton2);
        }
        EXPECT_EQ(readFile(driveC + "/in/new.mim"),
                  answer == forms::vbYes ? "AAAA\r\nBBBB\r\n" : "the user's own");
    }
    // One end for each round: the repair ends the program after a No as well as after a Yes.
    EXPECT_EQ(endCalls, 2);
}

TEST_F(TroubleWindows, TheHeaderRepairRefusesNewMimItself) {
    // The repair's output would be new.mim in this same folder. Upper case shows that the
    // comparison ignores case, as Windows file names do.
    program.session.savedPath = "C:\\in\\NEW.MIM";
    writeFile(driveC + "/in/NEW.MIM", "left alone");
    decoder::DecodeTroubleWindow& f = *decoder::decodeTroubleWindow;
    f.Show();
    f.option5.Enabled(true);
    forms::testing::click(f.option5);
    // A No at the question leaves the window open on its second frame. The Yes below gets as far
    // as the refusal, and that ends the program although nothing was written.
    dialogs.expectMessage(t::kHeaderless).expectMessage(t::kAskHeaderless, forms::vbNo);
    forms::testing::click(f.Option7);
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(f.Frame2.Visible());
    dialogs.expectMessage(t::kHeaderless)
        .expectMessage(t::kAskHeaderless, forms::vbYes)
        .expectMessage("will now attempt to reformat C:\\in\\NEW.MIM")
        .expectMessage(t::kRefused);
    forms::testing::click(f.Option7);
    EXPECT_EQ(endCalls, 1);
    EXPECT_EQ(readFile(driveC + "/in/NEW.MIM"), "left alone");

    forms::testing::click(f.Option10);
    EXPECT_FALSE(f.Frame2.Visible());
}

TEST_F(TroubleWindows, TheExplanationsAndCancelEndTheProgram) {
    decoder::DecodeTroubleWindow& f = *decoder::decodeTroubleWindow;
    f.Show();
    f.option5.Enabled(true);
    forms::testing::click(f.option5);
    // The three boxes are expected in this order from a single click.
    dialogs.expectMessage(t::kBinary1).expectMessage(t::kBinary2).expectMessage(t::kBinary3);
    forms::testing::click(f.Option6);
    EXPECT_EQ(endCalls, 1);
    EXPECT_FALSE(f.Option6.Value());
    dialogs.expectMessage(t::kNoneOfThese);
    forms::testing::click(f.Option9);
    EXPECT_EQ(endCalls, 2);
    forms::testing::click(f.Command1);
    EXPECT_EQ(endCalls, 3);
}

TEST_F(TroubleWindows, MakeLinkWritesThePlainNameAndRebuildsTheLists) {
    fs::create_directories(driveC + "/Downloads");
    decoder::FolderLinkWindow& f = *decoder::folderLinkWindow;
    f.Show();
    ASSERT_TRUE(f.Dir1.Path("C:\\Downloads"));
    shoot(f, "folder_link-link");
    // The prompt need only contain this text; the second argument is what the user types. A
    // backslash cannot be part of a file name, so no link is written and the lists are not
    // rebuilt.
    dialogs.expectInput("shortcut to this directory, C:\\Downloads, in the list", "a\\b")
        .expectMessage("The shortcut could not be made");
    forms::testing::click(f.Command1);
    EXPECT_TRUE(fs::is_empty(driveC + "/suite/favorites"));
    EXPECT_EQ(calls.rebuilds, 0);
    dialogs.expectInput("shortcut to this directory", "").expectMessage("You must type in a screen name");
    forms::testing::click(f.Command1);

    dialogs.expectInput("shortcut to this directory", "Downloads");
    forms::testing::click(f.Command1);
    // The link file holds the folder with a closing backslash, a caret, the screen name and a line
    // end. The chooser gets the same folder without the closing backslash.
    EXPECT_EQ(readFile(driveC + "/suite/favorites/Downloads.hyp"), "C:\\Downloads\\^Downloads\r\n");
    EXPECT_EQ(calls.names, std::vector<std::string>{"Downloads"});
    EXPECT_EQ(calls.paths, std::vector<std::string>{"C:\\Downloads"});
    // Success unloads the window, so f must not be used from here on.
    EXPECT_FALSE(decoder::folderLinkWindow.isLoaded());
}

TEST_F(TroubleWindows, CopyHereAsksBeforeReplacingAndRefusesItself) {
    writeFile(driveC + "/in/pic.jpg", "new picture");
    writeFile(driveC + "/out/pic.jpg", "old picture");
    // The copy face is set up from outside through its captions: Label1 carries the file's name
    // and Label2 the folder it comes from. The target is whatever Dir1 shows when Command1 is
    // clicked.
    const auto copyFace = [] {
        decoder::FolderLinkWindow& f = *decoder::folderLinkWindow;
        f.Caption(decoder::kCopyFaceCaption);
        f.Command1.Caption("Copy here");
        f.Label1.Caption("pic.jpg");
        f.Label2.Caption("C:\\in");
        f.Show();
        return &f;
    };
    decoder::FolderLinkWindow* f = copyFace();
    ASSERT_TRUE(f->Dir1.Path("C:\\in"));
    // Source and target are the same folder here, so the copy is refused outright, with no
    // question about replacing.
    dialogs.expectMessage("pic.jpg is already in C:\\in");
    forms::testing::click(f->Command1);
    ASSERT_TRUE(f->Dir1.Path("C:\\out"));
    dialogs.expectMessage("C:\\out\\pic.jpg already exists", forms::vbNo);
    forms::testing::click(f->Command1);
    EXPECT_EQ(readFile(driveC + "/out/pic.jpg"), "old picture");
    dialogs.expectMessage("C:\\out\\pic.jpg already exists", forms::vbYes);
    forms::testing::click(f->Command1);
    EXPECT_EQ(readFile(driveC + "/out/pic.jpg"), "new picture");
    EXPECT_FALSE(decoder::folderLinkWindow.isLoaded());
    // Exactly one entry: the replacement left no temporary or backup file beside the picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(driveC + "/out"), fs::directory_iterator()), 1);
}

TEST_F(TroubleWindows, HeaderlessDataIsNamedAndWrapped) {
    std::string data;
    // The cast keeps the low byte, so i = 37 gives 259 - 256 = 3. As 7 is odd, the first 256 steps
    // produce every byte value once, including zero, CR and LF, which careless text handling would
    // damage.
    for (int i = 0; i < 2000; ++i) data.push_back(static_cast<char>(i * 7));
    program.session.savedPath = "C:\\in\\attach";
    writeFile(driveC + "/in/attach", sample::base64Lines(data));
    decoder::showNamingDialog("It appears to be a Jpg file");
    decoder::FolderLinkWindow& f = *decoder::folderLinkWindow;
    EXPECT_TRUE(f.Frame1.Visible());
    EXPECT_EQ(f.Caption(), "File name not found");
    shoot(f, "folder_link-headerless");

    // Neither an option nor a typed extension has been given yet, so the click brings only this
    // message and the program goes on.
    dialogs.expectMessage("You have not said what type of file to call it.");
    forms::testing::click(f.Command3);
    EXPECT_EQ(endCalls, 0);

    forms::testing::click(f.Option1[1]);
    dialogs.expectInput("I will add the .jpg to the file's name", "Holiday")
        .expectMessage("create a new file of it called 1attach", forms::vbYes)
        .expectMessage("choose the 1attach file to decode instead of the attach file");
    forms::testing::click(f.Command3);
    EXPECT_EQ(endCalls, 1);
    const std::string wrapped = readFile(driveC + "/in/1attach");
    // The 4 takes in the blank line that closes the header. Without such a line npos + 4 wraps
    // round to 3, and the comparison fails without throwing.
    EXPECT_EQ(wrapped.substr(0, wrapped.find("\r\n\r\n") + 4),
              "Content-Type: application/octet-stream; name=\"Holiday.jpg\"\r\n"
              "Content-Transfer-Encoding: Base64\r\n"
              "Content-Disposition: attachment; filename=\"Holiday.jpg\"\r\n\r\n");
    decodelib::CodecLibrary library;
    // The round trip: the wrapped file is decoded by the real library, and the picture must come
    // back byte for byte under the name given in the header.
    EXPECT_NE(decodelib::decodeThroughLibrary(library, "C:\\in\\1attach").result, 0);
    EXPECT_EQ(readFile(driveC + "/in/Holiday.jpg"), data);
    EXPECT_EQ(readFile(driveC + "/in/attach"), sample::base64Lines(data));

    // The typed extension wins; an existing copy is kept on No, and a quote cannot break the header.
    f.Text1.Text("pdf");
    // The option for .jpg is still chosen from before, yet the prompt names .pdf. The quote, the
    // CR and the LF each become an underscore, so a"b CR LF c turns into a_b__c.
    dialogs.expectInput("I will add the .pdf", "a\"b\r\nc")
        .expectMessage("called 1attach", forms::vbYes)
        .expectMessage("1attach already exists", forms::vbNo)
        .expectMessage("Nothing was written");
    forms::testing::click(f.Command3);
    EXPECT_EQ(readFile(driveC + "/in/1attach"), wrapped);
    dialogs.expectInput("I will add the .pdf", "a\"b\r\nc")
        .expectMessage("called 1attach", forms::vbYes)
        .expectMessage("1attach already exists", forms::vbYes)
        .expectMessage("choose the 1attach file");
    forms::testing::click(f.Command3);
    const std::string replaced = readFile(driveC + "/in/1attach");
    EXPECT_EQ(replaced.substr(0, replaced.find("\r\n")),
              "Content-Type: application/octet-stream; name=\"a_b__c.pdf\"");

    // An extension or a name that would lead out of the folder is refused; the window stays.
    fs::remove(driveC + "/in/1attach");
    // Earlier clicks have already raised the counter, so the refusals are measured against its
    // value at this point.
    const int ends = endCalls;
    // One case each for a slash, a backslash and a drive colon. All are refused before a name is
    // asked for, so no input is queued.
    for (const char* extension : {"../../x", "..\\x", "C:x"}) {
        f.Text1.Text(extension);
        dialogs.expectMessage(std::string("   ") + extension +
                              " is not an extension for a file in this folder");
        forms::testing::click(f.Command3);
    }
    f.Text1.Text("pdf");
    // The extension is fine this time, so the name is asked for and then refused, before the
    // question about creating 1attach.
    dialogs.expectInput("I will add the .pdf", "..\\..\\x")
        .expectMessage("is not a name for a file in this folder");
    forms::testing::click(f.Command3);
    EXPECT_EQ(endCalls, ends);
    EXPECT_FALSE(fs::exists(driveC + "/in/1attach"));
    EXPECT_FALSE(fs::exists(driveC + "/x"));

    // Cancel, or No to the copy, ends with nothing more written.
    const int before = endCalls;
    // std::nullopt stands for Cancel, which differs from confirming an empty text.
    dialogs.expectInput("I will add the .pdf", std::nullopt);
    forms::testing::click(f.Command3);
    dialogs.expectInput("I will add the .pdf", "x").expectMessage("called 1attach", forms::vbNo);
    forms::testing::click(f.Command3);
    forms::testing::click(f.Command4);
    // One end each for the cancelled name, the No to the copy, and Command4.
    EXPECT_EQ(endCalls, before + 3);
    EXPECT_FALSE(fs::exists(driveC + "/in/1attach"));
}

} // namespace
