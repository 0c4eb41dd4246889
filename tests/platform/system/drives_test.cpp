/*
 * Checks how drive letters and backslash paths are mapped onto host folders and back, using real
 * files and links under the fixture's driveC, home and scratch folders. The fixture tests work on
 * process-wide state: the environment, the drive table and one current directory per drive. A
 * changed TORVANE_DRIVES, TORVANE_DRIVE_C or drives file is therefore followed by reloadDrives
 * before the table is examined. The plain TEST cases feed text straight to the helpers that read
 * mount tables, join paths, compare names, clean folders and parse drive entries.
 */
#include "platform/system/current_dir.h"
#include "platform/system/drive_sources.h"
#include "platform/system/drives.h"
#include "platform/system/name_case.h"
#include "platform/system/path_join.h"
#include "platform/system/user_folders.h"
#include "platform/system/windows_info.h"
#include "tests/support/suite_test.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class DrivesTest : public suite_test::SuiteTest {};

TEST_F(DrivesTest, SuiteDriveAndHostRootAreMapped) {
    // Stops the test on a missing drive, because the next line dereferences the returned pointer.
    ASSERT_NE(sys::findDrive('c'), nullptr);
    EXPECT_EQ(sys::findDrive('C')->hostRoot, fs::path(driveC).lexically_normal().string());
    ASSERT_NE(sys::findDrive('Z'), nullptr);
    EXPECT_EQ(sys::findDrive('Z')->hostRoot, "/");
    EXPECT_EQ(sys::toHostPath("z:\\etc\\passwd"), "/etc/passwd");
    EXPECT_EQ(sys::toHostPath("C:\\a\\b.txt"), driveC + "/a/b.txt");
    // Both C and Z contain this host path, since Z is rooted at \"/\". The deeper root wins, so Z
    // is used only for paths outside driveC, as with /etc/passwd below.
    EXPECT_EQ(sys::toWindowsPath(driveC + "/a/b.txt"), "C:\\a\\b.txt");
    EXPECT_EQ(sys::toWindowsPath("/etc/passwd"), "Z:\\etc\\passwd");
    // A letter without a mapping yields an empty string rather than a guessed host path.
    EXPECT_EQ(sys::toHostPath("Q:\\x"), "");
}

TEST_F(DrivesTest, AbsolutePathFoldsRelativeForms) {
    fs::create_directories(driveC + "/Work/Sub");
    // The relative cases below are resolved against C's current directory, so both the drive and
    // its folder must be set first.
    ASSERT_TRUE(sys::ChDrive("c"));
    ASSERT_TRUE(sys::ChDir("C:\\Work"));
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"x.txt", "C:\\Work\\x.txt"},
        {"c:x.txt", "C:\\Work\\x.txt"},
        {"\\x.txt", "C:\\x.txt"},
        {"Sub\\..\\..\\..\\y", "C:\\y"},
        {"c:\\a\\.\\b\\", "C:\\a\\b"},
        {"c:/a/b", "C:\\a\\b"},
        {"z:\\", "Z:\\"},
        {"C:\\", "C:\\"},
    };
    // The climbing case starts in C:\Work: Sub\.. returns to Work, the next .. reaches the root,
    // the third has nowhere to go and is dropped, and y lands at C:\y. A trailing backslash is
    // dropped too, except on a drive root.
    for (const auto& c : cases) EXPECT_EQ(sys::absolutePath(c.in), c.out) << c.in;
}

TEST_F(DrivesTest, MissingComponentsMatchWithoutCase) {
    fs::create_directories(driveC + "/Program Files/Torvane 2009");
    writeFile(driveC + "/Program Files/Torvane 2009/ReadMe.TXT", "x");
    EXPECT_EQ(sys::toHostPath("c:\\PROGRAM FILES\\torvane 2009\\readme.txt"),
              driveC + "/Program Files/Torvane 2009/ReadMe.TXT");
    // Only the existing folder takes its spelling from the disk. The last component matches
    // nothing, so it keeps the case the caller gave, which is what a file about to be created
    // needs.
    EXPECT_EQ(sys::toHostPath("c:\\program files\\New Name.txt"), driveC + "/Program Files/New Name.txt");
}

TEST_F(DrivesTest, HostNameWithBackslashIsNotSplit) {
    writeFile(driveC + "/dir/odd\\name.txt", "x");
    // Split at the backslash, the path would need a folder called odd, which is not there. The two
    // components together match the single host entry, and the next line shows that this also
    // works without regard to case.
    EXPECT_EQ(sys::toHostPath("C:\\dir\\odd\\name.txt"), driveC + "/dir/odd\\name.txt");
    EXPECT_EQ(sys::toHostPath("C:\\DIR\\ODD\\NAME.TXT"), driveC + "/dir/odd\\name.txt");
}

