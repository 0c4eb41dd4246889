/*
 * Runs whole decodes through DecodeRun on real files and checks both what the user is shown and
 * what is left in the folder. The fixture's decode() writes the input, runs undec on it and makes
 * sure the input did not change. A recording view stands in for the window and answers questions
 * from a list, and the library can be replaced by a script to steer the fallback. View and session
 * outlive a single decode, so results, messages and the attempt count add up over a test unless it
 * resets them.
 */
#include "decoder/launcher/undec.h"

#include "decoder/launcher/decode_texts.h"

#include "common/decodelib/codec_library.h"
#include "platform/system/drives.h"
#include "tests/smalldecoder/sample_encodings.h"
#include "tests/support/suite_test.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Records what the decode shows; answers questions from a script.
struct RecordingView : decoder::DecodeView {
    std::vector<std::string> list, messages, questions, opened;
    std::vector<float> coverPositions;
    std::vector<bool> answers; // taken in order; No once they run out
    bool ended = false, stripShown = false;
    int troubleWindows = 0, noFileStates = 0;
    std::vector<std::string> namingLabels;
    std::string status;

    void showAndRepaint() override {}
    void statusLabel(const std::string& text) override { status = text; }
    void resetMousePointer() override {}
    void stripAtPanelLeft() override {}
    void stripVisible(bool visible) override { stripShown = visible; }
    void coverLeft(float twips) override { coverPositions.push_back(twips); }
    // The run reads its own results back through this copy of the list, so names added earlier are
    // visible to later decodes.
    std::vector<std::string> results() const override { return list; }
    void addResult(const std::string& name) override { list.push_back(name); }
    void replaceResult(int index, const std::string& name) override {
        // The index must belong to a row already added; it is not checked here.
        list[static_cast<std::size_t>(index)] = name;
    }
    void redrawResultsPanel() override {}
    void noFileState() override { ++noFileStates; }
    void message(const std::string& text) override { messages.push_back(text); }
    bool askYesNo(const std::string& text) override {
        questions.push_back(text);
        // With no scripted answer left the reply is No, so a test that expects no question need
        // not prepare one, and a test of the No branch can leave the list empty.
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.erase(answers.begin());
        return yes;
    }
    void openDocument(const std::string& path) override { opened.push_back(path); }
    void endProgram() override { ended = true; }
    void troubleWindow() override { ++troubleWindows; }
    void namingDialog(const std::string& label) override { namingLabels.push_back(label); }
};

// The platform's library, or a scripted one that writes files of its own on a decode.
struct ScriptedLibrary : decodelib::CodecLibrary {
    // While this is empty the real library decodes. A script receives the path in its "C:\" form
    // and must turn it into a host path before reading the file.
    std::function<int(const std::string& path)> onDecode;
    int decodeFile(const std::string& path, const std::string& names, int mode) override {
        return onDecode ? onDecode(path) : CodecLibrary::decodeFile(path, names, mode);
    }
    // A scripted decode counts and decodes in two calls, so that the script is what decodes.
    int decodeNamedAfterCount(const std::string& path, const codec::NamesAfterCount& names) override {
        // Naming DecodeLibrary skips the override in CodecLibrary, which would decode without
        // passing through onDecode.
        return onDecode ? DecodeLibrary::decodeNamedAfterCount(path, names)
                        : CodecLibrary::decodeNamedAfterCount(path, names);
    }
};

std::string payload(std::size_t size) {
    std::string data;
    // The division by 251 shifts the pattern slowly, so blocks of 256 bytes differ: byte 0 is 0,
    // but byte 256 is (1792 + 1) & 0xFF = 1. Parts that are swapped or left out therefore show up
    // in a comparison, and every run gets the same data.
    for (std::size_t i = 0; i < size; ++i) data += static_cast<char>((i * 7 + i / 251) & 0xFF);
    return data;
}

// The sample's own line ends are removed first and the digits cut anew; the last line keeps the
// remainder. 400 bytes make 536 digits, which at width 76 is seven full lines and one of 4.
std::string base64Width(const std::string& data, std::size_t width) {
    std::string joined;
    for (char c : sample::base64Lines(data))
        if (c != '\r' && c != '\n') joined += c;
    std::string out;
    for (std::size_t at = 0; at < joined.size(); at += width) out += joined.substr(at, width) + "\r\n";
    return out;
}

