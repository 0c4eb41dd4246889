// Archives as other tools and attackers make them, extracted into the work folder: judged by what
// is on the disk afterwards and the one message the user is shown.
#include "tests/decoder/archives/archive_fixture.h"
#include "tests/platform/zip/zip_test_support.h"

#include <filesystem>
#include <zip.h>
#include <zlib.h>

using namespace archive_test;
namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;

// Asks to stop after the first progress report past `afterBytes`.
class CancellingProgress : public Progress {
public:
    explicit CancellingProgress(std::uint64_t afterBytes) : after_(afterBytes) {}
    bool cancelRequested() override {
        return !steps.empty() && steps.back().second > 1 && steps.back().first > after_;
    }

private:
    std::uint64_t after_;
};

class CraftedArchives : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        session.workDir = "C:\\home\\temp";
    }
    std::string work(const std::string& name) const { return driveC + "/home/temp/" + name; }

    decoder::ExtractionReport extract(decoder::NewZip& zip, const std::string& archive, Progress& progress) {
        useArchive(archive);
        RecordingListing listing;
        (void)decoder::listarchive(zip, session, listing);
        Rows rows(listing.rows.size(), true);
        return decoder::extractentries(zip, session, rows, progress, dialogs);
    }
    decoder::ExtractionReport extract(const std::string& archive, zipio::UnzipLimits limits = {}) {
        decoder::NewZip zip(limits);
        Progress progress;
        return extract(zip, archive, progress);
    }
    // The one message of the last extraction.
    std::string told() {
        EXPECT_EQ(dialogs.messages.size(), 1u);
        const std::string text = dialogs.messages.empty() ? std::string() : dialogs.messages.back();
        dialogs.messages.clear();
        return text;
    }
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

// An entry named like the archive, extracted beside it after "/un": the archive stays whole and the
// entry is refused by name, even when the user says Yes to replacing files.
TEST_F(CraftedArchives, AnEntryNeverReplacesItsOwnArchive) {
    writeArchive(zipsHost() + "/self.zip",
                 {{"self.zip", "thirty-three bytes of an entry..."}, {"a.txt", "a"}});
    const std::string before = readFile(zipsHost() + "/self.zip");
    session.workDir = "C:\\zips";
    dialogs.answer = true;
    const auto report = extract("self.zip");
    EXPECT_EQ(readFile(zipsHost() + "/self.zip"), before);
    EXPECT_EQ(readFile(zipsHost() + "/a.txt"), "a");
    EXPECT_TRUE(dialogs.questions.empty()) << "the archive is not offered for replacing";
    EXPECT_EQ(report.notExtracted, std::vector<std::string>{"self.zip"});
    const std::string text = told();
    EXPECT_TRUE(has(text, "name of the ZIP file being read")) << text;
    EXPECT_TRUE(has(text, "self.zip")) << text;
}

// 1,000 entries of 10 MiB of zeros in a 10 MB archive: refused before a byte is written, naming the
// sizes, whether the size limit or the free space decides.
TEST_F(CraftedArchives, ABombIsWeighedBeforeAnythingIsWritten) {
    const std::string zeros(10 * kMiB, '\0');
    const auto crc = static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size())));
    const std::string deflated = zip_test::rawDeflate(zeros);
    std::vector<zip_test::RawEntry> entries;
    for (int i = 0; i < 1000; ++i)
        entries.push_back({.name = "zeros" + std::to_string(i) + ".bin",
                           .method = zip_test::Method::Deflate,
                           .declaredSize = static_cast<std::uint32_t>(zeros.size()),
                           .crc = crc,
                           .body = deflated});
    writeFile(zipsHost() + "/bomb.zip", zip_test::rawArchive(entries));

    // The usual limits: 10 GB would pass the limit for one archive.
    extract("bomb.zip");
    std::string text = told();
    EXPECT_TRUE(has(text, "10,485,760,000 bytes (9.8 GB)")) << text;
    EXPECT_TRUE(has(text, "allowed for one ZIP file")) << text;
    EXPECT_TRUE(fs::is_empty(driveC + "/home/temp"));

    // Within the limits, on a drive with 200 MB free.
    zipio::UnzipLimits roomy{.ratioFloorBytes = 20'000'000'000, .totalBytes = 20'000'000'000};
    roomy.freeSpace = [](int) { return std::optional<std::uint64_t>(200 * kMiB); };
    const auto report = extract("bomb.zip", roomy);
    text = told();
    EXPECT_TRUE(has(text, "10,485,760,000 bytes")) << text;
    EXPECT_TRUE(has(text, "only 209,715,200 bytes (200.0 MB) are free on the disk of C:\\home\\temp"))
        << text;
    EXPECT_FALSE(has(text, "password")) << text;
    EXPECT_EQ(report.notExtracted.size(), 1000u);
    EXPECT_TRUE(fs::is_empty(driveC + "/home/temp"));
}

