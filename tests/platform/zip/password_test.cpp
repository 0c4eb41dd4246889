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
    EXPECT_EQ(c.extract(archive, {"trad.txt", "aes.txt"}, destination, "wrong"), UnzipResult::WrongPassword);
    EXPECT_TRUE(treeOf(destination).empty());
    for (const zipio::ExtractedEntry& e : c.library.lastExtraction())
        EXPECT_EQ(e.failure, zipio::EntryFailure::WrongPassword) << e.name;
}

// AE-2 entries, as other tools write AES entries, carry a CRC of 0: the password and the data's
// MAC decide, never the CRC.
TEST_F(Passwords, AesEntriesWithoutACrcOpenWithTheRightPasswordOnly) {
    const std::string ae2 = scratch + "/ae2.zip";
    writeArchive(ae2, {{.name = "big.txt", .data = secret, .encryption = Encryption::Aes256, .password = "right"},
                       {.name = "small.txt", .data = "tiny", .method = Method::Store, .encryption = Encryption::Aes256,
                        .password = "right"}});
    writeFile(ae2, asAe2(readFile(ae2)));
    Caller c;
    EXPECT_EQ(c.extract(ae2, {"big.txt", "small.txt"}, destination, "wrong"), UnzipResult::WrongPassword);
    EXPECT_TRUE(treeOf(destination).empty());
    ASSERT_EQ(c.extract(ae2, {"big.txt", "small.txt"}, destination, "right"), UnzipResult::Ok);
    EXPECT_EQ(readFile(destination + "/big.txt"), secret);
    EXPECT_EQ(readFile(destination + "/small.txt"), "tiny");

    // A byte of the encrypted data changed: the MAC refuses it.
    std::string spoilt = readFile(ae2);
    const std::size_t data = spoilt.find("big.txt") + 7 + 11 + 20; // past the name, the AES field, salt and check
    spoilt[data + 100] ^= 1;
    writeFile(ae2, spoilt);
    fs::remove_all(destination);
    fs::create_directories(destination);
    EXPECT_EQ(c.extract(ae2, {"big.txt"}, destination, "right"), UnzipResult::DamagedEntry);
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
    EXPECT_EQ(c.extract(archive, {"trad.txt"}, destination, passing), UnzipResult::WrongPassword);
    EXPECT_EQ(c.library.lastExtraction().at(0).failure, zipio::EntryFailure::WrongPassword);
    EXPECT_TRUE(treeOf(destination).empty());
}

TEST_F(Passwords, WithoutTheEncryptFlagThePasswordFieldIsIgnored) {
    Caller c;
    EXPECT_EQ(c.extract(archive, {"trad.txt"}, destination, "right", false), UnzipResult::EntriesSkipped);
    EXPECT_TRUE(treeOf(destination).empty());
}