std::string yencPosting(const std::string& name, const std::string& data, const std::string& above,
                        bool dotStuffed) {
    // Header and trailer both state the true size; a test that wants damage changes the finished
    // text. `above` comes before the =ybegin line and can hold message headers.
    return above + "=ybegin line=128 size=" + std::to_string(data.size()) + " name=" + name + "\r\n" +
           sample::yencLines(data, dotStuffed) + "=yend size=" + std::to_string(data.size()) + "\r\n";
}

class DecodeRun : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        dir = driveC + "/in";
        fs::create_directories(dir);
    }
    // Writes the input, decodes it, and checks that the input was left as it was.
    void decode(const std::string& name, const std::string& text, const std::string& commandLine = "") {
        // An empty text means that nothing is written: the test has either placed the file itself
        // or wants it to be absent.
        if (!text.empty()) writeFile(dir + "/" + name, text);
        // Each call builds a new run, so whatever carries over from one decode to the next does so
        // through the session and the view.
        decoder::DecodeRun run(session, view, library, commandLine);
        run.undec("C:\\in\\" + name);
        // The count is copied out because the run is gone when this method returns.
        partCount = run.partCount();
        if (!text.empty()) {
            EXPECT_EQ(readFile(dir + "/" + name), text) << "the input changed";
        }
    }
    std::vector<std::string> folder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        // A directory iterator has no fixed order, so the names are sorted to be comparable with a
        // written list.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir;
    decoder::Session session;
    RecordingView view;
    ScriptedLibrary library;
    int partCount = 0;
};

using Names = std::vector<std::string>;

TEST_F(DecodeRun, UueIsListed) {
    const std::string data = payload(300);
    decode("post.txt", "Subject: x\r\n\r\nbegin 644 out.bin\r\n" + sample::uuLines(data) + "end\r\n");
    EXPECT_EQ(view.list, Names{"out.bin"});
    EXPECT_EQ(readFile(dir + "/out.bin"), data);
    EXPECT_EQ(folder(), (Names{"out.bin", "post.txt"})) << "no working copy stays";
}

// Two parts of 60-character lines are decoded as they stand: their names, given only by their
// disposition lines, are kept.
TEST_F(DecodeRun, TwoPartMailKeepsTheNamesOfItsDispositionLines) {
    // The two payloads differ in length, so parts that were mixed up would not match.
    const std::string a = payload(200), b = payload(250);
    auto part = [](const std::string& name, const std::string& data) {
        return "--XX\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: "
               "base64\r\nContent-Disposition: attachment; filename=\"" +
               name + "\"\r\n\r\n" + base64Width(data, 60) + "\r\n";
    };
    decode("mail.eml", "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"XX\"\r\n\r\n" +
                           part("a.bin", a) + part("b.bin", b) + "--XX--\r\n");
    EXPECT_EQ(partCount, 2);
    EXPECT_EQ(view.list, (Names{"a.bin", "b.bin"}));
    EXPECT_EQ(readFile(dir + "/a.bin"), a);
    EXPECT_EQ(readFile(dir + "/b.bin"), b);
    EXPECT_EQ(folder(), (Names{"a.bin", "b.bin", "mail.eml"}));
}

// The second and third cases double a dot at the start of a line. The User-Agent line announces
// this in one, the "&" command line in the other; the first case has neither sign and no doubled
// dots. A wrong choice would leave an extra byte in the result or take one away.
TEST_F(DecodeRun, YencBesideASameNamedFileTakesTheDashAName) {
    struct Case {
        const char* above;
        std::string commandLine;
        bool dotStuffed;
    } cases[] = {{"", "", false}, {"User-Agent: ThOtH 2.1\r\n", "", true}, {"", "&", true}};
    for (const Case& c : cases) {
        // The folder is emptied for each case, or the pic-a.bin of the case before would push the
        // result on to yet another name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        view = RecordingView{};
        writeFile(dir + "/pic.bin", "mine");
        std::string data = payload(5000);
        // yEnc adds 42 to each byte, so 4 becomes 46, the code of the dot.
        data[0] = 4; // its first data line begins with "." and is stuffed in dot-stuffed text
        const std::string posting = yencPosting("pic.bin", data, c.above, c.dotStuffed);
        decode("post.txt", posting, c.commandLine);
        EXPECT_EQ(view.list, Names{"pic-a.bin"}) << c.above << c.commandLine;
        EXPECT_EQ(readFile(dir + "/pic-a.bin"), data) << c.above << c.commandLine;
        EXPECT_EQ(readFile(dir + "/pic.bin"), "mine");
        EXPECT_EQ(view.status, std::to_string(posting.size())) << "the input's length stays shown";
        EXPECT_TRUE(view.messages.empty());
    }
}

