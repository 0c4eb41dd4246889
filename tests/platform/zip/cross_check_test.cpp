// Archives made by Debian's zip list and extract with ours as unzip lists and extracts them.
#include "tests/platform/zip/zip_test_support.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>

using namespace zip_test;
using zipio::UnzipResult;
namespace fs = std::filesystem;

namespace {

// The shell returns 0 only when both commands are found.
bool haveTools() {
    return std::system("command -v zip >/dev/null 2>&1 && command -v unzip >/dev/null 2>&1") == 0;
}

// Single quotes keep blanks and other special characters from the shell, so s itself must hold no
// single quote.
std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

// Collects standard output byte for byte, NULs included, so it also serves for file contents. If
// the command can't be started the result is empty.
std::string output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[65536];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// Name and length of each entry as "unzip -l" lists it.
std::map<std::string, std::uint64_t> unzipListing(const std::string& archive) {
    std::map<std::string, std::uint64_t> rows;
    std::istringstream lines(output("unzip -l " + shellQuoted(archive)));
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
        // The rows lie between two dashed rules: the first starts the reading, the second ends it
        // before the totals line.
        if (line.rfind("---------", 0) == 0) {
            if (inside) break;
            inside = true;
            continue;
        }
        if (!inside) continue;
        std::istringstream fields(line);
        std::uint64_t length;
        std::string date, time;
        fields >> length >> date >> time;
        std::string name;
        // Takes the rest of the line after the blanks, so a name such as "Folder 0/File 0.Bin"
        // stays whole.
        std::getline(fields >> std::ws, name);
        rows[name] = length;
    }
    return rows;
}

class CrossCheck : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        // The skip leaves SetUp at once, and the test body does not run.
        if (!haveTools()) GTEST_SKIP() << "zip and unzip are not installed";
        tree = scratch + "/tree";
        // A fixed seed gives the same tree on each run.
        std::mt19937 random(7);
        for (int i = 0; i < 30; ++i) {
            std::string bytes(static_cast<std::size_t>(random() % 70000), '\0');
            // Every third file gets bytes of any value, which hardly compress; the others use only
            // four letters and compress well.
            for (char& b : bytes) b = static_cast<char>(i % 3 == 0 ? random() : 'a' + random() % 4);
            writeFile(tree + "/Folder " + std::to_string(i % 4) + "/File " + std::to_string(i) + ".Bin",
                      bytes);
        }
        // Two edge cases: an entry without data, and a folder that exists only through its own
        // entry.
        writeFile(tree + "/empty.txt", "");
        fs::create_directories(tree + "/Empty Folder");
    }
    // Our listing matches "unzip -l" and each extracted file "unzip -p".
    void listsAndExtractsAsUnzipDoes(const std::string& archive, const std::string& destination);
    std::string tree;
};

} // namespace

TEST_F(CrossCheck, ListsAndExtractsWhatZipMade) {
    // Plain, and with the 64-bit directory records forced.
    for (const std::string options : {"-q -r", "-q -r -fz"}) {
        SCOPED_TRACE(options);
        // The options are part of the name, so the second pass makes a new archive instead of
        // updating the first.
        const std::string archive = scratch + "/made by zip " + options + ".zip";
        // Running zip inside the tree keeps the entry names relative to it.
        ASSERT_EQ(
            std::system(("cd " + shellQuoted(tree) + " && zip " + options + " " + shellQuoted(archive) + " .")
                            .c_str()),
            0);
        listsAndExtractsAsUnzipDoes(archive, scratch + "/ours " + options);
    }
}

// A failed ASSERT leaves only this helper, so the caller's loop still goes on to the next archive.
void CrossCheck::listsAndExtractsAsUnzipDoes(const std::string& archive, const std::string& destination) {
    Caller c;
    ASSERT_EQ(c.open(archive), UnzipResult::Ok);
    // Keyed by name, so the order of entries in the archive plays no part in the comparison.
    std::map<std::string, std::uint64_t> ours;
    while (c.next() == UnzipResult::Ok) ours[c.records.item.name()] = c.records.item.uncompressedSize();
    EXPECT_EQ(ours, unzipListing(archive));

    std::vector<std::string> names;
    for (const auto& [name, size] : ours) names.push_back(name);
    fs::create_directories(destination);
    ASSERT_EQ(c.extract(archive, names, destination), UnzipResult::Ok);
    for (const auto& [name, size] : ours) {
        // A folder entry ends in a slash and has no bytes to compare, so only the directory is
        // checked.
        if (name.back() == '/') {
            EXPECT_TRUE(fs::is_directory(destination + "/" + name)) << name;
            continue;
        }
        EXPECT_EQ(readFile(destination + "/" + name),
                  output("unzip -p " + shellQuoted(archive) + " " + shellQuoted(name)))
            << name;
    }
}

// File 0 holds bytes of any value and File 1 only four letters, so decryption is tried on both
// kinds of data. The originals in the tree serve as the reference here, not unzip.
TEST_F(CrossCheck, ExtractsWhatZipEncryptedWithItsPassword) {
    const std::string archive = scratch + "/locked.zip";
    ASSERT_EQ(std::system(("cd " + shellQuoted(tree) + " && zip -q -P 'open sesame' " + shellQuoted(archive) +
                           " 'Folder 0/File 0.Bin' 'Folder 1/File 1.Bin'")
                              .c_str()),
              0);
    const std::string destination = scratch + "/ours";
    fs::create_directories(destination);
    Caller c;
    ASSERT_EQ(c.extract(archive, {"Folder 0/File 0.Bin", "Folder 1/File 1.Bin"}, destination, "open sesame"),
              UnzipResult::Ok);
    EXPECT_EQ(readFile(destination + "/Folder 1/File 1.Bin"), readFile(tree + "/Folder 1/File 1.Bin"));
    EXPECT_EQ(readFile(destination + "/Folder 0/File 0.Bin"), readFile(tree + "/Folder 0/File 0.Bin"));
}