// One entry of a folder is its own bytes there: never split at a backslash, never matched by
// case, whether or not it exists; a text that names no single entry gives no path.
TEST_F(DrivesTest, AnEntryIsItsOwnNameInItsFolder) {
    fs::create_directories(driveC + "/Dir/keep");
    writeFile(driveC + "/Dir/Twin.txt", "x");
    const std::string dir = driveC + "/Dir/";
    EXPECT_EQ(sys::entryHostPath("c:\\dir", "\xEE\xBD\x9Ckeep"), dir + "\\keep"); // the name's own backslash
    EXPECT_EQ(sys::entryHostPath("c:\\dir", "a\\keep"), dir + "a\\keep");
    EXPECT_EQ(sys::entryHostPath("c:\\dir", "twin.txt"), dir + "twin.txt");
    EXPECT_EQ(sys::entryHostPath("c:\\dir", "trail. "), dir + "trail. ");
    // The three-byte sequence in the name stands for one raw host byte, 0xE9. Followed by t, that
    // byte is not valid UTF-8, so such a host name could not otherwise be written in UTF-8 text.
    EXPECT_EQ(sys::entryHostPath("c:\\dir", "\xEE\xBF\xA9t.txt"), dir + "\xE9t.txt");
    for (const char* none : {"", ".", "..", "a/b"})
        EXPECT_EQ(sys::entryHostPath("c:\\dir", none), "") << none;
    EXPECT_EQ(sys::entryHostPath("q:\\dir", "a.txt"), "");
}

TEST_F(DrivesTest, EachDriveKeepsItsOwnCurrentDirectory) {
    fs::create_directories(driveC + "/one/two");
    fs::create_directories(scratch + "/sub");
    ASSERT_TRUE(sys::ChDrive("C:\\anything"));
    ASSERT_TRUE(sys::ChDir("c:\\ONE\\two"));
    ASSERT_TRUE(sys::ChDir("Z:" + scratch + "/sub")); // another drive: the current drive stays
    EXPECT_EQ(sys::currentDrive(), 'C');
    // The reported directory keeps the caller's spelling ONE, although the folder on disk is
    // called one.
    EXPECT_EQ(sys::CurDir(), "C:\\ONE\\two");
    // The process working directory must follow the current drive, so that host calls with
    // relative names agree with it. Both sides are made canonical so that symlinks in the path
    // cannot make equal folders look different.
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(driveC + "/one/two"));
    EXPECT_EQ(sys::absolutePath("z:x"), sys::CurDir("z") + "\\x");

    ASSERT_TRUE(sys::ChDrive("z"));
    // Z's directory was only remembered when it was set while C was current. Selecting Z is what
    // moves the process there.
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(scratch + "/sub"));
    EXPECT_EQ(sys::absolutePath("x"), sys::CurDir("Z") + "\\x");
    EXPECT_EQ(sys::CurDir("c"), "C:\\ONE\\two");

    EXPECT_FALSE(sys::ChDir("C:\\missing"));
    EXPECT_EQ(sys::CurDir("C"), "C:\\ONE\\two");
    EXPECT_FALSE(sys::ChDrive("Q"));
    EXPECT_EQ(sys::currentDrive(), 'Z');

    // A mapped drive whose medium is missing is not ready: the current drive stays.
    setenv("TORVANE_DRIVES", ("E:cdrom=" + scratch + "/no-disc").c_str(), 1);
    // The variable is read during the reload, so it can be unset straight afterwards while the E
    // mapping stays in the table.
    sys::reloadDrives();
    unsetenv("TORVANE_DRIVES");
    ASSERT_TRUE(sys::ChDrive("z"));
    ASSERT_NE(sys::findDrive('E'), nullptr);
    EXPECT_FALSE(sys::driveReady('e'));
    EXPECT_FALSE(sys::ChDrive("E:\\"));
    EXPECT_EQ(sys::currentDrive(), 'Z');
    ASSERT_TRUE(sys::ChDir("C:\\ONE\\two"));
    ASSERT_TRUE(sys::ChDir("C:\\"));
    EXPECT_EQ(sys::CurDir("C"), "C:\\");
}

TEST_F(DrivesTest, SuiteDriveIsLaidOutOnFirstUse) {
    fs::create_directories(home + "/Desktop");
    fs::create_directories(home + "/Documents");
    // The profile links are made from the folders that exist at this moment, so Desktop and
    // Documents have to be created before the reload.
    sys::reloadDrives();
    EXPECT_TRUE(fs::is_directory(driveC + "/WINDOWS"));
    for (const char* folder : {"system", "system/temp", "favorites", "zip-htx directory"})
        EXPECT_TRUE(fs::is_directory(driveC + "/Program Files/Torvane 2009/" + folder)) << folder;
    std::string profile = driveC + "/users/" + sys::userName();
    EXPECT_EQ(fs::read_symlink(profile + "/Desktop"), fs::path(home + "/Desktop"));
    EXPECT_EQ(fs::read_symlink(profile + "/Documents"), fs::path(home + "/Documents"));
    // Looks at the link itself. A plain exists would follow it and also report false for a
    // dangling link, hiding the very thing being tested.
    EXPECT_FALSE(fs::exists(fs::symlink_status(profile + "/Music"))); // no real folder to lead to
}