TEST_F(DecodeRun, DamagedYencIsListedAndTold) {
    const std::string data = payload(1000);
    std::string posting = yencPosting("x.bin", data, "", false);
    // Only the size in the trailer is changed, from 1000 to 1001. The data is whole, but the
    // mismatch must be reported and the file must still be listed.
    posting.replace(posting.find("=yend size=1000"), 15, "=yend size=1001");
    decode("post.txt", posting);
    EXPECT_EQ(view.list, Names{"x.bin"});
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("x.bin"), std::string::npos);
}

TEST_F(DecodeRun, YencPartsInOneFileAreJoinedAndGapsTold) {
    const std::string data = payload(3000);
    // 3000 bytes in three articles make 1000 bytes each, which the gap case below relies on.
    const std::vector<std::string> parts = sample::yencPartArticles(data, "multi.bin", 3);
    decode("all.txt", parts[0] + parts[1] + parts[2]);
    EXPECT_EQ(view.list, Names{"multi.bin"});
    EXPECT_EQ(readFile(dir + "/multi.bin"), data);
    EXPECT_TRUE(view.messages.empty());

    // Removing the first result frees the name multi.bin; otherwise the next decode would have to
    // take another one.
    fs::remove(dir + "/multi.bin");
    view = RecordingView{};
    // The third part comes before the first and the second is absent. The parts are put in order
    // by their numbers, and the result closes up over the gap: bytes 0 to 999 followed directly by
    // 2000 to 2999.
    decode("gap.txt", parts[2] + parts[0]);
    EXPECT_EQ(view.list, Names{"multi.bin"});
    EXPECT_EQ(readFile(dir + "/multi.bin"), data.substr(0, 1000) + data.substr(2000));
    EXPECT_EQ(view.messages, Names{std::string(decoder::decode_texts::kPartsTroubleHead) + "missing: part 2" +
                                   decoder::decode_texts::kPartsTroubleTail + "multi.bin"});
}

TEST_F(DecodeRun, YencStripRisesAndRepaintsOnlyOnNewPixels) {
    // Two MiB of data give the progress strip many chances to move. The limit of 340 positions
    // holds only if the cover is set when its place changes, not for each piece read.
    const std::string data = payload(2 << 20);
    decode("big.txt", yencPosting("big.bin", data, "", false));
    ASSERT_FALSE(view.coverPositions.empty());
    EXPECT_TRUE(std::is_sorted(view.coverPositions.begin(), view.coverPositions.end()));
    EXPECT_GT(view.coverPositions.back(), 3690.0f);
    EXPECT_LE(view.coverPositions.size(), 340u);
    EXPECT_EQ(view.list, Names{"big.bin"});
}

TEST_F(DecodeRun, HeaderlessWithAnExtensionAsksThenDecodesTheWrapper) {
    const std::string data = payload(400);
    const std::string text = base64Width(data, 76);
    // The one Yes allows the wrapper to be written, and the same run then decodes it.
    view.answers = {true};
    decode("data.b64", text);
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_NE(view.questions[0].find("called 1data.b64 and try"), std::string::npos);
    EXPECT_EQ(session.wrapperName, "1data.b64");
    EXPECT_EQ(session.savedPath, "C:\\in\\1data.b64");
    ASSERT_EQ(view.list.size(), 1u);
    // The result's exact name is left open. It only must not be that of the wrapper, which still
    // lies in the folder, so the content is read under whatever name was listed.
    EXPECT_NE(view.list[0], "1data.b64");
    EXPECT_EQ(readFile(dir + "/" + view.list[0]), data);
    EXPECT_FALSE(view.ended);
}

TEST_F(DecodeRun, HeaderlessAnsweredNoEndsWithNothingWritten) {
    const std::string text = base64Width(payload(400), 64);
    // No answer was prepared, so the view says No.
    decode("data.b64", text);
    EXPECT_TRUE(view.ended);
    EXPECT_TRUE(view.list.empty());
    EXPECT_EQ(folder(), Names{"data.b64"}) << "the input keeps its lines; no copy stays";
}

