// The built program, started as the hub starts it, on small files in a C: drive of its own.
#include "tests/smalldecoder/sample_encodings.h"
#include "tests/support/suite_test.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Zentreluue : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        // Set before any child is forked, since the program inherits this environment: Qt then
        // draws without needing a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    // Starts the program with these arguments.
    static pid_t start(const std::vector<std::string>& arguments) {
        const std::string program = ZENTRELUUE_PROGRAM;
        // argv holds bare pointers into `program` and `arguments`, so both must stay alive and
        // unchanged until execv has run in the child.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            execv(program.c_str(), argv.data());
            // Reached only when execv fails. _exit leaves without running the exit handlers and
            // buffered output copied from the test process, and run() then reports 127 instead of
            // 0.
            _exit(127);
        }
        return child;
    }

    // Runs the program with these arguments; the exit status, or -1 when it had to be stopped.
    int run(const std::vector<std::string>& arguments) {
        const pid_t child = start(arguments);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        // With WNOHANG, waitpid gives 0 as long as the child still runs, so the loop also ends as
        // soon as the child is reaped.
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                // SIGKILL ends the child but leaves its process entry; this blocking wait collects
                // it.
                waitpid(child, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // A child that died of a signal has no exit status and gives -1 too, so a crash cannot
        // pass for a 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Runs the program until `done` holds (it may then be showing a message) or it ends; true
    // when `done` held within a minute. The program is stopped either way.
    bool runUntil(const std::vector<std::string>& arguments, const std::function<bool()>& done) {
        const pid_t child = start(arguments);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool held = false, ended = false;
        // `done` is asked before `ended` is looked at, so files written just before the program
        // ended are still seen on the pass after its end.
        while (!(held = done()) && !ended && std::chrono::steady_clock::now() < deadline) {
            ended = waitpid(child, nullptr, WNOHANG) == child;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // A child already reaped must not be signalled: its process number may belong to another
        // process by then.
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        // Asked once more now that the program is gone, for a state it reached between the last
        // poll and its stop.
        return held || done();
    }

    std::vector<std::string> filesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // A directory iterator promises no order; sorting lets callers compare the whole list with
        // a fixed one.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder(const std::string& name) {
        const std::string host = driveC + "/" + name;
        fs::create_directories(host);
        return host;
    }
};

// Repeatable bytes that differ by seed: with seed 3, byte 0 is 51, byte 1 is 182 and byte 7 is
// (917 + 51 + 1) & 0xFF = 201. The i / 7 term keeps the pattern from repeating every 256 bytes.
std::string sampleBytes(std::size_t n, int seed) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>((i * 131 + seed * 17 + i / 7) & 0xFF));
    return s;
}

using sample::yencLines;

TEST_F(Zentreluue, EncodesWithEachMarkerAndDecodesTheResultBack) {
    // The encoded name keeps what stands before the first dot, so "report.old.txt" becomes
    // "report.MME". "README" has no dot, and its result is just "HQX".
    const struct {
        std::string marker, name, encoded;
    } cases[] = {
        {"*$%", "photo.jpg", "photo.UUE"},
        {"*$1", "report.old.txt", "report.MME"},
        {"*$2", "README", "HQX"},
        {"&$3", "a.b.c", "a.XXE"},
    };
    int seed = 0;
    for (const auto& c : cases) {
        // The sizes 3000, 3007, 3014 and 3021 leave 0, 1, 2 and 0 bytes over after groups of
        // three, so the encoders also meet incomplete last groups.
        const std::string data = sampleBytes(3000 + 7 * seed, seed),
                          out = folder("out" + std::to_string(seed));
        writeFile(out + "/" + c.name, data);
        EXPECT_EQ(run({c.marker + "C:\\out" + std::to_string(seed) + "\\" + c.name}), 0) << c.name;
        ASSERT_TRUE(fs::exists(out + "/" + c.encoded)) << c.name;
        // Exactly the source and its encoded file: no leftover may stay beside them.
        EXPECT_EQ(filesIn(out).size(), 2u) << c.name;

        // Decoded elsewhere, the encoded file gives the original bytes under the original name.
        const std::string back = folder("back" + std::to_string(seed));
        fs::copy_file(out + "/" + c.encoded, back + "/" + c.encoded);
        EXPECT_EQ(run({"*C:\\back" + std::to_string(seed) + "\\" + c.encoded}), 0) << c.name;
        EXPECT_EQ(readFile(back + "/" + c.name), data) << c.name;
        ++seed;
    }
}

