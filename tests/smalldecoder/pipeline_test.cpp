#include "smalldecoder/pipeline.h"

#include "platform/system/drives.h"
#include "tests/support/suite_test.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Stands in for the Decode/Encode library: reports the names it is given and runs a scripted
// decode that may write files.
struct FakeLibrary : smalldecoder::DecodeLibrary {
    std::vector<std::string> found;  // names the count reports, with the folder in front
    std::function<int(const std::string& path)> onDecode = [](const std::string&) { return 0; };
    std::vector<std::string> decodedPaths;
    std::vector<std::string> decodedNames;

    int numFilesToDecode(const std::string&) override { return static_cast<int>(found.size()); }
    bool encodedFile(std::string& name, int index) override {
        if (index < 0 || index >= static_cast<int>(found.size())) return false;
        name = found[static_cast<std::size_t>(index)];
        return true;
    }
    void uniqueFileName(std::string&) override {}
    int decodeFile(const std::string& path, const std::string& names, int) override {
        decodedPaths.push_back(path);
        decodedNames.push_back(names);
        return onDecode(path);
    }
    int encodeFile(const std::string&, const std::string&, int, int) override { return 0; }
};

struct FakeWindow : smalldecoder::DecoderWindow {
    std::vector<std::string> messages, questions;
    bool answerYes = false;
    int shown = 0;
    std::string outputName;
    void showWorking() override { ++shown; }
    void showInputLength(std::uint64_t) override {}
    void showOutputName(const std::string& name) override { outputName = name; }
    void message(const std::string& text) override { messages.push_back(text); }
    bool askYesNo(const std::string& text) override {
        questions.push_back(text);
        return answerYes;
    }
};

class Pipeline : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        folder = driveC + "/in";
        fs::create_directories(folder);
    }
    void run(const std::string& text, bool dotStuffed = false) {
        writeFile(folder + "/post.txt", text);
        smalldecoder::Pipeline pipeline(window, library, dotStuffed);
        pipeline.undec("C:\\in\\post.txt");
        partCount = pipeline.partCount();
    }
    std::vector<std::string> filesLeft() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
    FakeLibrary library;
    FakeWindow window;
    int partCount = 0;
};

std::string items(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "item" + std::to_string(i) + "\r\n";
    return text;
}

const std::string kYenc = "=ybegin line=128 size=1 name=a.bin\r\n*\r\n=yend size=1\r\n";

TEST_F(Pipeline, YencNearTheTopGoesToTheOwnReaders) {
    run(items(9) + kYenc);
    EXPECT_TRUE(library.decodedPaths.empty());
    EXPECT_EQ(readFile(folder + "/a.bin"), std::string(1, '\0'));
    EXPECT_EQ(window.outputName, "a.bin");
}

TEST_F(Pipeline, YencBeyondTheFiftiethItemGoesToTheLibrary) {
    run(items(50) + kYenc);
    ASSERT_FALSE(library.decodedPaths.empty());
    EXPECT_EQ(library.decodedPaths.front(), "C:\\in\\post.txt");
    EXPECT_FALSE(fs::exists(folder + "/a.bin"));
}

TEST_F(Pipeline, LongEncodingLineIsShownThenQuestioned) {
    const std::string longLine = "Content-Transfer-Encoding: base64; name=\"" + std::string(40, 'x') + ".exe\"";
    ASSERT_GT(longLine.size(), 70u);
    window.answerYes = true;
    run("Subject: a\r\n" + longLine + "\r\n\r\nQUJD\r\n");
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0], longLine);
    EXPECT_EQ(window.questions.size(), 1u);
    EXPECT_TRUE(library.decodedPaths.empty());

    window = {};
    run("Subject: a\r\n" + longLine + "\r\n\r\nQUJD\r\n");
    EXPECT_FALSE(library.decodedPaths.empty());
}

TEST_F(Pipeline, TwoSixtyCharacterPartsDecodeACopyWithoutDispositions) {
    // The fourth item after each encoding line is a 60-character data line.
    const std::string part = "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=a.jpg, "
                             "size=3\r\n\r\n" + std::string(60, 'Q') + "\r\n";
    const std::string text = "Subject: two\r\n" + part + part;
    std::string decodedCopy;
    library.found = {"C:\\in\\a.jpg"};
    library.onDecode = [&](const std::string& path) {
        if (library.decodedPaths.size() > 1) return 0;
        decodedCopy = readFile(sys::toHostPath(path));
        writeFile(folder + "/a.jpg", "decoded");
        return 2;
    };
    run(text);
    EXPECT_EQ(partCount, 2);
    ASSERT_FALSE(library.decodedPaths.empty());
    EXPECT_NE(library.decodedPaths.front(), "C:\\in\\post.txt");
    EXPECT_EQ(decodedCopy.find("Content-Disposition"), std::string::npos);
    EXPECT_NE(decodedCopy.find("\r\nsize=3\r\n"), std::string::npos); // items split at commas
    EXPECT_EQ(readFile(folder + "/post.txt"), text);
    // The new Base64 output counts as incomplete: it is deleted and the fallback pass decodes.
    EXPECT_EQ(library.decodedPaths.size(), 2u);
    EXPECT_EQ(filesLeft(), (std::vector<std::string>{"post.txt"}));
}

TEST_F(Pipeline, OneSixtyCharacterPartDecodesTheInputItself) {
    library.found = {"C:\\in\\a.jpg"};
    library.onDecode = [&](const std::string&) {
        writeFile(folder + "/a.jpg", "decoded");
        return 2;
    };
    run("Content-Transfer-Encoding: base64\r\nx\r\n\r\n" + std::string(60, 'Q') + "\r\n");
    EXPECT_EQ(partCount, 1);
    EXPECT_EQ(library.decodedPaths, (std::vector<std::string>{"C:\\in\\post.txt"}));
    EXPECT_EQ(filesLeft(), (std::vector<std::string>{"a.jpg", "post.txt"}));
}

TEST_F(Pipeline, NothingFoundRunsTheFallbackAndLeavesNoWorkingFiles) {
    writeFile(folder + "/temp1.ntp", "the user's own");
    std::vector<std::string> copies;
    library.onDecode = [&](const std::string& path) {
        copies.push_back(readFile(sys::toHostPath(path)));
        return 0;
    };
    run("line one  \r\nline two\r\n");
    ASSERT_EQ(library.decodedPaths.size(), 2u);
    EXPECT_EQ(copies[1], "line one\r\nline two\r\n");
    EXPECT_EQ(filesLeft(), (std::vector<std::string>{"post.txt", "temp1.ntp"}));
    EXPECT_EQ(readFile(folder + "/temp1.ntp"), "the user's own");
}

TEST_F(Pipeline, MissingFirstOutputCountsAsIncomplete) {
    library.found = {"C:\\in\\gone.bin"};
    library.onDecode = [&](const std::string&) {
        if (library.decodedPaths.size() > 1) return 0;
        writeFile(folder + "/other.bin", "x");
        return 2;
    };
    run("begin 644 gone.bin\r\n`\r\nend\r\n");
    // Not complete, and a Base64 result with a new file: the fallback pass runs.
    EXPECT_EQ(library.decodedPaths.size(), 2u);
    EXPECT_FALSE(fs::exists(folder + "/other.bin"));
}

} // namespace