TEST_F(DecodeRun, HeaderlessWithoutAnExtensionGoesToTheNamingDialog) {
    // The name has no extension, so no question is asked: the run passes its picture hint to the
    // naming dialog, notes the hand-over in the session and writes nothing.
    decode("data", base64Width("\xFF\xD8\xFF\xE0" + payload(400), 76));
    EXPECT_EQ(view.namingLabels, Names{"It appears to be a Jpg file"});
    EXPECT_EQ(session.headerlessHandedOff, 1);
    EXPECT_TRUE(view.list.empty());
    EXPECT_EQ(folder(), Names{"data"});
}

TEST_F(DecodeRun, JpegWithoutItsExtensionIsOpenedUnderAFreeName) {
    writeFile(dir + "/photo.jpg", "old picture");
    // The escape \xE0 ends at "p" because that is no hex digit; a following word starting with a
    // to f would be read as part of the number.
    const std::string picture = "\xFF\xD8\xFF\xE0picture";
    writeFile(dir + "/photo", picture);
    // The empty text keeps decode() from writing over the picture placed above.
    decode("photo", "");
    EXPECT_EQ(view.opened, Names{"C:\\in\\photo-a.jpg"});
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(readFile(dir + "/photo.jpg"), "old picture");
    EXPECT_EQ(readFile(dir + "/photo-a.jpg"), picture);
}

TEST_F(DecodeRun, TextStartingFfFeAndMissingFilesAreNoJpeg) {
    // The length is given because the text holds a zero byte, where the plain constructor would
    // stop. The bytes share their first value, FF, with a JPEG, so one byte is not enough to
    // decide.
    decode("utf16.txt", std::string("\xFF\xFE\x41\x00", 4));
    EXPECT_TRUE(view.opened.empty());
    view = RecordingView{};
    decode("missing", "");
    EXPECT_TRUE(view.opened.empty());
    EXPECT_FALSE(fs::exists(dir + "/missing")) << "the probe creates nothing";
}

TEST_F(DecodeRun, DamagedLineEndsAreRepairedOnACopy) {
    const std::string data = payload(200);
    // Puts the damage in front of every CR LF. Text after the last CR LF would be dropped, which
    // is why the body has to end with one.
    auto withEnds = [](const std::string& text, const std::string& end) {
        std::string out;
        std::size_t start = 0;
        for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
            out += text.substr(start, at - start) + end + "\r\n";
        return out;
    };
    const std::string body = "begin 644 out.bin\r\n" + sample::uuLines(data) + "end\r\n";
    for (const char* end : {"  ", "<BR>"}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        view = RecordingView{};
        decode("post.txt", withEnds(body, end));
        EXPECT_EQ(view.list, Names{"out.bin"}) << end;
        EXPECT_EQ(readFile(dir + "/out.bin"), data) << end;
        EXPECT_EQ(folder(), (Names{"out.bin", "post.txt"})) << end;
    }
}

TEST_F(DecodeRun, LongNameQuestionYesEnds) {
    const std::string header = "Content-Transfer-Encoding: base64; " + std::string(36, 'x');
    // The fixed part has 35 characters and the x's add 36. The question depends on the length of
    // this line, so the assertion guards it against edits of the text.
    ASSERT_EQ(header.size(), 71u);
    view.answers = {true};
    decode("mail.eml", header + "\r\n\r\nAAAA\r\n");
    EXPECT_EQ(view.questions.size(), 1u);
    EXPECT_TRUE(view.ended);
}

TEST_F(DecodeRun, FallbackCountsAttemptsOverFilesAndLeavesUsersFilesAlone) {
    // These two files are there before the fallback runs and must be neither overwritten, removed
    // nor reported as new results.
    writeFile(dir + "/temp1.ntp", "user's");
    writeFile(dir + "/zyxtemp.xyz", "user's too");
    const std::string nothing = "nothing encoded here\r\nat all\r\n";
    decode("a.txt", nothing);
    // The session is shared by all four decodes, so the count runs 1, 2, 0, 1 although the files
    // differ.
    EXPECT_EQ(session.decodeAttempts, 1);
    EXPECT_EQ(view.troubleWindows, 1) << "nothing new: the trouble window";
    decode("b.txt", nothing);
    EXPECT_EQ(session.decodeAttempts, 2);
    decode("c.txt", nothing);
    EXPECT_EQ(session.decodeAttempts, 0) << "the third attempt resets the count";
    // The view is not reset either: three windows in all means one for each decode so far,
    // including the one that set the count back to 0.
    EXPECT_EQ(view.troubleWindows, 3);
    decode("d.txt", nothing);
    EXPECT_EQ(session.decodeAttempts, 1) << "the fourth tries again";
    EXPECT_EQ(readFile(dir + "/temp1.ntp"), "user's");
    EXPECT_EQ(readFile(dir + "/zyxtemp.xyz"), "user's too");
    EXPECT_EQ(folder(), (Names{"a.txt", "b.txt", "c.txt", "d.txt", "temp1.ntp", "zyxtemp.xyz"}));
    EXPECT_TRUE(view.list.empty());
}

