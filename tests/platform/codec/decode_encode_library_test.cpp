// The five calls as the programs drive them: count, names, unique names joined with ";",
// DecodeFile in mode 1; EncodeFile with its kinds and append flag. Paths are on the test's C: drive.
#include "platform/codec/decode_encode_library.h"
#include "platform/system/current_dir.h"
#include "tests/platform/codec/codec_test_support.h"
#include "tests/support/suite_test.h"

#include <filesystem>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using codec::Encoding;
using codec_test::encodeToText;
using codec_test::sampleBytes;

namespace {

// Gives each test the folder dl on the C: drive. Tests set up and inspect files through host paths
// such as dl + "/mail.txt", and pass the library the same files as drive paths such as
// C:\dl\mail.txt.
class DecodeEncodeLibrary : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        dl = driveC + "/dl";
        fs::create_directories(dl);
    }

    // Each kept name made unique, joined with ";".
    static std::string uniqueNames(int count) {
        // Reads the names kept by the latest count, so a count of the wanted input has to come
        // first. A count of 0 gives an empty list.
        std::string names;
        for (int i = 0; i < count; ++i) {
            std::string buffer;
            codec::GetEncodedFile(buffer, i);
            codec::GetUniqueFileName(buffer);
            names += (i ? ";" : "") + buffer;
        }
        return names;
    }

    // What the decoders do: count, name each file, make it unique, join, decode in mode 1.
    static int decodeLikeTheCallers(const std::string& path, std::string* joined = nullptr) {
        // The count is the inner call because it fills the names that uniqueNames then fetches by
        // index. The joined list is handed out before decoding, so a test can see which names were
        // asked for.
        const std::string names = uniqueNames(codec::GetNumFilesToDecode(path));
        if (joined) *joined = names;
        return codec::DecodeFile(path, names, 1);
    }

    // Encodes under the stand-by name "x" and swaps in its own begin line, so a test can use a
    // name or mode that the encoder might not write itself. The 13 is the length of "begin 644
    // x\r\n"; whatever precedes that line is dropped too.
    static std::string uueSection(const std::string& name, const std::string& bytes,
                                  const char* mode = "644") {
        std::string text = encodeToText(bytes, Encoding::Uue, "x");
        text = text.substr(text.find("begin 644 x\r\n") + 13);
        return std::string("begin ") + mode + " " + name + "\r\n" + text;
    }

    static std::vector<std::string> folderEntries(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted by byte value to compare
        // with a literal list; capitals therefore come before small letters.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dl;
};

// The eight base64 characters R0lGODlh decode to the six bytes "GIF89a", which is what tests
// expect to find in three.gif.
const std::string mimePart = "--b\r\nContent-Type: image/gif; name=\"three.gif\"\r\n"
                             "Content-Transfer-Encoding: base64\r\n\r\nR0lGODlh\r\n--b--\r\n";

} // namespace

TEST_F(DecodeEncodeLibrary, CountsAndKeepsNamesBehindThePathsFolder) {
    writeFile(dl + "/mail.txt",
              uueSection("one.txt", "1") + "text\r\n" + uueSection("two.txt", "2") + mimePart);
    ASSERT_EQ(codec::GetNumFilesToDecode("C:\\dl\\mail.txt"), 3);
    std::string buffer = "untouched";
    const char* expected[] = {"C:\\dl\\one.txt", "C:\\dl\\two.txt", "C:\\dl\\three.gif"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(codec::GetEncodedFile(buffer, i), 1);
        EXPECT_EQ(buffer, expected[i]);
    }
    // Valid indexes run from 0 to count - 1. On either side of that range the call returns 0 and
    // leaves the caller's buffer as it was, which the preset text makes visible.
    buffer = "untouched";
    EXPECT_EQ(codec::GetEncodedFile(buffer, 3), 0);
    EXPECT_EQ(codec::GetEncodedFile(buffer, -1), 0);
    EXPECT_EQ(buffer, "untouched");

    // A bare name, relative to the current directory, gives names without a folder.
    ASSERT_TRUE(sys::ChDrive("C:") && sys::ChDir("C:\\dl"));
    ASSERT_EQ(codec::GetNumFilesToDecode("mail.txt"), 3);
    codec::GetEncodedFile(buffer, 0);
    EXPECT_EQ(buffer, "one.txt");

    // A count that finds no file also discards the names of the count before: index 0 was valid a
    // moment ago and now returns 0.
    EXPECT_EQ(codec::GetNumFilesToDecode("C:\\dl\\missing.txt"), 0);
    EXPECT_EQ(codec::GetEncodedFile(buffer, 0), 0);
}

