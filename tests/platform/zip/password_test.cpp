// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Encrypted entries: extracted only with their password; a wrong one leaves no file, even one
// that passes the traditional scheme's one-byte header check.
#include "tests/platform/zip/zip_test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <zip.h>

using namespace zip_test;
using zipio::UnzipResult;
namespace fs = std::filesystem;

namespace {

class Passwords : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        archive = scratch + "/locked.zip";
        destination = scratch + "/out";
        fs::create_directories(destination);
        std::string text;
        for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i) + " of the secret text\n";
        secret = text;
        writeArchive(archive, {{.name = "trad.txt", .data = secret, .encryption = Encryption::Traditional,
                                .password = "right"},
                               {.name = "aes.txt", .data = secret, .encryption = Encryption::Aes256,
                                .password = "right"}});
    }
    std::string archive, destination, secret;
};

} // namespace

TEST_F(Passwords, RightPasswordExtractsBothKinds) {
    Caller c;
    ASSERT_EQ(c.extract(archive, {"trad.txt", "aes.txt"}, destination, "right"), UnzipResult::Ok);
    EXPECT_EQ(readFile(destination + "/trad.txt"), secret);
    EXPECT_EQ(readFile(destination + "/aes.txt"), secret);
}

TEST_F(Passwords, WrongPasswordLeavesNoFile) {
    Caller c;
    EXPECT_EQ(c.extract(archive, {"trad.txt", "aes.txt"}, destination, "wrong"), UnzipResult::DamagedEntry);
    EXPECT_TRUE(treeOf(destination).empty());
}

TEST_F(Passwords, AWrongPasswordThatPassesTheHeaderCheckFailsOnTheData) {
    // Find a wrong password the traditional scheme's check byte lets through (about 1 in 256).
    int error = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(z, nullptr);
    std::string passing;
    for (int i = 0; i < 100000 && passing.empty(); ++i) {
        const std::string candidate = "guess" + std::to_string(i);
        if (zip_file_t* f = zip_fopen_index_encrypted(z, 0, 0, candidate.c_str())) {
            passing = candidate;
            zip_fclose(f);
        }
    }
    zip_discard(z);
    ASSERT_FALSE(passing.empty());

    Caller c;
    EXPECT_EQ(c.extract(archive, {"trad.txt"}, destination, passing), UnzipResult::DamagedEntry);
    EXPECT_TRUE(treeOf(destination).empty());
}

TEST_F(Passwords, WithoutTheEncryptFlagThePasswordFieldIsIgnored) {
    Caller c;
    EXPECT_EQ(c.extract(archive, {"trad.txt"}, destination, "right", false), UnzipResult::EntriesSkipped);
    EXPECT_TRUE(treeOf(destination).empty());
}
