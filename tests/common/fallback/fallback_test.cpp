#include "common/fallback/fallback_pass.h"
#include "common/fallback/line_copy.h"
#include "common/fallback/line_sample.h"
#include "common/fallback/reformat.h"
#include "common/fallback/skip_binary.h"
#include "common/textscan/line_writer.h"
#include "common/textscan/text_reader.h"

#include "platform/system/end_at_once.h"
#include "platform/system/save_records.h"
#include "tests/support/suite_test.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using Fallback = suite_test::SuiteTest;

const fallback::FallbackSettings kSmallDecoder{{60, 62, 72}};

std::string line(char c, std::size_t n) { return std::string(n, c) + "\r\n"; }

std::string mail(const std::string& encodingHeader, std::size_t dataWidth, int dataLines = 4) {
    std::string text =
        "From: a\r\nSubject: b\r\n" + encodingHeader + "\r\nContent-Disposition: attachment\r\n\r\n";
    for (int i = 0; i < dataLines; ++i) text += line('Q', dataWidth);
    return text;
}

TEST_F(Fallback, SamplesTheDataLineAfterTheFirstEncodingHeader) {
    const std::string path = scratch + "/m.txt";
    const struct {
        std::string text;
        std::size_t expected;
    } cases[] = {
        // The two items after the header are the disposition and the empty line: the scan runs on
        // to the end and the last item of the file counts.
        {mail("Content-Transfer-Encoding: base64", 72), 72},
        {mail("CONTENT-TRANSFER-ENCODING: BASE64", 62), 62},
        // A data line as the second item after the header ends the scan; three more items follow.
        {"Content-Transfer-Encoding: base64\r\n\r\n" + line('A', 76) + line('B', 76) + line('C', 76) +
             line('D', 60) + line('E', 10),
         60},
        {"no header at all\r\nshort\r\n", 5},
    };
    for (const auto& c : cases) {
        writeFile(path, c.text);
        textscan::TextReader reader(path);
        EXPECT_EQ(fallback::sampleDataLineLength(reader), c.expected) << c.text.substr(0, 40);
    }
}

TEST_F(Fallback, ReformatCarriesLongTailsIntoTheNextLine) {
    const std::string in = scratch + "/in.txt", out = scratch + "/out.txt";
    writeFile(in, "Subject: x\r\nContent-Disposition: inline\r\nname=a\r\n" + std::string(80, 'L') +
                      "  \r\nAB,CD\r\n");
    {
        textscan::TextReader reader(in);
        textscan::LineWriter writer;
        writer.open(out);
        fallback::reformatItems(reader, writer);
    }
    EXPECT_EQ(readFile(out), "Subject: x\r\nContent-Disposition: inline\r\nname=a\r\n" +
                                 std::string(76, 'L') + "\r\nLLLLAB\r\nCD\r\n");
}

TEST_F(Fallback, ReformatKeepsEveryByteOfAVeryLongItem) {
    const std::string in = scratch + "/in.txt", out = scratch + "/out.txt";
    std::string data;
    for (int i = 0; i < 200001; ++i) data.push_back(static_cast<char>('A' + i % 26));
    writeFile(in, "Content-Disposition: inline\r\nname=a\r\n" + data + "\r\n");
    {
        textscan::TextReader reader(in);
        textscan::LineWriter writer;
        writer.open(out);
        fallback::reformatItems(reader, writer);
    }
    const std::string text = readFile(out);
    const std::string head = "Content-Disposition: inline\r\nname=a\r\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    std::string joined;
    for (std::size_t at = head.size(); at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - at, fallback::kReformatWidth);
        joined += text.substr(at, end - at);
        at = end + 2;
    }
    EXPECT_EQ(joined, data);
}

TEST_F(Fallback, LineCopyCutsAtEmptyOrHighLines) {
    const std::string in = scratch + "/in.txt", out = scratch + "/out.txt";
    const struct {
        std::string text;
        bool cut;
        std::int64_t offset;
        std::string copied;
    } cases[] = {
        {"ab\r\ncd  \r\n\r\nrest", true, 12, "ab\r\ncd\r\n"},
        {"ab\r\n\x81zz\r\nrest", true, 9, "ab\r\n"},
        {"ab\r\n\x80zz\r\n", false, 9, "ab\r\n\x80zz\r\n"},
        {"a  \r\nb   \r\n", false, 11, "a\r\nb \r\n"},
        // LF alone ends lines too; the offset counts the bytes the line ends really take.
        {"ab\ncd  \n\nrest", true, 9, "ab\r\ncd\r\n"},
        {"ab\r\ncd\n\x81zz\r\n", true, 12, "ab\r\ncd\r\n"},
    };
    for (const auto& c : cases) {
        writeFile(in, c.text);
        textscan::TextReader reader(in);
        textscan::LineWriter writer;
        writer.open(out);
        fallback::LineCopy copy = fallback::copyLinesUntilCut(reader, writer);
        writer.close();
        EXPECT_EQ(copy.cut, c.cut) << c.text;
        EXPECT_EQ(copy.offset, c.offset) << c.text;
        EXPECT_EQ(readFile(out), c.copied) << c.text;
    }
}