TEST_F(DecodeEncodeLibrary, UniqueNames) {
    for (const char* existing : {"photo.jpg", "photo1.jpg", "noext", "v9.txt", "Case.txt"})
        writeFile(dl + "/" + existing, "x");
    // A name without a folder becomes doc1.doc. With a folder, a free name stays as it is and a
    // taken one is numbered before its extension: photo.jpg and photo1.jpg exist, so photo2.jpg
    // results. A number already at the end is raised, v9 to v10, not extended. Case.txt blocks
    // case.TXT because case is ignored, yet the asked spelling is kept. The dot in the folder d.x
    // does not count as an extension.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"photo.jpg", "doc1.doc"},
        {"C:\\dl\\new.jpg", "C:\\dl\\new.jpg"},
        {"C:\\dl\\photo.jpg", "C:\\dl\\photo2.jpg"},
        {"C:\\dl\\noext", "C:\\dl\\noext1"},
        {"C:\\dl\\v9.txt", "C:\\dl\\v10.txt"},
        {"C:\\dl\\case.TXT", "C:\\dl\\case1.TXT"},
        {"C:\\dl\\a:b*c<d>e|f\"g/h.txt", "C:\\dl\\a_b_c_d_e_f_g_h.txt"},
        {"C:\\d.x\\plain", "C:\\d.x\\plain"},
    };
    for (const Case& c : cases) {
        std::string buffer = c.in;
        codec::GetUniqueFileName(buffer);
        EXPECT_EQ(buffer, c.out) << c.in;
    }
}

// A mail decoded a second time in one folder: every name it asks for is taken, by its own files of
// the first time and by the numbers given to the others. Each gets a free name none other gets.
TEST_F(DecodeEncodeLibrary, UniqueNamesOfAFolderThatHoldsThemAllAreFreeAndApart) {
    std::vector<std::string> names;
    for (int n = 0; n < 300; ++n) {
        // The 300 entries are 100 different f names with gaps of three between their numbers, 100
        // times NONAME.bin and 100 times g007.bin. Raising f0 step by step soon meets f3, which is
        // itself on disk, so numbered names and existing names get in each other's way.
        const std::string name = (n % 3 == 0   ? "f" + std::to_string(n)
                                  : n % 3 == 1 ? "NONAME"
                                               : "g007") +
                                 std::string(".bin");
        writeFile(dl + "/" + name, "x");
        names.push_back("C:\\dl\\" + name);
    }
    // The whole list goes through one call, because no file is created between the names: the disk
    // alone could not show that an earlier entry has just been given a name.
    codec::GetUniqueFileNames(names);
    std::set<std::string> apart;
    for (const std::string& name : names) {
        // The six characters cut off are "C:\dl\", which leaves the bare name to look up in the
        // host folder.
        EXPECT_FALSE(fs::exists(dl + "/" + name.substr(6))) << name;
        EXPECT_TRUE(apart.insert(name).second) << name << " given twice";
        EXPECT_EQ(name.substr(0, 6), "C:\\dl\\");
    }
}

