/*
 * Runs the runtime's file calls on Windows paths and checks the outcome on the host's own files.
 * C: leads to the scratch folder driveC and Z: to the host's root, and names are found whatever
 * their case, although the host tells cases apart. Each test prepares files through the host,
 * makes the call, then looks at its result, at the number left in rt::err() and at the folder
 * itself. Much of the checking is about failures: a refused or broken call must leave the old
 * files whole and no half-made ones behind.
 */
#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/host_copy.h"
#include "platform/runtime/remove_file.h"
#include "tests/support/suite_test.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileSystemTest : public suite_test::SuiteTest {
protected:
    // Looks at the entry itself without following links, so a link whose target is gone still
    // counts.
    bool exists(const std::string& relative) {
        return fs::exists(fs::symlink_status(driveC + "/" + relative));
    }

    // The first call starts a listing and the calls without arguments go on with it, until an
    // empty name ends it. The runtime keeps the place between calls, so another dir() in the loop
    // would disturb it.
    std::vector<std::string> listAll(const std::string& pattern, int attributes = rt::AttrNormal) {
        std::vector<std::string> names;
        for (std::string n = rt::dir(pattern, attributes); !n.empty(); n = rt::dir()) names.push_back(n);
        return names;
    }

    // Reads the folder straight from the host, so files that dir() would hide, and leftovers, show
    // up too. The host gives no fixed order, hence the sort; it goes by bytes, dots and capitals
    // before small letters.
    std::vector<std::string> hostFolder(const std::string& relative) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(driveC + "/" + relative))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

using Strings = std::vector<std::string>;

TEST_F(FileSystemTest, DirListsByPatternAndAttributesInNameOrder) {
    writeFile(driveC + "/w/b.TXT", "1");
    writeFile(driveC + "/w/a.txt", "1");
    writeFile(driveC + "/w/readme", "1");
    writeFile(driveC + "/w/.hidden.txt", "1");
    // A folder whose name fits the file pattern: only the attribute may bring it in.
    fs::create_directories(driveC + "/w/Sub.txt");
    EXPECT_EQ(listAll("C:\\w\\*.txt"), (Strings{"a.txt", "b.TXT"}));
    // A pattern ending in a dot takes names without an extension.
    EXPECT_EQ(listAll("c:\\W\\*."), (Strings{"readme"}));
    EXPECT_EQ(listAll("C:\\w\\"), (Strings{"a.txt", "b.TXT", "readme"}));
    // The attribute adds folders to the plain files; it does not limit the listing to them. The
    // order ignores case, so "Sub.txt" comes last.
    EXPECT_EQ(listAll("C:\\w\\*.txt", rt::AttrDirectory), (Strings{"a.txt", "b.TXT", "Sub.txt"}));
    // "*.*" also takes names without a dot, such as "readme". Hidden files are those with a
    // leading dot.
    EXPECT_EQ(listAll("C:\\w\\*.*", rt::AttrDirectory | rt::AttrHidden),
              (Strings{".", "..", ".hidden.txt", "a.txt", "b.TXT", "readme", "Sub.txt"}));
    // The answer is the name as stored, not as asked for.
    EXPECT_EQ(rt::dir("C:\\w\\A.TXT"), "a.txt");
    EXPECT_EQ(rt::dir("C:\\w\\sub.txt"), "");
    EXPECT_EQ(rt::dir("C:\\w\\sub.txt", rt::AttrDirectory), "Sub.txt");
    // A folder that does not exist gives an empty listing, and going on from it stays empty.
    EXPECT_EQ(rt::dir("C:\\nowhere\\*.*"), "");
    EXPECT_EQ(rt::dir(), "");
}