TEST_F(Zentreluue, MimeMailWithTwoAttachments) {
    const std::string in = folder("mail");
    const std::string a = sampleBytes(1000, 1), b = sampleBytes(2500, 2);
    const std::string mail = "From: someone\r\nSubject: two\r\nMIME-Version: 1.0\r\nContent-Type: "
                             "multipart/mixed; boundary=\"XX\"\r\n\r\n"
                             "--XX\r\nContent-Type: text/plain\r\n\r\nHello.\r\n\r\n"
                             "--XX\r\nContent-Type: application/octet-stream; "
                             "name=\"one.bin\"\r\nContent-Transfer-Encoding: base64\r\n"
                             "Content-Disposition: attachment; filename=\"one.bin\"\r\n\r\n" +
                             sample::base64Lines(a) +
                             "\r\n"
                             "--XX\r\nContent-Type: application/octet-stream; "
                             "name=\"two.bin\"\r\nContent-Transfer-Encoding: base64\r\n"
                             "Content-Disposition: attachment; filename=\"two.bin\"\r\n\r\n" +
                             sample::base64Lines(b) + "\r\n--XX--\r\n";
    writeFile(in + "/mail.eml", mail);
    EXPECT_EQ(run({"*C:\\mail\\mail.eml"}), 0);
    EXPECT_EQ(readFile(in + "/one.bin"), a);
    EXPECT_EQ(readFile(in + "/two.bin"), b);
    EXPECT_EQ(readFile(in + "/mail.eml"), mail);
    // The text/plain part carries no file name and must not produce a file of its own.
    EXPECT_EQ(filesIn(in), (std::vector<std::string>{"mail.eml", "one.bin", "two.bin"}));
}

TEST_F(Zentreluue, YencPostings) {
    std::string data = sampleBytes(5000, 3);
    // yEnc adds 42 to each byte, and 4 + 42 = 46 is the code of ".".
    data[0] = 4; // the first data line begins with "."
    const std::string head = "From: poster\r\nNewsgroups: alt.binaries.test\r\n\r\n";
    const std::string single =
        head + "=ybegin line=128 size=5000 name=pic.jpg\r\n" + yencLines(data, false) + "=yend size=5000\r\n";
    // yEnc counts part offsets from 1 and includes the end, so 1 to 5000 is the whole file and
    // this single part completes it.
    const std::string part =
        head + "=ybegin part=1 line=128 size=5000 name=part.jpg\r\n=ypart begin=1 end=5000\r\n" +
        yencLines(data, false) + "=yend size=5000 part=1\r\n";
    const std::string stuffed =
        head + "=ybegin line=128 size=5000 name=dots.jpg\r\n" + yencLines(data, true) + "=yend size=5000\r\n";
    const std::string in = folder("news group");
    writeFile(in + "/single.txt", single);
    writeFile(in + "/part.txt", part);
    writeFile(in + "/stuffed.txt", stuffed);
    // Takes the name the first posting asks for: the decoded picture must go to pic-a.jpg and
    // leave this one as it was.
    writeFile(in + "/pic.jpg", "an older picture");

    // The path holds a blank; the arguments are rejoined.
    EXPECT_EQ(run({"*C:\\news", "group\\single.txt"}), 0);
    EXPECT_EQ(run({"*C:\\news group\\part.txt"}), 0);
    EXPECT_EQ(run({"&C:\\news group\\stuffed.txt"}), 0);
    EXPECT_EQ(readFile(in + "/pic-a.jpg"), data);
    EXPECT_EQ(readFile(in + "/pic.jpg"), "an older picture");
    EXPECT_EQ(readFile(in + "/part.jpg"), data);
    EXPECT_EQ(readFile(in + "/dots.jpg"), data);
    struct stat st {};
    ASSERT_EQ(stat((in + "/pic-a.jpg").c_str(), &st), 0);
    // No execute bit for owner, group or others may be set on a decoded file.
    EXPECT_EQ(st.st_mode & 0111, 0u);
}