// A disk that fills anyway stops the extraction at once: the files before it are whole, the one
// it filled on leaves nothing behind, the rest are not tried.
TEST_F(CraftedArchives, ADiskThatFillsStopsAtOnceAndSaysSo) {
    writeArchive(
        zipsHost() + "/three.zip",
        {{"one.txt", std::string(1000, '1')}, {"two.txt", std::string(1000, '2')}, {"three.txt", "3"}});
    zipio::UnzipLimits full;
    full.writeFault = [](std::uint64_t written, std::size_t size) {
        return written + size > 1500 ? ENOSPC : 0;
    };
    const auto report = extract("three.zip", full);
    EXPECT_EQ(readFile(work("one.txt")), std::string(1000, '1'));
    EXPECT_EQ(zip_test::treeOf(driveC + "/home/temp"), std::vector<std::string>{"one.txt"});
    const std::string text = told();
    EXPECT_TRUE(has(text, "The disk of C:\\home\\temp is full: the extraction stopped at two.txt")) << text;
    EXPECT_TRUE(has(text, "three.txt")) << text;
    EXPECT_EQ(report.notExtracted, (std::vector<std::string>{"two.txt", "three.txt"}));
}

// Each refusal says its own reason, in one message.
TEST_F(CraftedArchives, EveryRefusalSaysItsRealReason) {
    struct Case {
        const char* what;
        std::function<void(const std::string& host)> make;
        std::string password;
        std::function<int(std::uint64_t, std::size_t)> fault;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"escaping name",
         [](const std::string& host) {
             writeArchive(host, {{"../up.txt", "evil"}, {"ok.txt", "ok"}});
         },
         "",
         {},
         "names that would lead outside the folder"},
        {"link",
         [](const std::string& host) {
             writeArchive(host, {{"l", "../x", "", false, 0120777}});
         },
         "",
         {},
         "links, which are never extracted"},
        {"damaged",
         [](const std::string& host) {
             writeFile(host, zip_test::rawArchive({{.name = "d.txt", .data = "data", .crc = 1}}));
         },
         "",
         {},
         "damaged in the ZIP file"},
        {"wrong password",
         [](const std::string& host) {
             writeArchive(host, {{"p.txt", "secret", "right"}});
         },
         "wrong",
         {},
         "The password is wrong"},
        {"no password",
         [](const std::string& host) {
             writeArchive(host, {{"p.txt", "secret", "right"}});
         },
         "",
         {},
         "no password was given"},
        {"read-only folder",
         [](const std::string& host) {
             writeArchive(host, {{"r.txt", "r"}});
         },
         "", [](std::uint64_t, std::size_t) { return EROFS; }, "cannot be written (it is read-only"},
        {"shared name",
         [](const std::string& host) {
             writeFile(host, zip_test::rawArchive(
                                 {{.name = "same.txt", .data = "1"}, {.name = "same.txt", .data = "2"}}));
         },
         "",
         {},
         "share these names; the first file of each name was extracted"},
    };
    // A method the library cannot read is named as such, never called damage.
    for (const std::uint16_t method : {9, 14, 95, 98})
        if (!zip_compression_method_supported(method, 0))
            cases.push_back({"method",
                             [method](const std::string& host) {
                                 std::string bytes =
                                     zip_test::rawArchive({{.name = "p.bin", .data = "data"}});
                                 for (const char* header : {"PK\x03\x04", "PK\x01\x02"}) {
                                     const std::size_t at =
                                         bytes.find(header) + (header[2] == '\x03' ? 8 : 10);
                                     bytes[at] = char(method & 0xFF);
                                     bytes[at + 1] = char(method >> 8);
                                 }
                                 writeFile(host, bytes);
                             },
                             "",
                             {},
                             "a method this program cannot read (they are not damaged)"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(driveC + "/home/temp");
        fs::create_directories(driveC + "/home/temp");
        c.make(zipsHost() + "/case.zip");
        session.zipPassword = c.password;
        zipio::UnzipLimits limits;
        limits.writeFault = c.fault;
        extract("case.zip", limits);
        const std::string text = told();
        EXPECT_TRUE(has(text, c.reason)) << text;
        EXPECT_FALSE(fs::exists(driveC + "/home/up.txt"));
    }
}