TEST_F(DecodeRun, FallbackTellsEachNewFileAndListsNone) {
    int calls = 0;
    library.onDecode = [&](const std::string&) {
        // The script returns 0 each time, so the normal decode finds nothing. Files that appear
        // only on the second call are noticed by comparing the folder, not by a returned count.
        if (++calls == 2) {
            writeFile(dir + "/one.bin", "1");
            writeFile(dir + "/two.bin", "2");
        }
        return 0;
    };
    decode("post.txt", "header\r\n\r\n" + std::string(72, 'A') + "\r\n");
    EXPECT_EQ(view.messages, (Names{"one.bin", "two.bin"}));
    EXPECT_TRUE(view.list.empty());
    EXPECT_EQ(view.troubleWindows, 0);
    EXPECT_EQ(folder(), (Names{"one.bin", "post.txt", "two.bin"}));
}

TEST_F(DecodeRun, FallbackReformatsOrCutsByTheSampledLineLength) {
    // For these lengths the copy is reformatted and keeps the headers; for the other lengths from
    // 60 to 78 everything above the data is cut off. Finding the transfer header in the copy
    // therefore tells the two ways apart.
    const std::size_t reformatted[] = {60, 62, 72, 73, 74, 75, 77, 78};
    for (std::size_t length = 60; length <= 78; ++length) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        view = RecordingView{};
        // Without this the count would carry over from one length to the next and be set back at
        // the third attempt, spoiling the check below.
        session.decodeAttempts = 0;
        std::string seen;
        int calls = 0;
        library.onDecode = [&](const std::string& path) {
            // The first call gets the ordinary input, so only later ones are looked at. The copy
            // has to be read inside the script because it is deleted before decode() returns.
            if (++calls > 1) seen = readFile(sys::toHostPath(path));
            return 0;
        };
        std::string text = "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment\r\n\r\n";
        for (int i = 0; i < 4; ++i) text += std::string(length, 'Q') + "\r\n";
        decode("post.txt", text);
        const bool reformat =
            std::find(std::begin(reformatted), std::end(reformatted), length) != std::end(reformatted);
        EXPECT_EQ(seen.find("Content-Transfer-Encoding") != std::string::npos, reformat) << length;
        EXPECT_EQ(session.decodeAttempts, reformat ? 1 : 2)
            << length << ": a cut tries again on what follows";
        EXPECT_EQ(folder(), Names{"post.txt"}) << length << ": no copy stays";
    }
}

TEST_F(DecodeRun, SnapshotResultsGetTheirJpgExtension) {
    writeFile(dir + "/snapshot-f12.jpg", "older");
    const std::string data = payload(100);
    // Two rules meet here: the result lacks .jpg and gets it, and since that name is taken it also
    // gets the "-a". The list must show the final name, not the one from the begin line.
    decode("post.txt", "begin 644 snapshot-f12\r\n" + sample::uuLines(data) + "end\r\n");
    EXPECT_EQ(view.list, Names{"snapshot-f12-a.jpg"});
    EXPECT_EQ(readFile(dir + "/snapshot-f12-a.jpg"), data);
    EXPECT_EQ(readFile(dir + "/snapshot-f12.jpg"), "older");
}

TEST_F(DecodeRun, LaterDecodesAppendToTheList) {
    // The view is deliberately kept between the two calls, so the second result must follow the
    // first and not replace it.
    decode("one.txt", "begin 644 a.bin\r\n" + sample::uuLines("a") + "end\r\n");
    decode("two.txt", "begin 644 b.bin\r\n" + sample::uuLines("b") + "end\r\n");
    EXPECT_EQ(view.list, (Names{"a.bin", "b.bin"}));
}

} // namespace