// Three parts of a 150,000-byte posting saved as one file, headers and signatures between them.
TEST_F(Zentreluue, YencPartsSavedInOneFile) {
    const std::string data = sampleBytes(150000, 5);
    const std::vector<std::string> parts = sample::yencPartArticles(data, "multi.bin", 3);
    const std::string in = folder("parts");
    writeFile(in + "/all.txt", parts[0] + parts[1] + parts[2]);
    EXPECT_EQ(run({"*C:\\parts\\all.txt"}), 0);
    EXPECT_TRUE(readFile(in + "/multi.bin") == data) << "the whole file, no message";

    // Part 2 missing: parts 1 and 3 are kept under the name while the program tells of the gap.
    const std::string gap = folder("gap");
    // Part 3 stands before part 1 here, yet the expected bytes begin with part 1: the order comes
    // from the part data, not from the place in the file.
    writeFile(gap + "/gap.txt", parts[2] + parts[0]);
    // Bytes 50,000 to 99,999 are part 2's, so 100,000 bytes remain, joined without filler for the
    // gap.
    const std::string kept = data.substr(0, 50000) + data.substr(100000);
    EXPECT_TRUE(runUntil({"*C:\\gap\\gap.txt"}, [&] {
        return fs::exists(gap + "/multi.bin") && fs::file_size(gap + "/multi.bin") == kept.size();
    }));
    EXPECT_TRUE(readFile(gap + "/multi.bin") == kept);
}

// Line 100 of a 150,000-byte UUE file cut to 30 characters: the file is kept whole-sized while
// the program says it is damaged.
TEST_F(Zentreluue, UueLineCutShortIsKept) {
    const std::string data = sampleBytes(150000, 6);
    std::string body = sample::uuLines(data);
    std::size_t line100 = 0;
    for (int line = 0; line < 99; ++line) line100 = body.find("\r\n", line100) + 2;
    body.erase(line100 + 30, body.find("\r\n", line100) - (line100 + 30));
    const std::string in = folder("cut");
    writeFile(in + "/cut.uue", "begin 644 cut.bin\r\n" + body + "end\r\n");
    EXPECT_TRUE(runUntil({"*C:\\cut\\cut.uue"}, [&] {
        return fs::exists(in + "/cut.bin") && fs::file_size(in + "/cut.bin") == data.size();
    }));
    const std::string out = readFile(in + "/cut.bin");
    EXPECT_EQ(out.substr(0, 99 * 45), data.substr(0, 99 * 45));
    // A full line carries 45 bytes. Bytes 0 to 4454 and those from 4500 on must match; the 45
    // between belong to the cut line and are not compared, but must still take up their room.
    EXPECT_EQ(out.substr(100 * 45), data.substr(100 * 45));
}

// The chooser's yEnc writer escapes blanks, tabs and dots at line edges; the small decoder
// reads its file back.
TEST_F(Zentreluue, WritersLineEdgeEscapesDecode) {
    const std::string in = folder("edges");
    fs::copy_file(std::string(SUITE_FIXTURES) + "/yenc/line_edges.ync", in + "/line_edges.ync");
    EXPECT_EQ(run({"*C:\\edges\\line_edges.ync"}), 0);
    // The output name edges.bin differs from the input's line_edges.
    EXPECT_TRUE(readFile(in + "/edges.bin") == sample::lineEdgeBytes());
}