TEST_F(DrivesTest, WithoutHomeThePasswordFilesHomeIsTheHome) {
    // A service or env -i starts a program without HOME: the drive and the user's folders are
    // sought under the home the password file names, never under "/".
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    // An empty HOME has to count as no HOME. The cast gives both list elements the same type,
    // without which the loop's list type could not be deduced.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        if (value)
            ::setenv("HOME", value, 1);
        else
            ::unsetenv("HOME");
        ::unsetenv("XDG_DOCUMENTS_DIR");
        EXPECT_EQ(sys::hostHomeFolder(), entry->pw_dir);
        // rfind with start position 0 can match only at the beginning, so a result of 0 means the
        // folder lies under the password file's home.
        EXPECT_EQ(sys::hostUserFolder(sys::UserFolder::Documents).rfind(std::string(entry->pw_dir) + "/", 0),
                  0u);
    }
    ::setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(sys::hostHomeFolder(), home);
}

TEST_F(DrivesTest, DrivesFileAndEnvironmentChangeTheTable) {
    fs::create_directories(scratch + "/data");
    fs::create_directories(scratch + "/disc");
    // An empty value removes a drive, which works for Z but not for C. The malformed line is
    // skipped without losing the entries around it, and the F line adds no drive.
    writeFile(home + "/.config/torvane/drives", "# my drives\nC=\nD=~/../scratch/data\nE:cdrom = " + scratch +
                                                    "/disc\nZ=\nbad line\nF:floppy=/x\n");
    // Entries here are separated by semicolons and applied after the file's, so this E replaces
    // the root /disc with /data.
    setenv("TORVANE_DRIVES", ("G:remote=" + scratch + ";E=" + scratch + "/data").c_str(), 1);
    sys::reloadDrives();
    unsetenv("TORVANE_DRIVES");

    ASSERT_NE(sys::findDrive('D'), nullptr);
    EXPECT_EQ(sys::findDrive('D')->hostRoot, fs::path(scratch + "/data").lexically_normal().string());
    ASSERT_NE(sys::findDrive('E'), nullptr);
    EXPECT_EQ(sys::findDrive('E')->type, sys::DriveType::CdRom); // the later entry keeps the type
    // D and E now have the same root. In the host path check further down both beat G, whose root
    // is the shorter scratch folder, and D is chosen over E.
    EXPECT_EQ(sys::findDrive('E')->hostRoot, fs::path(scratch + "/data").lexically_normal().string());
    ASSERT_NE(sys::findDrive('G'), nullptr);
    EXPECT_EQ(sys::findDrive('G')->type, sys::DriveType::Remote);
    EXPECT_EQ(sys::findDrive('Z'), nullptr);
    EXPECT_EQ(sys::findDrive('F'), nullptr);
    EXPECT_EQ(sys::GetDriveTypeA("g:\\"), sys::DriveType::Remote);
    EXPECT_EQ(sys::GetDriveTypeA("Z:\\"), sys::DriveType::NoRootDir);
    // The suite's drive stays where the test put it.
    EXPECT_EQ(sys::findDrive('C')->hostRoot, fs::path(driveC).lexically_normal().string());
    // A host path maps to the drive with the longest matching root.
    EXPECT_EQ(sys::toWindowsPath(scratch + "/data/x"), "D:\\x");

    // Without TORVANE_DRIVE_C the suite's drive lies in the user's data folder, and the drives
    // file cannot take it away.
    unsetenv("TORVANE_DRIVE_C");
    sys::reloadDrives();
    ASSERT_NE(sys::findDrive('C'), nullptr);
    EXPECT_EQ(sys::findDrive('C')->hostRoot, home + "/.local/share/torvane/c");
    EXPECT_TRUE(fs::is_directory(home + "/.local/share/torvane/c/WINDOWS"));
}