TEST_F(Fallback, CopyAfterCutStartsAtTheSecondCharacterOfTheNextLine) {
    const std::string in = scratch + "/in.txt", out = scratch + "/out.txt";
    const std::string head = "Header: x\r\n\r\n"; // offset reported by the line copy: 13
    const std::string body = "begin 644 a\r\n" + std::string(2000, 'M');
    writeFile(in, head + body);
    ASSERT_TRUE(fallback::skipbinary(in, std::fopen(out.c_str(), "wb"), 13));
    EXPECT_EQ(readFile(out), body.substr(1));

    // Within the last 1000 bytes the copy starts one byte later.
    writeFile(in, head + "begin 644 a\r\nshort\r\n");
    ASSERT_TRUE(fallback::skipbinary(in, std::fopen(out.c_str(), "wb"), 13));
    EXPECT_EQ(readFile(out), "gin 644 a\r\nshort\r\n");
}

TEST_F(Fallback, PassPlansTheCopyAndLeavesTheInputAlone) {
    const std::string in = scratch + "/in.txt";
    const std::string original = mail("Content-Transfer-Encoding: base64", 72);
    writeFile(in, original);
    fallback::WorkingFiles files(scratch);
    fallback::FallbackPlan plan = fallback::prepareFallback(in, files, kSmallDecoder);
    ASSERT_EQ(plan.end, fallback::FallbackEnd::Decode);
    EXPECT_TRUE(files.owns(fs::path(plan.hostPathToDecode).filename().string()));
    EXPECT_EQ(readFile(plan.hostPathToDecode), original); // already in the reformatted shape
    EXPECT_EQ(readFile(in), original);
    files.removeAll();
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), {}), 1);
}

TEST_F(Fallback, CutDecodesWhatFollowsAndASecondCutEnds) {
    const std::string in = scratch + "/in.txt";
    // 76-character data lines lead to the cut at the first empty line.
    const std::string tail = "xbegin 644 a.bin\r\nM" + std::string(60, 'A') + "\r\n\r\nafter\r\n";
    writeFile(in, mail("Content-Transfer-Encoding: base64", 76, 1) + "\r\n" + tail);
    int attempts = 0;
    fallback::WorkingFiles files(scratch);
    fallback::FallbackPlan plan =
        fallback::prepareFallback(in, files, kSmallDecoder, {[&] { return ++attempts < 5; }, {}});
    ASSERT_EQ(plan.end, fallback::FallbackEnd::Decode);
    EXPECT_EQ(attempts, 2);
    // The first cut is at the empty line after the header; the copy holds the data lines onwards
    // and is cut again at its own empty line, so it is decoded as it stands. The input is short,
    // so the copy starts at the third character of the line after the cut.
    EXPECT_EQ(readFile(plan.hostPathToDecode), std::string(74, 'Q') + "\r\n\r\n" + tail);
    EXPECT_EQ(readFile(in).substr(0, 9), "From: a\r\n");
}

TEST_F(Fallback, LongNameQuestionAndRefusedAttempt) {
    const std::string in = scratch + "/in.txt";
    writeFile(in, "Subject: x\r\n\r\nXContent-Disposition: attachment; filename=\"" + std::string(60, 'n') +
                      ".exe\"\r\nContent-Disposition: attachment; filename=\"" + std::string(60, 'n') +
                      ".exe\"\r\n");
    fallback::WorkingFiles files(scratch);
    int asked = 0;
    auto plan = fallback::prepareFallback(in, files, kSmallDecoder, {{}, [&] { return ++asked == 1; }});
    EXPECT_EQ(plan.end, fallback::FallbackEnd::Quit);
    EXPECT_EQ(asked, 1);

    plan = fallback::prepareFallback(in, files, kSmallDecoder, {[] { return false; }, {}});
    EXPECT_EQ(plan.end, fallback::FallbackEnd::Stopped);
}

// A run ended before it removed its working files: by an end signal they go with it; killed, the
// next run's clearing up removes them, known by device and inode, and a file of the user's that
// only looks like one of them stays.
TEST_F(Fallback, WorkingFilesOutliveNoRun) {
    writeFile(scratch + "/temp1-4711-0123456.ntp", "the user's own");
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "asked to end");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            fallback::WorkingFiles files(scratch);
            std::string path;
            for (const char* stem : {"temp1", "temp2", "tempz"})
                if (std::FILE* f = files.create(stem, ".ntp", path)) std::fputs("work", f), std::fflush(f);
            if (killed) ::raise(SIGKILL);
            sys::endAtOnce(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (killed) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(std::distance(fs::directory_iterator(scratch), {}), 4)
                << "the killed run left no files";
            sys::clearUpEndedSaves();
        }
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(scratch)) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"temp1-4711-0123456.ntp"});
    }
    EXPECT_EQ(readFile(scratch + "/temp1-4711-0123456.ntp"), "the user's own");
}

} // namespace