TEST_F(FileSystemTest, AttributesLengthAndDate) {
    writeFile(driveC + "/f.txt", "12345");
    fs::create_directories(driveC + "/d");
    EXPECT_EQ(rt::getAttr("C:\\f.txt"), rt::AttrNormal);
    EXPECT_EQ(rt::getAttr("C:\\D"), rt::AttrDirectory);
    EXPECT_TRUE(rt::setAttr("C:\\f.txt", rt::AttrReadOnly));
    EXPECT_EQ(rt::getAttr("C:\\f.txt"), rt::AttrReadOnly);
    // Normal clears the read-only mark again; the truncate below needs a file it may write to.
    EXPECT_TRUE(rt::setAttr("C:\\f.txt", rt::AttrNormal));
    EXPECT_EQ(rt::getAttr("C:\\f.txt"), rt::AttrNormal);
    EXPECT_FALSE(rt::getAttr("C:\\none").has_value());
    EXPECT_EQ(rt::err().number, rt::ErrFileNotFound);

    EXPECT_EQ(rt::fileLen("C:\\f.txt"), 5);
    // Here 0 stands for a missing file as well as for an empty one.
    EXPECT_EQ(rt::fileLen("C:\\none"), 0);
    // Lengths beyond 32 bits (a sparse file takes no room).
    ASSERT_EQ(truncate((driveC + "/f.txt").c_str(), 5'000'000'000LL), 0);
    // Held in 32 bits, this length would come out as 705032704.
    EXPECT_EQ(rt::fileLen("C:\\f.txt"), 5'000'000'000LL);

    std::tm local{};
    // The C calendar counts years from 1900 and months from 0, so 11 is December.
    local.tm_year = 2008 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 13;
    local.tm_min = 5;
    local.tm_sec = 9;
    // Lets mktime find out whether daylight saving holds on that day; a wrong fixed value would
    // shift the hour.
    local.tm_isdst = -1;
    // Access time first, then modification time; both are set alike.
    const struct timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (driveC + "/f.txt").c_str(), times, 0), 0);
    auto when = rt::fileDateTime("C:\\f.txt");
    ASSERT_TRUE(when.has_value());
    EXPECT_EQ(rt::generalDate(*when), "12/31/2008 1:05:09 PM");
    EXPECT_EQ(rt::sortKey(*when), "20081231130509");
}

TEST_F(FileSystemTest, KillDeletesMatchingFilesOnly) {
    writeFile(driveC + "/k/a.tmp", "");
    writeFile(driveC + "/k/B.TMP", "");
    writeFile(driveC + "/k/keep.txt", "");
    writeFile(driveC + "/k/.dot.tmp", "");
    fs::create_directories(driveC + "/k/dir.tmp");
    // Both cases of the extension match, while the hidden file and the folder stay although their
    // names fit.
    EXPECT_TRUE(rt::kill("C:\\k\\*.tmp"));
    EXPECT_EQ(hostFolder("k"), (Strings{".dot.tmp", "dir.tmp", "keep.txt"}));
    // Only a folder and a hidden file still fit the pattern, and these count as nothing found.
    EXPECT_FALSE(rt::kill("C:\\k\\*.tmp"));
    EXPECT_EQ(rt::err().number, rt::ErrFileNotFound);
    EXPECT_TRUE(rt::kill("C:\\K\\KEEP.TXT"));
    EXPECT_FALSE(exists("k/keep.txt"));

    writeFile(driveC + "/k/ro.txt", "x");
    writeFile(driveC + "/k/rw.txt", "x");
    chmod((driveC + "/k/ro.txt").c_str(), 0444);
    // The pattern takes both files. The read-only one is refused and makes the call fail, yet the
    // other still goes. Linux itself would allow the delete, since that depends on the folder's
    // permissions, so the runtime has to look at the file's own.
    EXPECT_FALSE(rt::kill("C:\\k\\r?.txt"));
    EXPECT_EQ(rt::err().number, rt::ErrPathFileAccess);
    EXPECT_TRUE(exists("k/ro.txt"));
    EXPECT_FALSE(exists("k/rw.txt"));
}

TEST_F(FileSystemTest, RemoveFileTakesExactlyOneFileAndSaysWhyNot) {
    writeFile(driveC + "/r/a.txt", "a");
    // A legal name on the host, though Windows would read the star as a pattern.
    writeFile(driveC + "/r/star*.txt", "s");
    writeFile(driveC + "/r/target.txt", "t");
    fs::create_directories(driveC + "/r/sub");
    fs::create_symlink(driveC + "/r/target.txt", driveC + "/r/link.txt");
    struct Case {
        const char* path;
        int error; // 0: removed
    };
    // The order matters: the second "a.txt" is missing only because the first case removed it.
    const Case cases[] = {
        {"C:\\r\\a.txt", 0},
        {"C:\\r\\star*.txt", 0}, // a name, never a pattern
        {"C:\\r\\link.txt", 0},  // the link goes, its target stays
        {"C:\\r\\a.txt", rt::ErrFileNotFound},
        {"C:\\r\\sub", rt::ErrPathFileAccess},
        {"C:\\nowhere\\a.txt", rt::ErrPathNotFound},
    };
    for (const Case& c : cases) {
        // Cleared each time, so that a success is seen to leave 0 and no earlier error passes for
        // this one's.
        rt::err().clear();
        EXPECT_EQ(rt::removeFile(c.path), c.error == 0) << c.path;
        EXPECT_EQ(rt::err().number, c.error) << c.path;
    }
    EXPECT_EQ(hostFolder("r"), (Strings{"sub", "target.txt"}));
}

TEST_F(FileSystemTest, NameRenamesButNeverOverwrites) {
    writeFile(driveC + "/old.txt", "old");
    writeFile(driveC + "/Taken.txt", "taken");
    // "taken.TXT" differs from the stored name only in case. To the host it would be a free name,
    // so the runtime must look for it without regard to case.
    EXPECT_FALSE(rt::name("C:\\old.txt", "C:\\taken.TXT"));
    EXPECT_EQ(rt::err().number, rt::ErrFileExists);
    EXPECT_EQ(readFile(driveC + "/Taken.txt"), "taken");
    EXPECT_EQ(readFile(driveC + "/old.txt"), "old");

    EXPECT_FALSE(rt::name("C:\\missing.txt", "C:\\x.txt"));
    EXPECT_EQ(rt::err().number, rt::ErrFileNotFound);

    fs::create_directories(driveC + "/sub");
    // The folder is found as "sub" and the file gets its new name in the case given.
    EXPECT_TRUE(rt::name("C:\\old.txt", "C:\\SUB\\new.txt"));
    EXPECT_EQ(readFile(driveC + "/sub/new.txt"), "old");
    EXPECT_FALSE(exists("old.txt"));

    // Changing only the case of a name is a rename of the file onto itself.
    EXPECT_TRUE(rt::name("C:\\sub\\new.txt", "C:\\sub\\NEW.TXT"));
    // One entry, so the file was renamed and neither copied nor refused as already there.
    EXPECT_EQ(hostFolder("sub"), (Strings{"NEW.TXT"}));
}

TEST_F(FileSystemTest, NameReplacingTakesTheOldFilesPlaceInOneStep) {
    writeFile(driveC + "/new.txt", "new");
    writeFile(driveC + "/old.txt", "old and longer");
    // A read-only file may be replaced here, whereas fileCopy refuses such a destination.
    chmod((driveC + "/old.txt").c_str(), 0444);
    EXPECT_TRUE(rt::nameReplacing("C:\\new.txt", "C:\\OLD.txt"));
    // The new contents stand under the stored name "old.txt"; no second file "OLD.txt" was made
    // beside it.
    EXPECT_EQ(readFile(driveC + "/old.txt"), "new");
    EXPECT_FALSE(exists("new.txt"));

    fs::create_directories(driveC + "/folder");
    // A folder is never replaced by a file, and the source stays for the next step.
    EXPECT_FALSE(rt::nameReplacing("C:\\old.txt", "C:\\folder"));
    EXPECT_EQ(rt::err().number, rt::ErrPathFileAccess);
    EXPECT_TRUE(rt::nameReplacing("C:\\old.txt", "C:\\folder\\moved.txt")); // nothing there: a plain rename
    EXPECT_EQ(readFile(driveC + "/folder/moved.txt"), "new");
    // The source is missing, so the file already at the destination must survive.
    EXPECT_FALSE(rt::nameReplacing("C:\\gone.txt", "C:\\folder\\moved.txt"));
    EXPECT_EQ(rt::err().number, rt::ErrFileNotFound);
    EXPECT_EQ(readFile(driveC + "/folder/moved.txt"), "new");
}

TEST_F(FileSystemTest, NameMovesAFileToAnotherFileSystem) {
    struct stat here {
    }, shm{};
    // The host's rename cannot cross file systems. With both folders on one device the move would
    // be a plain rename and the copying would go untested, so the test is skipped.
    if (stat(driveC.c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev ||
        access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system at /dev/shm";
    // The process number keeps runs at the same time out of each other's folder.
    std::string other = "/dev/shm/rt-name-test-" + std::to_string(getpid());
    fs::create_directories(other);
    std::string otherWin = "Z:" + other;
    std::replace(otherWin.begin(), otherWin.end(), '/', '\\');

    std::string payload(300'000, 'p');
    writeFile(driveC + "/big.bin", payload);
    writeFile(other + "/exists.bin", "there");
    // The check for a taken name must hold on this path too, before a byte is copied over it.
    EXPECT_FALSE(rt::name("C:\\big.bin", otherWin + "\\exists.bin"));
    EXPECT_EQ(rt::err().number, rt::ErrFileExists);
    EXPECT_EQ(readFile(other + "/exists.bin"), "there");

    // Moving means copying the whole content and then deleting the source.
    EXPECT_TRUE(rt::name("C:\\big.bin", otherWin + "\\moved.bin"));
    EXPECT_EQ(readFile(other + "/moved.bin"), payload);
    EXPECT_FALSE(exists("big.bin"));

    fs::create_directories(driveC + "/folder");
    // Only files are carried across; a folder is refused and stays where it was.
    EXPECT_FALSE(rt::name("C:\\folder", otherWin + "\\folder"));
    EXPECT_EQ(rt::err().number, rt::ErrRenameAcrossDrives);
    EXPECT_TRUE(exists("folder"));

    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(other)) left.push_back(e.path().filename());
    std::sort(left.begin(), left.end());
    // Just the two expected files: no temporary copy stayed behind.
    EXPECT_EQ(left, (Strings{"exists.bin", "moved.bin"}));
    // The folder lies outside the scratch drive, so the test clears it itself.
    fs::remove_all(other);
}

TEST_F(FileSystemTest, FileCopyReplacesWholeOrLeavesTheDestinationAlone) {
    writeFile(driveC + "/c/src.txt", "fresh");
    // The old text is longer, so writing over it without cutting it off would leave "fresh and
    // longer".
    writeFile(driveC + "/c/dst.txt", "stale and longer");
    auto stamp = fs::file_time_type(std::chrono::seconds(1'230'000'000));
    fs::last_write_time(driveC + "/c/src.txt", stamp);
    EXPECT_TRUE(rt::fileCopy("C:\\c\\src.txt", "C:\\c\\dst.txt"));
    EXPECT_EQ(readFile(driveC + "/c/dst.txt"), "fresh");
    // The copy takes over the source's modification time.
    EXPECT_EQ(fs::last_write_time(driveC + "/c/dst.txt"), stamp);

    // A source that reads other than its length says ("/proc" files report 0 bytes): the copy
    // fails its check, and neither a new nor an emptied destination is left.
    EXPECT_FALSE(rt::fileCopy("Z:\\proc\\self\\status", "C:\\c\\dst.txt"));
    EXPECT_EQ(readFile(driveC + "/c/dst.txt"), "fresh");
    EXPECT_FALSE(rt::fileCopy("Z:\\proc\\self\\status", "C:\\c\\new.txt"));
    EXPECT_FALSE(exists("c/new.txt"));
    // A device is no file to copy: refused at once, not read forever.
    EXPECT_FALSE(rt::fileCopy("Z:\\dev\\zero", "C:\\c\\new.txt"));
    EXPECT_EQ(rt::err().number, rt::ErrPathFileAccess);

    EXPECT_FALSE(rt::fileCopy("C:\\c\\none.txt", "C:\\c\\new.txt"));
    EXPECT_EQ(rt::err().number, rt::ErrFileNotFound);
    // A missing destination folder is told apart from a missing source by its number.
    EXPECT_FALSE(rt::fileCopy("C:\\c\\src.txt", "C:\\nofolder\\new.txt"));
    EXPECT_EQ(rt::err().number, rt::ErrPathNotFound);
    chmod((driveC + "/c/dst.txt").c_str(), 0444);
    EXPECT_FALSE(rt::fileCopy("C:\\c\\src.txt", "C:\\c\\dst.txt"));
    EXPECT_EQ(rt::err().number, rt::ErrPathFileAccess);
    // After all these failures only the two files remain, with no partial copy under another name.
    EXPECT_EQ(hostFolder("c"), (Strings{"dst.txt", "src.txt"}));
}

TEST_F(FileSystemTest, CopyToNewFileTakesOnlyAFreeNameAndLeavesNothingWhenItFails) {
    const std::string folder = driveC + "/n";
    fs::create_directories(folder);
    std::string big(300'000, '\0');
    // Adding i / 251 shifts the pattern as it goes on, so blocks that were swapped or repeated
    // would not compare equal.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 + i / 251);
    writeFile(folder + "/big.bin", big);
    writeFile(folder + "/empty.txt", "");
    writeFile(folder + "/old.txt", "keep me");
    // Bits unlike the usual default for new files, so a copy that ignored the source's would be
    // noticed.
    chmod((folder + "/big.bin").c_str(), 0640);
    const auto stamp = fs::file_time_type(std::chrono::seconds(1'230'000'000));
    fs::last_write_time(folder + "/big.bin", stamp);
    // The target is relative to the link's folder and does exist, so it is the link itself that is
    // turned down below.
    fs::create_symlink("big.bin", folder + "/link.bin");

    // Whole copies under the new name: bytes to the end, permission bits and time.
    for (const std::string name : {"big.bin", "empty.txt"}) {
        SCOPED_TRACE(name);
        const std::string copy = folder + "/copy-" + name;
        EXPECT_EQ(rt::copyToNewFile(folder + "/" + name, copy, rt::Flush::No), rt::NewFileCopy::Copied);
        EXPECT_EQ(readFile(copy), readFile(folder + "/" + name));
        EXPECT_EQ(fs::status(copy).permissions(), fs::status(folder + "/" + name).permissions());
    }
    EXPECT_EQ(fs::last_write_time(folder + "/copy-big.bin"), stamp);

    // Left to the general path, with nothing touched: a taken name, a link, a device, no source.
    const struct {
        std::string source, destination;
    } untouched[] = {{folder + "/big.bin", folder + "/old.txt"},
                     {folder + "/link.bin", folder + "/from-link"},
                     {"/dev/zero", folder + "/from-device"},
                     {folder + "/none.txt", folder + "/from-none"}};
    for (const auto& c : untouched) {
        SCOPED_TRACE(c.source);
        // NotTried says that nothing was made or changed, so the caller may still go another way;
        // Failed means a copy was begun and given up.
        EXPECT_EQ(rt::copyToNewFile(c.source, c.destination, rt::Flush::No), rt::NewFileCopy::NotTried);
    }
    EXPECT_EQ(readFile(folder + "/old.txt"), "keep me");

    // A source that reads other than its length says: the half-made copy goes again.
    EXPECT_EQ(rt::copyToNewFile("/proc/self/status", folder + "/status", rt::Flush::Yes),
              rt::NewFileCopy::Failed);
    // The full list also shows that none of the "from-" names was created.
    EXPECT_EQ(hostFolder("n"),
              (Strings{"big.bin", "copy-big.bin", "copy-empty.txt", "empty.txt", "link.bin", "old.txt"}));
}

// A source that shrinks or grows while it is copied gives no copy, with holes or without: the
// length reached is checked at the end against the one the copy began with.
TEST_F(FileSystemTest, ACopyWhoseSourceChangesItsLengthMeanwhileFails) {
    const std::string folder = driveC + "/changing";
    fs::create_directories(folder);
    // 12 MiB, which leaves room to cut the file to 1 MiB or to add to it while it is being copied.
    constexpr off_t kLength = 12 << 20;
    for (const bool sparse : {true, false}) {
        for (const bool shrinks : {true, false}) {
            SCOPED_TRACE(std::string(sparse ? "with holes, " : "dense, ") + (shrinks ? "shrinks" : "grows"));
            const std::string source = folder + "/source.bin", copy = folder + "/copy.bin";
            // A copy left from the round before would take the name, and the answer would be
            // NotTried instead of Failed.
            fs::remove(copy);
            if (sparse) {
                writeFile(source, "data at the start");
                // Growing the file by its length alone leaves a hole. With the write at 10 MiB
                // there is data, a hole, data, and a hole up to the end.
                fs::resize_file(source, std::uintmax_t(kLength));
                const int fd = ::open(source.c_str(), O_WRONLY);
                ASSERT_EQ(::pwrite(fd, "data near the end", 17, 10 << 20), 17);
                ::close(fd);
                struct stat st {};
                ASSERT_EQ(::stat(source.c_str(), &st), 0);
                // Blocks are counted in units of 512 bytes. If they add up to the full length, the
                // holes were filled and this round would only repeat the dense one.
                if (off_t(st.st_blocks) * 512 >= kLength) GTEST_SKIP() << "the file system keeps no holes";
            } else {
                writeFile(source, std::string(std::size_t(kLength), 'x'));
            }
            bool changed = false;
            // Called by the copy while it runs, so the length changes after the copy has begun.
            // Only the first call acts; later ones leave the file as it is.
            const rt::BlockPulse pulse = [&] {
                if (changed) return;
                changed = true;
                // Shrinking to 1 MiB also removes the data at 10 MiB; growing adds 4096 bytes past
                // the old end.
                fs::resize_file(source, shrinks ? std::uintmax_t(1) << 20 : std::uintmax_t(kLength) + 4096);
            };
            rt::err().clear();
            EXPECT_EQ(rt::copyToNewFile(source, copy, rt::Flush::No, pulse), rt::NewFileCopy::Failed);
            // Shows that the change did take place during the copy, so the failure is not some
            // other one.
            EXPECT_TRUE(changed);
            EXPECT_FALSE(fs::exists(copy)) << "a copy of neither length stayed";
            EXPECT_EQ(rt::err().description, rt::kSourceChangedText);
            EXPECT_EQ(rt::err().number, rt::ErrDeviceIO);
        }
    }
}

TEST_F(FileSystemTest, MkDirAndRmDir) {
    EXPECT_TRUE(rt::mkDir("C:\\New"));
    // "new" is the folder just made as "New"; on the host alone it would be a second one.
    EXPECT_FALSE(rt::mkDir("C:\\new"));
    EXPECT_EQ(rt::err().number, rt::ErrPathFileAccess);
    // Only the last folder of a path is made; a missing parent is an error.
    EXPECT_FALSE(rt::mkDir("C:\\a\\b"));
    EXPECT_EQ(rt::err().number, rt::ErrPathNotFound);
    writeFile(driveC + "/New/x", "");
    // A folder with something in it is refused, and goes once it is empty.
    EXPECT_FALSE(rt::rmDir("C:\\NEW"));
    EXPECT_EQ(rt::err().number, rt::ErrPathFileAccess);
    fs::remove(driveC + "/New/x");
    EXPECT_TRUE(rt::rmDir("C:\\NEW"));
    EXPECT_FALSE(rt::rmDir("C:\\NEW"));
    EXPECT_EQ(rt::err().number, rt::ErrPathNotFound);
}

} // namespace