TEST_F(DecodeEncodeLibrary, DecodesUnderTheListedNamesAndReportsTheLastEncoding) {
    writeFile(dl + "/one.txt", "old contents");
    writeFile(dl + "/mail.txt", uueSection("one.txt", "first") + uueSection("two.txt", "second") + mimePart);
    std::string joined;
    // The result is the kind of the last file decoded, with the same numbers that EncodeFile
    // takes: 1 for UUE, 2 for base64, 3 for BinHex, 4 for XXE. The MIME part comes last here,
    // hence 2.
    EXPECT_EQ(decodeLikeTheCallers("C:\\dl\\mail.txt", &joined), 2);
    EXPECT_EQ(joined, "C:\\dl\\one1.txt;C:\\dl\\two.txt;C:\\dl\\three.gif");
    EXPECT_EQ(readFile(dl + "/one.txt"), "old contents");
    EXPECT_EQ(readFile(dl + "/one1.txt"), "first");
    EXPECT_EQ(readFile(dl + "/two.txt"), "second");
    EXPECT_EQ(readFile(dl + "/three.gif"), "GIF89a");

    // Listed names are taken as given, replacing what is there; past the list's end (and for an
    // empty entry) a file keeps its own name in the path's folder.
    EXPECT_EQ(codec::DecodeFile("C:\\dl\\mail.txt", "C:\\dl\\given.bin;", 1), 2);
    EXPECT_EQ(readFile(dl + "/given.bin"), "first");
    EXPECT_EQ(readFile(dl + "/one.txt"), "old contents");
    EXPECT_EQ(readFile(dl + "/two.txt"), "second");

    writeFile(dl + "/plain.txt", "nothing encoded here\r\n");
    EXPECT_EQ(decodeLikeTheCallers("C:\\dl\\plain.txt"), 0);
    EXPECT_EQ(codec::DecodeFile("C:\\dl\\absent.txt", "", 1), 0);

    // The same two sections are decoded in both orders, giving 4 and then 3, which shows that the
    // result follows position in the input and not the kind with the higher number.
    const std::string xxe = encodeToText("xx", Encoding::Xxe, "x.bin");
    const std::string binhex = encodeToText("bh", Encoding::BinHex, "b.bin");
    writeFile(dl + "/kinds.txt", binhex + xxe);
    EXPECT_EQ(decodeLikeTheCallers("C:\\dl\\kinds.txt"), 4);
    writeFile(dl + "/kinds.txt", xxe + binhex);
    EXPECT_EQ(decodeLikeTheCallers("C:\\dl\\kinds.txt"), 3);
    EXPECT_EQ(readFile(dl + "/b.bin"), "bh");
}

TEST_F(DecodeEncodeLibrary, ABinHexChecksumMismatchDecodesNothingAndKeepsTheOldFile) {
    std::string text = encodeToText(sampleBytes(3000), Encoding::BinHex, "m.bin");
    // The search finds the colon that opens the BinHex data, and 500 characters further on is well
    // inside the encoded contents of 3000 bytes. Choosing between A and B ensures that the
    // character really changes and still belongs to the BinHex alphabet, so the damage shows up in
    // the checksum.
    std::size_t at = text.find("\r\n:") + 500;
    text[at] = text[at] == 'A' ? 'B' : 'A';
    writeFile(dl + "/m.hqx", text);
    writeFile(dl + "/m.bin", "keep me");
    EXPECT_EQ(codec::DecodeFile("C:\\dl\\m.hqx", "", 1), 0);
    EXPECT_EQ(readFile(dl + "/m.bin"), "keep me");
    // The exact listing also rules out a partial or temporary file left beside the old one.
    EXPECT_EQ(folderEntries(dl), (std::vector<std::string>{"m.bin", "m.hqx"}));
}

TEST_F(DecodeEncodeLibrary, HostileNamesLandAsPlainNamesInTheFolder) {
    // Taken before any decoding, so a file that escaped from dl to the drive's root would show up
    // as a difference.
    const auto driveRoot = folderEntries(driveC);
    writeFile(dl + "/evil.txt", uueSection("../x", "1") + uueSection("/etc/passwd", "2") +
                                    uueSection("C:\\y", "3") + uueSection("a:b", "4") +
                                    uueSection("..", "5"));
    EXPECT_EQ(decodeLikeTheCallers("C:\\dl\\evil.txt"), 1);
    // Only the last part of a path survives: ../x gives x, /etc/passwd gives passwd and C:\y gives
    // y. The colon in a:b becomes an underscore, and "..", which leaves nothing usable, becomes
    // NONAME.DAT.
    EXPECT_EQ(folderEntries(dl),
              (std::vector<std::string>{"NONAME.DAT", "a_b", "evil.txt", "passwd", "x", "y"}));
    EXPECT_EQ(folderEntries(driveC), driveRoot);
    // With an empty list the names come straight from the data and not through GetUniqueFileName,
    // so this run shows that DecodeFile itself keeps them inside the folder.
    EXPECT_EQ(codec::DecodeFile("C:\\dl\\evil.txt", "", 1), 1);
    EXPECT_EQ(folderEntries(driveC), driveRoot);
    EXPECT_EQ(readFile(dl + "/passwd"), "2");
}