// A link and a plain file of one name, either first: the file comes out, and the message names
// the link alone, once, never the file that was extracted.
TEST_F(CraftedArchives, ALinkBesideAFileOfItsNameNamesTheLinkAlone) {
    const zip_test::RawEntry link{.name = "flink", .data = "../outside", .unixMode = 0120777};
    const zip_test::RawEntry file{.name = "flink", .data = "plain bytes"};
    for (const bool linkFirst : {true, false}) {
        SCOPED_TRACE(linkFirst ? "the link first" : "the file first");
        fs::remove_all(driveC + "/home/temp");
        fs::create_directories(driveC + "/home/temp");
        writeFile(zipsHost() + "/pair.zip",
                  zip_test::rawArchive(linkFirst ? std::vector{link, file} : std::vector{file, link}));
        extract("pair.zip");
        EXPECT_EQ(readFile(work("flink")), "plain bytes");
        EXPECT_FALSE(fs::is_symlink(work("flink")));
        EXPECT_EQ(told(), "These entries are links, which are never extracted:\n    flink");
    }
}

// AES entries that other tools write as AE-2 carry a CRC of 0: the right password opens them, a
// wrong one is refused as such; AE-1 and the traditional scheme go on working.
TEST_F(CraftedArchives, AesEntriesFromOtherToolsOpenWithTheRightPassword) {
    const std::string ae1 = zipsHost() + "/ae1.zip";
    zip_test::writeArchive(ae1, {{.name = "aes.txt",
                                  .data = std::string(300, 'x'),
                                  .encryption = zip_test::Encryption::Aes256,
                                  .password = "pw"},
                                 {.name = "tiny.txt",
                                  .data = "0123456789",
                                  .encryption = zip_test::Encryption::Aes256,
                                  .password = "pw"},
                                 {.name = "old.txt",
                                  .data = "traditional",
                                  .encryption = zip_test::Encryption::Traditional,
                                  .password = "pw"}});
    writeFile(zipsHost() + "/ae2.zip", zip_test::asAe2(readFile(ae1)));
    for (const char* archive : {"ae1.zip", "ae2.zip"}) {
        SCOPED_TRACE(archive);
        fs::remove_all(driveC + "/home/temp");
        fs::create_directories(driveC + "/home/temp");
        session.zipPassword = "wrong";
        extract(archive);
        EXPECT_TRUE(has(told(), "The password is wrong"));
        EXPECT_TRUE(fs::is_empty(driveC + "/home/temp"));

        session.zipPassword = "pw";
        const auto report = extract(archive);
        EXPECT_TRUE(report.notExtracted.empty());
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
        EXPECT_EQ(readFile(work("aes.txt")), std::string(300, 'x'));
        EXPECT_EQ(readFile(work("tiny.txt")), "0123456789");
        EXPECT_EQ(readFile(work("old.txt")), "traditional");
    }
}

