// Playlists: the reader, the row texts, the write-back and the editor's writer, on the file
// examples the player and the hub share; then the files on a drive.
#include "player/playlist.h"
#include "player/playlist_file.h"

#include "tests/support/suite_test.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/resource.h>

namespace {

using player::SongName;
using Strings = std::vector<std::string>;

TEST(PlaylistReader, ReadsSongsAndTheLastRememberedRow) {
    struct Case {
        const char* text;
        Strings paths;
        std::optional<double> lastSong;
    };
    const Case cases[] = {
        {"C:\\Music\\Song.mp3\r\nC:\\Music\\Other.wav\r\nlastsong=1\r\n",
         {"C:\\Music\\Song.mp3", "C:\\Music\\Other.wav"},
         1},
        // "lastsong=" alone is too short to be anything; in upper case it is a song.
        {"lastsong=\r\nLASTSONG=1\r\n", {"LASTSONG=1"}, std::nullopt},
        // A path of 9 characters is skipped; the last "lastsong=" wins; a non-number reads 0.
        {"C:\\ab.mp3\r\nlastsong=4\r\nlastsong=x2\r\nC:\\Music\\A.mp3", {"C:\\Music\\A.mp3"}, 0},
        {"", {}, std::nullopt},
        // Line ends written elsewhere: LF alone, and a lone CR, end a line as CR LF does.
        {"C:\\Music\\Song.mp3\nC:\\Music\\Other.wav\nlastsong=1\n",
         {"C:\\Music\\Song.mp3", "C:\\Music\\Other.wav"},
         1},
        {"C:\\Music\\One.mp3\rC:\\Music\\Two.mp3\r\n\nlastsong=7",
         {"C:\\Music\\One.mp3", "C:\\Music\\Two.mp3"},
         7},
    };
    for (const Case& c : cases) {
        const player::PlaylistRead read = player::readPlaylist(c.text);
        EXPECT_EQ(read.paths, c.paths) << c.text;
        EXPECT_EQ(read.lastSong, c.lastSong) << c.text;
    }
}

TEST(PlaylistReader, LinesLongerThanAPathAreLeftOutAndCounted) {
    // One line of 10 MB among songs, and a line of the longest a song's path may be.
    const std::string longest = "C:\\" + std::string(player::kLongestSongLine - 3, 'a');
    const std::string text = "C:\\Music\\One.mp3\r\n" + std::string(10'000'000, 'x') + "\r\n" + longest +
                             "\r\n" + std::string(player::kLongestSongLine + 1, 'y') + "\r\nlastsong=2\r\n";
    const player::PlaylistRead read = player::readPlaylist(text);
    EXPECT_EQ(read.paths, (std::vector<std::string>{"C:\\Music\\One.mp3", longest}));
    EXPECT_EQ(read.tooLong, 2u);
    EXPECT_EQ(read.lastSong, 2);
    EXPECT_EQ(
        player::tooLongLinesText("C:\\home\\big.plt", 2),
        "    2 lines of the playlist C:\\home\\big.plt are longer than the path of a song can be (16384 "
        "characters), so they were left out.");
    // Written back, the playlist keeps every line as it was.
    EXPECT_EQ(player::writtenBack(text, "1").size(), text.size());
}

TEST(PlaylistReader, RowTexts) {
    EXPECT_EQ(player::songRow(1, "C:\\Music\\Song.mp3", SongName::Whole), " 1   Song.mp3");
    EXPECT_EQ(player::songRow(12, "C:\\Music\\Song.mp3", SongName::WithoutExtension), " 12   Song");
    EXPECT_EQ(player::songRow(2, "NoFolderName.wav", SongName::Whole), " 2   NoFolderName.wav");
    EXPECT_EQ(player::playlistRow(1, "jazz.plt"), "1  Jazz");
    EXPECT_EQ(player::playlistRow(2, "my SONGS.plt"), "2  My songs");
    // The song name of a row, in both forms the lists hold.
    EXPECT_EQ(player::nameOfSongRow(" 1   Song.mp3"), "Song.mp3");
    EXPECT_EQ(player::nameOfSongRow("10   Song.mp3"), "Song.mp3");
    EXPECT_EQ(player::nameOfSongRow(" 100   A b.mp3"), "A b.mp3");
}

TEST(PlaylistWriteBack, ChangesOnlyTheNumberAndKeepsEveryLine) {
    struct Case {
        const char* text;
        const char* number;
        const char* written;
    };
    const Case cases[] = {
        {"C:\\a\\one.mp3\r\n\r\nshort\r\nC:\\a\\two.mp3\r\nlastsong=0\r\nC:\\a\\three.mp3\r\n", "2",
         "C:\\a\\one.mp3\r\n\r\nshort\r\nC:\\a\\two.mp3\r\nlastsong=2\r\nC:\\a\\three.mp3\r\n"},
        // No "lastsong=" line: none is added.
        {"C:\\a\\one.mp3\r\nC:\\a\\two.mp3\r\n", "1", "C:\\a\\one.mp3\r\nC:\\a\\two.mp3\r\n"},
        // "lastsong=" alone stays as it is; every real one is rewritten.
        {"lastsong=\r\nlastsong=5\r\nlastsong=6", "3", "lastsong=\r\nlastsong=3\r\nlastsong=3\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(player::writtenBack(c.text, c.number), c.written) << c.text;
    // An LF-only playlist is written back with CR LF.
    EXPECT_EQ(player::writtenBack("C:\\a\\one.mp3\nlastsong=0\n", "1"), "C:\\a\\one.mp3\r\nlastsong=1\r\n");
    EXPECT_EQ(player::playlistText({}), "lastsong=0\r\n");
    EXPECT_EQ(player::playlistText({"C:\\a\\one.mp3"}), "C:\\a\\one.mp3\r\nlastsong=0\r\n");
}

TEST(PlaylistShuffle, DrawsEverySongOnce) {
    // Three songs: every draw of the pool gives one of the six orders.
    const double draws[][3] = {{0, 0, 0}, {0.99, 0.99, 0}, {0.5, 0.2, 0.9}, {0.34, 0.6, 0}};
    const std::vector<std::vector<int>> orders = {{1, 2, 3}, {3, 2, 1}, {2, 1, 3}, {2, 3, 1}};
    for (std::size_t i = 0; i < orders.size(); ++i) {
        int n = 0;
        EXPECT_EQ(player::shuffledOrder(3, [&] { return draws[i][n++]; }), orders[i]);
    }
}

class PlaylistFiles : public suite_test::SuiteTest {};

TEST_F(PlaylistFiles, WriteBackReplacesTheFileAndLeavesAVanishedOneAlone) {
    const std::string text = "C:\\a\\one.mp3\r\nx\r\nlastsong=0\r\n";
    writeFile(driveC + "/lists/a.plt", text);
    ASSERT_EQ(player::writeBackLastSong("C:\\lists\\a.plt", "1"), player::WriteBack::Written);
    EXPECT_EQ(readFile(driveC + "/lists/a.plt"), "C:\\a\\one.mp3\r\nx\r\nlastsong=1\r\n");
    // A playlist that has gone is not created again.
    EXPECT_EQ(player::writeBackLastSong("C:\\lists\\gone.plt", "1"), player::WriteBack::NoPlaylist);
    EXPECT_FALSE(std::ifstream(driveC + "/lists/gone.plt").good());
    // With no playlist open nothing is tried, and the user hears why.
    EXPECT_EQ(player::savePlaylistOrSayWhy("", {"C:\\a\\one.mp3"}), player::kNoPlaylistOpen);
    // Opening a missing playlist creates it empty.
    EXPECT_TRUE(player::openPlaylistFile("C:\\lists\\new.plt").paths.empty());
    EXPECT_EQ(readFile(driveC + "/lists/new.plt"), "");
}

// A song whose name holds a line break cannot stand as one line: the save refuses it, names
// it, and leaves the playlist as it was; LF-only playlists read as CR LF ones do.
TEST_F(PlaylistFiles, ANameHoldingALineBreakIsNeverWrittenRaw) {
    const std::string before = "C:\\a\\one.mp3\nlastsong=0\n";
    writeFile(driveC + "/lists/a.plt", before);
    EXPECT_EQ(player::openPlaylistFile("C:\\lists\\a.plt").paths, Strings{"C:\\a\\one.mp3"});
    for (const char* name : {"C:\\a\\two\nlines.mp3", "C:\\a\\cr\rhere.mp3"}) {
        EXPECT_FALSE(player::fitsOnALine(name));
        const std::string why = player::savePlaylistOrSayWhy("C:\\lists\\a.plt", {"C:\\a\\one.mp3", name});
        EXPECT_NE(why.find("line break"), std::string::npos) << why;
        EXPECT_EQ(why.find_first_of("\r\n"), std::string::npos) << why;
        EXPECT_EQ(readFile(driveC + "/lists/a.plt"), before);
    }
    EXPECT_EQ(player::savePlaylistOrSayWhy("C:\\lists\\a.plt", {"C:\\a\\one.mp3"}), "");
    EXPECT_EQ(readFile(driveC + "/lists/a.plt"), "C:\\a\\one.mp3\r\nlastsong=0\r\n");
}

// While it stands, every write to a file fails (EFBIG) instead of stopping the process: a disk
// that takes nothing more, which even the superuser cannot write past.
class NoRoomForWrites {
public:
    NoRoomForWrites() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomForWrites() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    NoRoomForWrites(const NoRoomForWrites&) = delete;
    NoRoomForWrites& operator=(const NoRoomForWrites&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

TEST_F(PlaylistFiles, AFailedReplaceLeavesThePlaylistByteForByte) {
    const std::string text = "C:\\a\\one.mp3\r\nlastsong=0\r\n";
    writeFile(driveC + "/lists/list.plt", text);
    {
        const NoRoomForWrites full;
        EXPECT_EQ(player::writeBackLastSong("C:\\lists\\list.plt", "1"), player::WriteBack::Failed);
        EXPECT_EQ(player::savePlaylistOrSayWhy("C:\\lists\\list.plt", {"C:\\a\\two.mp3"}),
                  std::string("The playlist C:\\lists\\list.plt could not be saved: ") +
                      std::strerror(EFBIG));
    }
    EXPECT_EQ(readFile(driveC + "/lists/list.plt"), text);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(driveC + "/lists"),
                            std::filesystem::directory_iterator()),
              1); // nothing half-written left beside it
}

} // namespace
