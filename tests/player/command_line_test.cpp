/*
 * Pins down how the player reads its command line: which kind of start a line asks for, which
 * folder the player then starts in, and which endings mark a playlist or a film. The start folder
 * tests feed the result of classifyCommandLine into startFolder, so they depend on both.
 */
#include "player/command_line.h"
#include "player/song_types.h"

#include <gtest/gtest.h>

namespace {

using player::StartKind;

TEST(PlayerCommandLine, Classifies) {
    // A line that is not recognised yields Normal with an empty folder and name. The folder comes
    // without its closing backslash, so "C:\party.plt" gives "C:".
    const struct {
        const char* line;
        StartKind kind;
        const char* folder;
        const char* name;
    } cases[] = {
        {"", StartKind::Normal, "", ""},
        {"?", StartKind::Normal, "", ""},
        {"?*C:\\home", StartKind::Normal, "", ""},
        {"?$", StartKind::MusicCd, "", ""},
        {"?$x", StartKind::Normal, "", ""},
        {"*", StartKind::FixedFolder, "", ""},
        {"C:\\music\\party.PLT", StartKind::Playlist, "C:\\music", "party.PLT"},
        {"C:\\party.plt", StartKind::Playlist, "C:", "party.plt"},
        {"D:\\songs\\one.mp3", StartKind::MediaFile, "D:\\songs", "one.mp3"},
        {"D:\\my songs\\a b.wav", StartKind::MediaFile, "D:\\my songs", "a b.wav"},
        {"\"D:\\songs\\one.mp3\"", StartKind::Normal, "", ""}, // quoted: not a path
        {"songs\\one.mp3", StartKind::Normal, "", ""},
        {"C:", StartKind::Normal, "", ""},
    };
    for (const auto& c : cases) {
        const player::StartRequest r = player::classifyCommandLine(c.line);
        EXPECT_EQ(r.kind, c.kind) << c.line;
        EXPECT_EQ(r.folder, c.folder) << c.line;
        EXPECT_EQ(r.name, c.name) << c.line;
    }
}

TEST(PlayerCommandLine, StartFolder) {
    using player::classifyCommandLine;
    EXPECT_EQ(player::startFolder(classifyCommandLine(""), "C:\\home"), "C:\\home");
    EXPECT_EQ(player::startFolder(classifyCommandLine("*"), "C:\\home"), player::kFixedProgramFolder);
    // "?" with more after it cuts the current folder at its first "^".
    EXPECT_EQ(player::startFolder(classifyCommandLine("?*C:\\x"), "C:\\a^b"), "C:\\a");
    // Without a "^" the current folder is kept whole.
    EXPECT_EQ(player::startFolder(classifyCommandLine("?*C:\\x"), "C:\\home"), "C:\\home");
    // A lone "?" does not cut, although it is classified as Normal just like "?*C:\x".
    EXPECT_EQ(player::startFolder(classifyCommandLine("?"), "C:\\a^b"), "C:\\a^b");
}

TEST(PlayerCommandLine, PlaylistEnding) {
    EXPECT_TRUE(player::endsWithPlaylist("C:\\x.PlT"));
    // Only the last three letters count, so no dot is needed; a closing quote hides them, and a
    // shorter text can't match.
    EXPECT_TRUE(player::endsWithPlaylist("plt"));
    EXPECT_FALSE(player::endsWithPlaylist("C:\\x.plt\""));
    EXPECT_FALSE(player::endsWithPlaylist("lt"));
}

} // namespace

namespace {

// The films the hub hands over by their ending, case ignored; everything else is a song.
TEST(PlayerCommandLine, FilmsByTheirEnding) {
    for (const char* film : {"C:\\a.avi", "C:\\A.MOV", "C:\\x\\b.Mpg", "C:\\c d.mpeg", "C:\\v.AVI"})
        EXPECT_TRUE(player::isFilm(film)) << film;
    // Only the very end of the path decides: a folder named avi or an inner ".mpeg" does not make
    // a film.
    for (const char* song : {"C:\\a.mp3", "C:\\a.wav", "C:\\avi\\a.mid", "C:\\a.mpeg.wma", "", "C:\\a.mp"})
        EXPECT_FALSE(player::isFilm(song)) << song;
}

} // namespace