TEST_F(Zentreluue, HostileYencNameStaysInTheFolder) {
    const std::string in = folder("in");
    writeFile(in + "/p.txt",
              "=ybegin line=128 size=1 name=..\\..\\WINDOWS\\evil.exe\r\n*\r\n=yend size=1\r\n");
    EXPECT_EQ(run({"*C:\\in\\p.txt"}), 0);
    // Only the last piece of the name's path may be used, and the file lands beside its input.
    EXPECT_EQ(filesIn(in), (std::vector<std::string>{"evil.exe", "p.txt"}));
    EXPECT_FALSE(fs::exists(driveC + "/WINDOWS/evil.exe"));
}

TEST_F(Zentreluue, StarAloneEndsAtOnce) {
    const std::string in = folder("in");
    // With no path behind the marker the program must still leave with 0; if it stayed up, run()
    // would stop it after a minute and return -1.
    EXPECT_EQ(run({"*"}), 0);
    EXPECT_TRUE(filesIn(in).empty());
}

// Names from the data can neither shift the list of output names nor reach another file.
TEST_F(Zentreluue, HostileSectionNames) {
    // "#" gives a length of 3, and "86)C" stands for 24, 22, 9 and 35, whose 24 bits are the bytes
    // 97, 98, 99: "abc". The "`" line has length 0 and closes the data.
    const std::string abc = "begin 644 %s\r\n#86)C\r\n`\r\nend\r\n",
                      xyz = "begin 644 %s\r\n#>'EZ\r\n`\r\nend\r\n";
    auto uu = [](std::string form, const std::string& name) {
        return form.replace(form.find("%s"), 2, name);
    };
    // A ";" in a name becomes "_", a repeated name gets a number, and 300 letters are cut to 236,
    // which with ".jpg" makes 240 bytes. The Latin-1 byte E9 comes out as UTF-8 C3 A9. The yEnc
    // line "*" is 42, hence one zero byte.
    const struct {
        const char* what;
        std::string folder, input;
        std::vector<std::pair<std::string, std::string>> before, after; // files and their contents
    } cases[] = {
        {"a ';' in a name",
         "semi",
         uu(abc, "a;victim.txt") + uu(xyz, "second.bin"),
         {{"victim.txt", "mine"}},
         {{"a_victim.txt", "abc"}, {"second.bin", "xyz"}, {"victim.txt", "mine"}}},
        {"two sections of one name",
         "twice",
         uu(abc, "a.bin") + uu(xyz, "a.bin"),
         {},
         {{"a.bin", "abc"}, {"a1.bin", "xyz"}}},
        {"a ';' in the folder", "x;y", uu(abc, "f.bin"), {}, {{"f.bin", "abc"}}},
        {"a 300-byte yEnc name",
         "long",
         "=ybegin size=1 name=" + std::string(300, 'n') + ".jpg\r\n*\r\n=yend size=1\r\n",
         {},
         {{std::string(236, 'n') + ".jpg", std::string(1, '\0')}}},
        {"a Latin-1 yEnc name",
         "latin",
         "=ybegin size=1 name=caf\xe9.bin\r\n*\r\n=yend size=1\r\n",
         {},
         {{"caf\xc3\xa9.bin", std::string(1, '\0')}}},
    };
    for (const auto& c : cases) {
        const std::string in = folder(c.folder);
        for (const auto& [name, content] : c.before) writeFile(in + "/" + name, content);
        writeFile(in + "/in.txt", c.input);
        EXPECT_EQ(run({"*C:\\" + c.folder + "\\in.txt"}), 0) << c.what;
        std::vector<std::string> expected{"in.txt"};
        for (const auto& [name, content] : c.after) {
            expected.push_back(name);
            EXPECT_EQ(readFile(in + "/" + name), content) << c.what << ": " << name;
        }
        std::sort(expected.begin(), expected.end());
        // Comparing the full list also catches a file written under an unexpected name, which the
        // content checks above would miss.
        EXPECT_EQ(filesIn(in), expected) << c.what;
    }
}

} // namespace