// A Cancel stops between entries: what was written is whole, the rest is named.
TEST_F(CraftedArchives, ACancelStopsBetweenEntriesLeavingWholeFiles) {
    writeArchive(
        zipsHost() + "/c.zip",
        {{"a.bin", std::string(300'000, 'a')}, {"b.bin", std::string(300'000, 'b')}, {"c.bin", "c"}});
    decoder::NewZip zip;
    CancellingProgress progress(1);
    const auto report = extract(zip, "c.zip", progress);
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(readFile(work("a.bin")), std::string(300'000, 'a'));
    EXPECT_EQ(zip_test::treeOf(driveC + "/home/temp"), std::vector<std::string>{"a.bin"});
    const std::string text = told();
    EXPECT_TRUE(has(text, "cancelled")) << text;
    EXPECT_TRUE(has(text, "b.bin")) << text;
}

// Clearing the work folder (before a PICS file is read there) takes only what this run extracted
// and nobody changed since; edits and the user's own files stay, and are named.
TEST_F(CraftedArchives, ClearingTheWorkFolderKeepsEditsAndOtherFiles) {
    writeArchive(zipsHost() + "/e.zip", {{"a.txt", "a"}, {"b.txt", "b"}, {"Sub/s.txt", "s"}});
    decoder::NewZip zip;
    Progress progress;
    (void)extract(zip, "e.zip", progress);
    writeFile(work("b.txt"), "b, edited after exit without repacking");
    writeFile(work("mine.txt"), "the user's own");
    fs::create_symlink(driveC + "/zips/e.zip", work("link"));
    const decoder::ClearedFolder cleared = decoder::clearWorkFolder("C:\\home\\temp", zip.extractedFiles);
    EXPECT_FALSE(fs::exists(work("a.txt")));
    EXPECT_EQ(readFile(work("b.txt")), "b, edited after exit without repacking");
    EXPECT_EQ(readFile(work("mine.txt")), "the user's own");
    EXPECT_TRUE(fs::is_symlink(work("link")));
    EXPECT_EQ(readFile(work("Sub/s.txt")), "s") << "folders are left alone";
    EXPECT_EQ(cleared.kept, (std::vector<std::string>{"b.txt", "link", "mine.txt"}));
    const std::string text = decoder::keptFilesText("C:\\home\\temp", cleared.kept);
    EXPECT_TRUE(has(text, "stay in C:\\home\\temp")) << text;
    EXPECT_TRUE(has(text, "b.txt")) << text;
    EXPECT_EQ(decoder::keptFilesText("C:\\home\\temp", {}), "");
}

// A tar-family tool stores the folder it packed as "./": that is the folder itself, passed quietly,
// and what lies below it is extracted as usual.
TEST_F(CraftedArchives, TheFolderItselfIsNoEntryToWarnAbout) {
    writeFile(zipsHost() + "/dot.zip", zip_test::rawArchive({{.name = "./", .unixMode = 040755},
                                                             {.name = "./a.txt", .data = "a"},
                                                             {.name = "./sub/", .unixMode = 040755},
                                                             {.name = "./sub/b.txt", .data = "b"}}));
    const decoder::ExtractionReport report = extract("dot.zip");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{});
    EXPECT_EQ(report.notExtracted, std::vector<std::string>{});
    EXPECT_EQ(readFile(work("a.txt")), "a");
    EXPECT_EQ(readFile(work("sub/b.txt")), "b");
}

TEST(ByteCounts, ShownWithGroupsAndAUnit) {
    EXPECT_EQ(decoder::byteCountText(0), "0 bytes");
    EXPECT_EQ(decoder::byteCountText(1023), "1,023 bytes");
    EXPECT_EQ(decoder::byteCountText(1536), "1,536 bytes (1.5 KB)");
    EXPECT_EQ(decoder::byteCountText(10'485'760'000), "10,485,760,000 bytes (9.8 GB)");
}

} // namespace

namespace {

// The table of names × code pages, each cell an archive Python made with its names stored in one
// page without the UTF-8 flag: the work folder receives each name as its archiver wrote it,
// never cut inside a character into new folders or hidden files, a folder entry and its files in
// one folder; the escaping name is refused and named.
TEST_F(CraftedArchives, NamesWithoutTheUtf8FlagReadInTheArchivesOwnCodePage) {
    ASSERT_TRUE(zip_test::writeNameArchives(zipsHost()));
    for (const zip_test::NameArchive& cell : zip_test::nameArchives()) {
        SCOPED_TRACE(cell.label);
        fs::remove_all(driveC + "/home/temp");
        fs::create_directories(driveC + "/home/temp");
        extract(cell.file());
        EXPECT_TRUE(has(told(), "names that would lead outside the folder"));
        zip_test::expectTreeOf(cell, zip_test::treeOf(driveC + "/home/temp"));
        EXPECT_FALSE(fs::exists(driveC + "/home/up.txt"));
    }
}

} // namespace