TEST(DriveSources, MediaFromTheMountTable) {
    std::istringstream mounts("/dev/sda1 / ext4 rw 0 0\n"
                              "/dev/sr0 /media/anna/MY\\040DISC iso9660 ro 0 0\n"
                              "/dev/sdb1 /run/media/anna/STICK vfat rw 0 0\n"
                              "tmpfs /run/user/1000 tmpfs rw 0 0\n"
                              "/dev/sdc1 /media/anna/films udf ro 0 0\n");
    // Five rows give three drives: the root file system and the tmpfs under /run/user are left
    // out. The octal escape \040 in the first mount point must come back as a space, in the folder
    // and in the label.
    auto media = sys::mediaDrivesFromMounts(mounts);
    ASSERT_EQ(media.size(), 3u);
    EXPECT_EQ(media[0].hostRoot, "/media/anna/MY DISC");
    EXPECT_EQ(media[0].type, sys::DriveType::CdRom);
    EXPECT_EQ(media[0].label, "MY DISC");
    EXPECT_EQ(media[1].hostRoot, "/run/media/anna/STICK");
    EXPECT_EQ(media[1].type, sys::DriveType::Removable);
    EXPECT_EQ(media[2].type, sys::DriveType::CdRom);
}

TEST(PathJoin, DriveRootGetsNoSecondBackslash) {
    struct Case {
        const char* dir;
        const char* name;
        const char* joined;
    } cases[] = {
        {"C:\\", "a.txt", "C:\\a.txt"},
        {"C:\\WINDOWS", "system.ini", "C:\\WINDOWS\\system.ini"},
        {"D:\\x\\", "y", "D:\\x\\\\y"}, // only a drive root is spared the backslash
        {"C:", "a", "C:\\a"},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::joinPath(c.dir, c.name), c.joined) << c.dir;
    // A joined path on a drive root maps onto the drive's host folder without a doubled separator.
    EXPECT_EQ(sys::absolutePath(sys::joinPath("C:\\", "a.txt")), "C:\\a.txt");
}

TEST(NameCase, FoldsLettersOfSeveralAlphabets) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"ReadMe.TXT", "readme.txt", true},
        {"\xC3\x84rger \xC3\x9C", "\xC3\xA4rger \xC3\xBC", true},       // Latin-1 umlauts
        {"\xD0\x9C\xD0\xB8\xD1\x80", "\xD0\xBC\xD0\x98\xD0\xA0", true}, // Cyrillic
        {"\xCE\xA3", "\xCF\x83", true},                                 // Greek sigma
        {"a.txt", "a.txt ", false},
        {"\xC3\x97", "\xC3\xB7", false}, // multiplication and division signs are no letters
        {"\xFF\xFE", "\xFF\xFE", true},  // malformed text compares as it stands
    };
    // The two signs differ by 0x20 in their last byte (0x97 and 0xB7), just like the umlaut pairs,
    // so folding by offset alone would wrongly equate them.
    for (const auto& c : cases) EXPECT_EQ(sys::sameNameIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
}

} // namespace

namespace {

TEST(DriveSources, FoldersAreCleanedAsPathsAreNormalised) {
    for (const char* folder :
         {"/", "/a", "/a/", "//a//b/", "/a/./b/.", "/a/b/../c", "/..", "/../a", "/a/../..", "/a/b/../../c/",
          "a/../..", "../a/./b", "a", "./", "/a\\b/..", "/ä/ö/../ü"}) {
        SCOPED_TRACE(folder);
        // The standard library serves as the reference, adjusted for the trailing slash it keeps:
        // /a/b/../../c/ normalises to /c/ and is then expected as /c. The size check leaves a lone
        // / intact.
        std::string expected = fs::path(folder).lexically_normal().string();
        while (expected.size() > 1 && expected.back() == '/') expected.pop_back();
        if (expected.empty()) expected = ".";
        EXPECT_EQ(sys::cleanHostFolder(folder), expected);
    }
    // Kept out of the loop because the reference would give \".\" for empty text, whereas the
    // function answers with the root.
    EXPECT_EQ(sys::cleanHostFolder(""), "/");
}

TEST(DriveSources, AFolderLongerThanAPathIsPassedOverInTimeOfItsLength) {
    // A drives file of one line of 5,000,000 parts, and one of many entries of the longest
    // folder a path can be, both read as fast as their bytes.
    std::string parts = "D=";
    // Makes a folder of 10,000,000 bytes. Work that grew with the square of the number of parts
    // would make this test crawl.
    for (int i = 0; i < 5'000'000; ++i) parts += "/a";
    EXPECT_TRUE(sys::parseDriveEntries(parts).empty()) << "longer than any path, so malformed";

    // Grows two bytes at a time from length 1 and stops just below PATH_MAX, which also counts the
    // terminating null. With a PATH_MAX of 4096 the folder is 4095 bytes long.
    std::string longest = "/";
    while (longest.size() + 2 < PATH_MAX) longest += "a/";
    std::string many;
    while (many.size() < 10'000'000) many += "E=" + longest + "\n";
    const auto entries = sys::parseDriveEntries(many);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(*entries.back().hostRoot, sys::cleanHostFolder(longest));
}

} // namespace