TEST_F(DecodeEncodeLibrary, DecodedFilesAreNeverExecutableAndNeverReplaceTheInput) {
    writeFile(dl + "/run.sh", "old");
    // The old file is executable and the section asks for mode 755, so the execute permission
    // could come from either side. The mask 0111 below covers the bits of owner, group and others.
    fs::permissions(dl + "/run.sh", fs::perms::owner_all);
    const std::string input = uueSection("run.sh", "#!/bin/sh\n", "755") + uueSection("post.txt", "inner");
    writeFile(dl + "/post.txt", input);
    EXPECT_EQ(codec::DecodeFile("C:\\dl\\post.txt", "", 1), 1);
    struct stat st {};
    ASSERT_EQ(stat((dl + "/run.sh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0111, 0u);
    EXPECT_EQ(readFile(dl + "/run.sh"), "#!/bin/sh\n");
    // The second section carries the input's own name. Unlike run.sh, which is replaced, it is
    // moved to post1.txt and the input stays byte for byte the same.
    EXPECT_EQ(readFile(dl + "/post.txt"), input);
    EXPECT_EQ(readFile(dl + "/post1.txt"), "inner");
}

TEST_F(DecodeEncodeLibrary, EncodeFileKindsFailuresAndAppend) {
    writeFile(dl + "/photo.jpg", sampleBytes(100));
    // Kinds 0 and 5 lie just outside the accepted range of 1 to 4. Refused kinds and a missing
    // input return 0 and create no output file.
    EXPECT_EQ(codec::EncodeFile("C:\\dl\\photo.jpg", "C:\\dl\\photo.UUE", 0, 0), 0);
    EXPECT_EQ(codec::EncodeFile("C:\\dl\\photo.jpg", "C:\\dl\\photo.UUE", 5, 0), 0);
    EXPECT_EQ(codec::EncodeFile("C:\\dl\\missing.jpg", "C:\\dl\\missing.UUE", 1, 0), 0);
    EXPECT_FALSE(fs::exists(dl + "/missing.UUE"));
    EXPECT_FALSE(fs::exists(dl + "/photo.UUE"));

    // Bare names are relative to the current directory, as the small decoder passes them.
    ASSERT_TRUE(sys::ChDrive("C:") && sys::ChDir("C:\\dl"));
    writeFile(dl + "/photo.MME", "to be replaced");
    // With the append flag at 0 the earlier contents are gone entirely: the file equals a fresh
    // encoding and nothing more.
    EXPECT_EQ(codec::EncodeFile("photo.jpg", "photo.MME", 2, 0), 1);
    EXPECT_EQ(readFile(dl + "/photo.MME"), encodeToText(sampleBytes(100), Encoding::Base64, "photo.jpg"));

    // Appending to a file that does not exist yet creates it, and the second call adds its block
    // after the first. The header holds just photo.jpg, although the full path was passed.
    EXPECT_EQ(codec::EncodeFile("C:\\dl\\photo.jpg", "C:\\dl\\both.txt", 1, 1), 1);
    EXPECT_EQ(codec::EncodeFile("C:\\dl\\photo.jpg", "C:\\dl\\both.txt", 4, 1), 1);
    EXPECT_EQ(readFile(dl + "/both.txt"), encodeToText(sampleBytes(100), Encoding::Uue, "photo.jpg") +
                                              encodeToText(sampleBytes(100), Encoding::Xxe, "photo.jpg"));
    EXPECT_EQ(codec::GetNumFilesToDecode("C:\\dl\\both.txt"), 2);

    // Encoding a file into itself reads it whole first.
    EXPECT_EQ(codec::EncodeFile("C:\\dl\\photo.jpg", "C:\\dl\\photo.jpg", 3, 0), 1);
    EXPECT_EQ(readFile(dl + "/photo.jpg"), encodeToText(sampleBytes(100), Encoding::BinHex, "photo.jpg"));
}

// A ";" can neither come from a name in the data nor split the list when the folder holds one;
// what became of each file is told afterwards, an empty attachment included.
TEST_F(DecodeEncodeLibrary, SemicolonsEmptyAttachmentsAndTheReport) {
    const std::string folder = driveC + "/a;b";
    fs::create_directories(folder);
    const std::string emptyPart = "--b\r\nContent-Type: application/octet-stream; name=\"e.bin\"\r\n"
                                  "Content-Transfer-Encoding: base64\r\n\r\n--b--\r\n";
    // Three outputs with different fates: a complete one, an empty one, and one without an end
    // line. In the last, "#" announces three bytes and "86)C" decodes to "abc", so there are
    // contents to write even though the section is cut short.
    writeFile(folder + "/in.txt",
              uueSection("x;victim.txt", "abc") + emptyPart + "begin 644 cut.bin\r\n#86)C\r\n");
    ASSERT_EQ(codec::GetNumFilesToDecode("C:\\a;b\\in.txt"), 3);
    std::string name;
    EXPECT_EQ(codec::GetEncodedFile(name, 0), 1);
    EXPECT_EQ(name, "C:\\a;b\\x_victim.txt");
    // Only the file name is cleaned: its semicolon becomes an underscore, while the one in the
    // folder a;b must stay for the path to remain valid.
    name = "C:\\a;b\\x;y.txt";
    codec::GetUniqueFileName(name);
    EXPECT_EQ(name, "C:\\a;b\\x_y.txt");

    // Bare names land in the path's folder, whatever it holds.
    EXPECT_EQ(codec::DecodeFile("C:\\a;b\\in.txt", "one.txt;two.bin;three.bin", 1), 1);
    EXPECT_EQ(readFile(folder + "/one.txt"), "abc");
    EXPECT_EQ(readFile(folder + "/two.bin"), "");
    EXPECT_EQ(readFile(folder + "/three.bin"), "abc");
    const auto report = codec::LastDecodeReport();
    // Notes stand in input order. A cut file is still written with what was decoded, so its state
    // is the only sign that it is incomplete; the empty attachment counts as fully written.
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(report[0].name, "one.txt");
    EXPECT_EQ(report[0].state, codec::OutputState::Written);
    EXPECT_EQ(report[1].state, codec::OutputState::Written);
    EXPECT_EQ(report[2].name, "three.bin");
    EXPECT_EQ(report[2].state, codec::OutputState::CutShort);
}

namespace {

struct FolderFile {
    std::string name, bytes;
    // Lets whole folder snapshots be compared with one EXPECT_EQ, names and contents together.
    bool operator==(const FolderFile&) const = default;
};

// Takes in names with a leading dot as well, so a leftover staged file makes two snapshots differ.
std::vector<FolderFile> folderFiles(const std::string& folder) {
    std::vector<FolderFile> files;
    for (const auto& e : fs::directory_iterator(folder))
        files.push_back({e.path().filename().string(), codec_test::readFile(e.path().string())});
    std::sort(files.begin(), files.end(),
              [](const FolderFile& a, const FolderFile& b) { return a.name < b.name; });
    return files;
}

// Reduces each note to name and state, since a vector of pairs can be compared directly. It has to
// be called before the next decode replaces the report.
std::vector<std::pair<std::string, codec::OutputState>> lastReport() {
    std::vector<std::pair<std::string, codec::OutputState>> notes;
    for (const codec::DecodedNote& note : codec::LastDecodeReport())
        notes.emplace_back(note.name, note.state);
    return notes;
}

} // namespace

// Counting and decoding in one read gives what the separate count and decode give: the same files
// under the same names, the same result and report, whatever the input holds.
TEST_F(DecodeEncodeLibrary, OneReadDecodesAsCountThenDecode) {
    std::string damagedBinHex = encodeToText(sampleBytes(3000), Encoding::BinHex, "m.bin");
    // Flipping the lowest bit always alters the character, here too at a point inside the encoded
    // data.
    damagedBinHex[damagedBinHex.find("\r\n:") + 500] ^= 1;
    struct Case {
        const char* what;
        std::string input;
        std::vector<FolderFile> before; // beside the input
    } cases[] = {
        {"every kind",
         uueSection("one.txt", "first") + "text\r\n" + uueSection("two.txt", "second") + mimePart +
             encodeToText("xx", Encoding::Xxe, "x.bin") + encodeToText("bh", Encoding::BinHex, "b.bin"),
         {}},
        {"names taken on disk and twice in the input",
         uueSection("one.txt", "a") + uueSection("ONE.TXT", "b") + uueSection("one.txt", "c"),
         {{"one.txt", "old"}, {"one1.txt", "old too"}}},
        {"a file named as the input", uueSection("post.txt", "inner") + uueSection("next.bin", "n"), {}},
        {"cut short, damaged, empty",
         uueSection("ok.bin", "ok") + damagedBinHex + "begin 644 cut.bin\r\n#86)C\r\n",
         {{"m.bin", "keep me"}}},
        {"nothing encoded", "just text\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<FolderFile> folders[2];
        int results[2] = {0, 0};
        std::string joined[2];
        std::vector<std::pair<std::string, codec::OutputState>> reports[2];
        // Pass 0 counts and then decodes, pass 1 does both in one read. The folder is rebuilt for
        // each pass, because files left by the first would be taken names for the second and
        // change its numbering.
        for (int oneRead = 0; oneRead < 2; ++oneRead) {
            fs::remove_all(dl);
            fs::create_directories(dl);
            for (const FolderFile& f : c.before) writeFile(dl + "/" + f.name, f.bytes);
            writeFile(dl + "/post.txt", c.input);
            if (oneRead) {
                // The callback runs between reading and naming: the names of this read can already
                // be fetched by index, so uniqueNames works here just as after a separate count.
                results[1] = codec::DecodeFileNamedAfterCount("C:\\dl\\post.txt", [&](int count) {
                    // Named once the input has been read: the outputs are not there yet.
                    std::vector<std::string> visible;
                    for (const FolderFile& f : folderFiles(dl))
                        if (f.name[0] != '.') visible.push_back(f.name);
                    // Apart from dot files, the folder may hold only the files set up for the case
                    // plus the input, hence the 1.
                    EXPECT_EQ(visible.size(), c.before.size() + 1);
                    joined[1] = uniqueNames(count);
                    return joined[1];
                });
            } else {
                results[0] = decodeLikeTheCallers("C:\\dl\\post.txt", &joined[0]);
            }
            reports[oneRead] = lastReport();
            folders[oneRead] = folderFiles(dl);
        }
        EXPECT_EQ(results[1], results[0]);
        EXPECT_EQ(joined[1], joined[0]);
        EXPECT_EQ(reports[1], reports[0]);
        EXPECT_EQ(folders[1], folders[0]); // no staged file is left behind
    }
}

// Files wait for their names closed, so an input holding more files than a process may open
// decodes whole.
TEST_F(DecodeEncodeLibrary, OneReadOfManyFilesHoldsNoDescriptorPerFile) {
    // f0.bin to f299.bin each hold their own number as text, so f299.bin must read "299" if the
    // last file got its own contents.
    std::string input;
    for (int i = 0; i < 300; ++i) input += uueSection("f" + std::to_string(i) + ".bin", std::to_string(i));
    writeFile(dl + "/many.txt", input);
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit low = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be put back
    // afterwards without special rights.
    low.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    const int result = codec::DecodeFileNamedAfterCount("C:\\dl\\many.txt", [](int count) {
        // An ASSERT macro returns without a value and would not compile in a lambda that returns a
        // string, so the count is checked with EXPECT.
        EXPECT_EQ(count, 300);
        // An empty string is still an answer: a list without entries, under which each file keeps
        // its own name.
        return std::string();
    });
    // The limit holds for the whole process, so it is restored before the checks open files and
    // before other tests run.
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(readFile(dl + "/f299.bin"), "299");
    // The 300 decoded files and many.txt itself.
    EXPECT_EQ(folderEntries(dl).size(), 301u);
}

// A caller that gives no names after the count writes nothing, and no staged file stays behind.
TEST_F(DecodeEncodeLibrary, OneReadWithoutNamesWritesNothing) {
    writeFile(dl + "/mail.txt", uueSection("one.txt", "first") + uueSection("two.txt", "second"));
    const int result = codec::DecodeFileNamedAfterCount("C:\\dl\\mail.txt", [](int count) {
        EXPECT_EQ(count, 2);
        // No value means that the caller declines, unlike an empty string, which would write the
        // files under their own names. The result is then 0 and the report is empty, although two
        // files were found.
        return std::nullopt;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(folderEntries(dl), std::vector<std::string>{"mail.txt"});
    EXPECT_TRUE(codec::LastDecodeReport().empty());
}
