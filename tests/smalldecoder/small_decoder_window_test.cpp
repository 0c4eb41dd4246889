/*
 * Runs the decoder window from its start argument to its end and checks what the user is left
 * with: the message, the files on the drive and how often the program ended. A test puts its input
 * under driveC, registers the message it expects and then calls start(), which carries the whole
 * run through before it returns, so results can be checked straight after. In these tests "*" and
 * a path leads to decoding, while "*$" and one more character before the path leads to encoding.
 */
#include "smalldecoder/small_decoder_window.h"

#include "smalldecoder/messages.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/system/name_case.h"

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class SmallDecoderWindowStart : public forms::testing::FormsTest {
protected:
    // Loads a window of its own, which the program's End only retires, so that it can be looked
    // at afterwards; the fixture's tear-down deletes it.
    smalldecoder::SmallDecoderWindow& start(const std::string& argument) {
        // The argument has to be in place before loadForm, which does the run; the title set here
        // is the one the message box is later found to carry.
        forms::App::Title("ZentrelUUE");
        smalldecoder::setProgramArgument(argument);
        auto* form = new smalldecoder::SmallDecoderWindow;
        forms::testing::loadForm(*form);
        return *form;
    }
};

TEST_F(SmallDecoderWindowStart, OtherLeadingCharacterIsRefused) {
    dialogs.expectMessage("This program only works from within Karvex or Zentrel Drive.");
    start("C:\\x.uue");
    EXPECT_EQ(dialogs.lastMessage().prompt, smalldecoder::messages::kOnlyFromHub);
    EXPECT_EQ(dialogs.lastMessage().title, "ZentrelUUE");
    EXPECT_EQ(endCalls, 1);
}

TEST_F(SmallDecoderWindowStart, StarAloneEndsSilently) {
    start("*");
    EXPECT_EQ(endCalls, 1);
    EXPECT_TRUE(dialogs.seen().empty());
}

// The input already bears the name its output would get. Here the run has to stop with a message
// instead of taking a numbered name, and the input has to keep its content.
TEST_F(SmallDecoderWindowStart, EncodingOverItsOwnInputIsRefused) {
    writeFile(driveC + "/a.UUE", "keep me");
    dialogs.expectMessage("would take the name of the file being encoded");
    start("*$%C:\\a.UUE");
    EXPECT_EQ(endCalls, 1);
    EXPECT_EQ(readFile(driveC + "/a.UUE"), "keep me");
}

// An encoded file never takes the place of a file of the user's: a free numbered name instead.
TEST_F(SmallDecoderWindowStart, EncodingNeverReplacesAFileThatIsThere) {
    // LICENSE has no extension to replace, so its output is named UUE alone and the number follows
    // that: uue1.
    const struct {
        const char* argument;
        const char* there; // the user's file of the output's name
        const char* output;
    } cases[] = {
        {"*$%C:\\photo.jpg", "photo.UUE", "photo1.uue"},
        {"*$%C:\\LICENSE", "UUE", "uue1"},
        {"*$3C:\\notes.txt", "notes.xxe", "notes1.xxe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        writeFile(driveC + "/photo.jpg", "a picture");
        writeFile(driveC + "/LICENSE", "the licence");
        writeFile(driveC + "/notes.txt", "notes");
        writeFile(driveC + "/" + c.there, "the user's own");
        start(c.argument);
        EXPECT_EQ(readFile(driveC + "/" + c.there), "the user's own");
        // The drives find names without regard to case.
        std::string written;
        for (const auto& entry : fs::directory_iterator(driveC))
            if (sys::sameNameIgnoringCase(entry.path().filename().string(), c.output))
                written = entry.path().string();
        ASSERT_FALSE(written.empty()) << c.output;
        EXPECT_NE(readFile(written).find("begin 644 "), std::string::npos);
        // The rounds share one drive, so the output and the user's file both go before the next
        // round looks for its own.
        fs::remove(written);
        fs::remove(driveC + "/" + c.there);
    }
}

// Opening a FIFO for reading blocks while it has no writer, so a run that opened this one would
// hang rather than fail an expectation.
TEST_F(SmallDecoderWindowStart, EncodingAFifoIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo((driveC + "/pipe").c_str(), 0600), 0);
    dialogs.expectMessage("not a file that can be worked on");
    start("*$1C:\\pipe");
    EXPECT_EQ(endCalls, 1);
    EXPECT_FALSE(fs::exists(driveC + "/MME"));
}

// Both roads of the program say that a file that is not there cannot be found, with its path.
TEST_F(SmallDecoderWindowStart, AMissingFileCannotBeFound) {
    for (const std::string argument : {"*$1C:\\mail\\gone.txt", "*C:\\mail\\gone.uue"}) {
        SCOPED_TRACE(argument);
        dialogs.expectMessage("This file cannot be found");
        start(argument);
        // Cutting after the last backslash drops the "*$1" or "*" in front: "*$1C:\mail\gone.txt"
        // has to be reported as "C:\mail\gone.txt".
        EXPECT_EQ(dialogs.lastMessage().prompt, std::string(smalldecoder::messages::kNotFound) +
                                                    "C:\\mail\\" + argument.substr(argument.rfind('\\') + 1));
    }
    // The count runs on through the loop, one end for each of the two arguments.
    EXPECT_EQ(endCalls, 2);
}

TEST_F(SmallDecoderWindowStart, YencDecodeShowsItsLabels) {
    fs::create_directories(driveC + "/in");
    // yEnc adds 42 to each byte, so the body "*+," (42, 43, 44) decodes to the bytes 0, 1 and 2.
    writeFile(driveC + "/in/post.txt", "=ybegin line=128 size=3 name=a.bin\r\n*+,\r\n=yend size=3\r\n");
    auto& form = start("*C:\\in\\post.txt");
    EXPECT_EQ(endCalls, 1);
    // The length is passed because the first byte is NUL, at which a plain C string would end.
    EXPECT_EQ(readFile(driveC + "/in/a.bin"), std::string("\0\1\2", 3));
    EXPECT_EQ(form.Label1[0].Caption(), "Decoding");
    EXPECT_EQ(form.Label1[1].Caption(), "Decoding");
    EXPECT_EQ(form.Label2[0].Caption(), "post.txt");
    EXPECT_EQ(form.Label3.Caption(), "55");
    EXPECT_EQ(form.Label4.Caption(), "a.bin");
    if (const char* shot = std::getenv("ZENTRELUUE_SCREENSHOT")) forms::testing::grabPng(form, shot);
}

TEST_F(SmallDecoderWindowStart, PostingCutShortIsReported) {
    fs::create_directories(driveC + "/in");
    // The header announces two bytes, but the body holds one ("*", byte 0) and no =yend line
    // follows.
    writeFile(driveC + "/in/post.txt", "=ybegin size=2 name=a.bin\r\n*\r\n");
    dialogs.expectMessage("breaks off before its end");
    start("*C:\\in\\post.txt");
    EXPECT_EQ(endCalls, 1);
}

} // namespace
