// SIGTERM at moments drawn from a seed over the windows of the hub, the small decoder, the decoder
// program and the game (see end_signal_table.h): the hub browsing, with a box up over an unpacked
// document and copying; the small decoder decoding; the decoder program's launcher, its archive
// window, its book reader and an extraction under way; the game's board.
#include "tests/e2e/roads/end_signal_table.h"
#include "tests/e2e/roads/quellion_windows.h"

#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kAttachments = 1500;

using e2e::px;
using end_signal::Environment;
using quellion_windows::kLauncher;
using quellion_windows::page;

class EndSignalTable : public quellion_windows::WithArchiveWindow<end_signal::EndSignalRoad> {
protected:
    // The desktop's opener: a stand-in that opens nothing, so the box after it is the hub's own.
    Environment withOpener(Environment env) {
        const std::string bin = scratch + "/bin";
        writeFile(bin + "/xdg-open", "#!/bin/sh\nexit 0\n");
        fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        env["PATH"] = bin + ":" + (path ? path : "");
        return env;
    }

    // The left edges of the copy/move window's Copy and Move buttons.
    static constexpr int kCopyButton = 120, kMoveButton = 1320;

    // The hub with the first six rows of `folder` selected, sent to drive E: by the copy/move
    // window's button at `buttonLeft`.
    pid_t sendSixToDriveE(const Environment& env, const std::string& folder, int buttonLeft) {
        main_ = startHub(env);
        if (HasFailure() || !openRow(main_, 1, folder)) return hub;
        EXPECT_TRUE(selectRows(main_, 1, 6));
        const e2e::Window copyWindow = openCopyWindow(main_, 1);
        if (!HasFailure()) desktop.click(copyWindow, px(buttonLeft + 540), px(4920 + 185));
        return hub;
    }
    // Once the copy/move window is gone, the main window closed.
    void closeWhenSent() {
        EXPECT_TRUE(desktop.waitWindowGone(hub, hub_road::kCopyWindow));
        desktop.close(main_);
    }

    // Waits for an entry of the host folder whose name starts with `prefix`.
    static bool fileStartingWithComes(const std::string& folder, const std::string& prefix) {
        return e2e::waitUntil([&] {
            std::error_code ec;
            for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
                if (e.path().filename().string().rfind(prefix, 0) == 0) return true;
            return false;
        });
    }

    e2e::Window main_;
};

TEST_F(EndSignalTable, TheHubBrowsing) {
    const std::string folder = rootHost + "/A folder";
    writeFile(folder + "/notes.txt", "notes");
    run({.name = "torvane browsing",
         .reach =
             [&](const Environment& env) {
                 main_ = startHub(env);
                 if (!HasFailure()) {
                     EXPECT_TRUE(openRow(main_, 1, folder));
                 }
                 return hub;
             },
         .exit = [&](pid_t) { desktop.close(main_); }});
}

// A packed text is unpacked into a folder of the hub's own in TMPDIR while the box saying so is up.
TEST_F(EndSignalTable, TheHubWithABoxUpOverAnUnpackedDocument) {
    const std::string folder = rootHost + "/A docs";
    makeZip(folder + "/notes.txx", {{"notes.txt", "the notes"}});
    run({.name = "torvane box up",
         .reach =
             [&](const Environment& env) {
                 main_ = startHub(withOpener(env));
                 if (HasFailure() || !openRow(main_, 1, folder)) return hub;
                 const auto [x, y] = labelRow(1);
                 desktop.doubleClick(main_, x, y);
                 EXPECT_TRUE(boxUp(hub)) << "no box after the unpacked document was opened";
                 return hub;
             },
         .exit =
             [&](pid_t) {
                 EXPECT_TRUE(answer(hub, "", "Return"));
                 EXPECT_TRUE(e2e::waitUntil([&] { return desktop.windowsOf(hub).size() == 1; }));
                 desktop.close(main_);
             }});
}

// A folder of files copied onto drive E:; whatever the signal stops, every file there is whole.
TEST_F(EndSignalTable, TheHubCopying) {
    const std::string folder = rootHost + "/A copy";
    for (int i = 0; i < 6; ++i)
        writeFile(folder + "/part " + std::to_string(i + 1) + ".bin",
                  std::string(std::size_t(32) << 20, char('a' + i)));
    run({.name = "torvane copying",
         .reach = [&](const Environment& env) { return sendSixToDriveE(env, folder, kCopyButton); },
         .exit = [&](pid_t) { closeWhenSent(); },
         .mostMs = 1500,
         .check =
             [&] {
                 for (const auto& [name, bytes] : filesUnder(driveE))
                     EXPECT_EQ(bytes, readFile(folder + "/" + name)) << name << " was left part copied";
             },
         .outside = {driveE}});
}

// A folder of files moved onto drive E: on another file system (a memory file system), where each
// is copied under a hidden name first: whatever the signal stops, no hidden copy stays there, and
// each file is whole in one place, where it was or on E:.
TEST_F(EndSignalTable, TheHubMovingToAnotherFileSystem) {
    struct stat here {
    }, shm{};
    if (::stat(driveC.c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev ||
        ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system to move to (/dev/shm is missing or on the same one)";
    driveE = "/dev/shm/end-signal-" + std::to_string(::getpid());
    struct RemoveAfter {
        std::string folder;
        ~RemoveAfter() {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    } removeAfter{driveE};
    const std::string folder = rootHost + "/A move";
    std::set<std::string> parts;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "part " + std::to_string(i + 1) + ".bin";
        writeFile(folder + "/" + name, std::string(std::size_t(32) << 20, char('a' + i)));
        parts.insert("Program Files/Torvane 2009/A move/" + name);
    }
    run({.name = "torvane moving to another file system",
         .reach = [&](const Environment& env) { return sendSixToDriveE(env, folder, kMoveButton); },
         .exit = [&](pid_t) { closeWhenSent(); },
         .mostMs = 1500,
         // Those the signal came before stay where they were.
         .optional = parts,
         .check =
             [&] {
                 std::error_code ec;
                 for (const fs::directory_entry& e : fs::directory_iterator(driveE, ec))
                     EXPECT_NE(e.path().filename().string()[0], '.') << e.path() << " was left on E:";
                 const std::map<std::string, std::string> moved = filesUnder(driveE);
                 for (int i = 0; i < 6; ++i) {
                     const std::string name = "part " + std::to_string(i + 1) + ".bin";
                     const bool there = fs::exists(folder + "/" + name), onE = moved.count(name) != 0;
                     EXPECT_NE(there, onE) << name << " is in both places or in neither";
                     const std::string bytes = onE ? moved.at(name) : readFile(folder + "/" + name);
                     EXPECT_TRUE(bytes == std::string(std::size_t(32) << 20, char('a' + i)))
                         << name << " is not whole";
                 }
             },
         .outside = {driveE}});
}

// The small decoder on a mail of many attachments, its files and whatever it works with written
// beside the mail: whatever the signal stops, nothing of the run stays but whole decoded files.
TEST_F(EndSignalTable, TheSmallDecoderOnAMailOfManyAttachments) {
    const std::string folder = driveC + "/my mail";
    std::string mail = "From: a@example.com\r\nSubject: many\r\nMIME-Version: 1.0\r\n"
                       "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n";
    std::set<std::string> outputs;
    const std::string line(60, 'Q'); // 45 bytes of Base64 a line
    for (int i = 0; i < kAttachments; ++i) {
        const std::string name = "att" + std::to_string(i) + ".bin";
        // The fourth item after the encoding line is a 60-character data line: the mail counts
        // as one of several parts.
        mail += "--b\r\nContent-Type: application/octet-stream; name=\"" + name +
                "\"\r\nContent-Disposition: attachment; filename=\"" + name +
                "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + line + "\r\n" + line + "\r\n" + line +
                "\r\n";
    }
    mail += "--b--\r\n";
    // Each decoded file may be there or not yet.
    for (int i = 0; i < kAttachments; ++i) outputs.insert("my mail/att" + std::to_string(i) + ".bin");
    writeFile(folder + "/many.eml", mail);
    run({.name = "zentreluue decoding many attachments",
         .reach =
             [&](const Environment& env) {
                 const pid_t z =
                     start("zentreluue", {std::string("*C:\\my"), std::string("mail\\many.eml")}, env);
                 // Decoding: its first files stand beside the mail.
                 EXPECT_TRUE(fileStartingWithComes(folder, "att")) << "no decoding was seen under way";
                 return z;
             },
         .exit = [&](pid_t) {},
         .mostMs = 3000,
         .optional = outputs});
}

// The small decoder on a large encoded file: the decoded file is whole or not there.
TEST_F(EndSignalTable, TheSmallDecoderDecoding) {
    const std::string folder = driveC + "/my posts";
    std::string data;
    data.reserve(std::size_t(48) << 20);
    for (unsigned i = 0; i < (48u << 20); ++i) data += char((i * 7919u) >> 3);
    writeFile(scratch + "/big.bin", data);
    fs::create_directories(folder);
    ASSERT_EQ(std::system(("uuencode '" + scratch + "/big.bin' big.bin > '" + folder + "/big.uue'").c_str()),
              0);
    run({.name = "zentreluue decoding",
         .reach =
             [&](const Environment& env) {
                 const pid_t z =
                     start("zentreluue", {std::string("*C:\\my"), std::string("posts\\big.uue")}, env);
                 // Decoding: its output is being written beside the input.
                 EXPECT_TRUE(fileStartingWithComes(folder, ".new-")) << "no decoding was seen under way";
                 return z;
             },
         .exit = [&](pid_t) {},
         .mostMs = 1500,
         .optional = {"my posts/big.bin"}});
}

TEST_F(EndSignalTable, TheDecoderProgramsLauncher) {
    run({.name = "quellion launcher",
         .reach =
             [&](const Environment& env) {
                 const pid_t q = start("quellion", {}, env);
                 window(q, kLauncher);
                 return q;
             },
         .exit = [&](pid_t q) { desktop.close(placed(window(q, kLauncher))); }});
}

// The archive window over an archive unpacked beside the user's file of an entry's name, which
// the user let it replace.
TEST_F(EndSignalTable, TheDecoderProgramsArchiveWindow) {
    writeFile(driveC + "/in/b.txt", "the user's own b");
    makeZip(driveC + "/in/pack.zip", {{"a.txt", "the archive's a"}, {"b.txt", "the archive's b"}});
    e2e::Window archive;
    run({.name = "quellion archive window",
         .reach =
             [&](const Environment& env) {
                 const pid_t q = start("quellion", {"/un", "C:\\in\\pack.zip"}, env);
                 EXPECT_TRUE(answer(q, "", "alt+y")) << "no question before replacing the user's file";
                 archive = archiveWindow(q);
                 return q;
             },
         .exit = [&](pid_t) { desktop.close(archive); }});
}

// A book shown in the reader, one of its files standing in place of the user's: the pages go and
// the user's file comes back.
TEST_F(EndSignalTable, TheDecoderProgramsBookReader) {
    writeFile(driveC + "/in/test.jpg", "the user's own test.jpg");
    makeZip(
        driveC + "/in/book.htx",
        {{"0001.htm", page("12AB34")}, {"0002.htm", page("AB1234")}, {"test.jpg", "the book's test.jpg"}});
    run({.name = "quellion book reader",
         .reach =
             [&](const Environment& env) {
                 const pid_t q = start("quellion", {"/un", "C:\\in\\book.htx"}, env);
                 EXPECT_TRUE(answer(q, "", "alt+y")) << "no question before replacing the user's file";
                 placed(window(q, "Page"));
                 return q;
             },
         .exit =
             [&](pid_t q) {
                 desktop.close(placed(window(q, "Page")));
                 desktop.close(placed(window(q, kLauncher)));
             },
         .check = [&] { EXPECT_EQ(readFile(driveC + "/in/test.jpg"), "the user's own test.jpg"); }});
}

// An extraction under way beside the user's file of an entry's name: no part of a file stays, and
// the user's file is in its place or replaced by the whole copy they let take it.
TEST_F(EndSignalTable, TheDecoderProgramExtracting) {
    writeFile(driveC + "/in/z.txt", "the user's own z");
    // Bytes that do not compress, so that the archive is as large as what comes out of it.
    const auto noise = [](unsigned seed) {
        std::string bytes(std::size_t(48) << 20, '\0');
        for (char& c : bytes) c = char((seed = seed * 1103515245u + 12345u) >> 24);
        return bytes;
    };
    makeZip(driveC + "/in/large.zip",
            {{"a.bin", noise(1)}, {"b.bin", noise(2)}, {"z.txt", "the archive's z"}});
    e2e::Window archive;
    run({.name = "quellion extracting",
         .reach =
             [&](const Environment& env) {
                 const pid_t q = start("quellion", {"/un", "C:\\in\\large.zip"}, env);
                 EXPECT_TRUE(answer(q, "", "alt+y")) << "no question before replacing the user's file";
                 return q;
             },
         .exit = [&](pid_t q) { desktop.close(archiveWindow(q)); },
         .mostMs = 1200,
         .timed = {"in/z.txt"},
         // The launcher shows the extraction's progress: its close writes its settings, the
         // archive window's close after it does not.
         // The records' folder of the runs may be made whichever way it ends; what it holds may not.
         .optional = {"in/a.bin", "in/b.bin", "in/z.txt", "Program Files/Torvane 2009/system/xpswitch.ini",
                      ".local/share", ".local/share/torvane", ".local/share/torvane/saves"},
         .check =
             [&] {
                 const std::string z = readFile(driveC + "/in/z.txt");
                 EXPECT_TRUE(z == "the user's own z" || z == "the archive's z") << z;
             }});
}

// A run killed (SIGKILL) while a book is read, one of its files standing in place of the user's
// test.jpg and another in place of the user's notes.txt, edited since: the next start puts
// test.jpg back, takes the pages away, keeps the edited notes and names where the user's own wait.
TEST_F(EndSignalTable, WhatAKilledBookReaderLeftIsUndoneAtTheNextStart) {
    writeFile(driveC + "/in/test.jpg", "the user's own test.jpg");
    writeFile(driveC + "/in/notes.txt", "the user's own notes");
    makeZip(driveC + "/in/book.htx", {{"0001.htm", page("12AB34")},
                                      {"test.jpg", "the book's test.jpg"},
                                      {"notes.txt", "the book's notes"}});
    const pid_t killed = start("quellion", {"/un", "C:\\in\\book.htx"});
    ASSERT_TRUE(answer(killed, "", "alt+y")) << "no question before replacing the user's files";
    placed(window(killed, "Page"));
    ASSERT_FALSE(HasFailure());
    writeFile(driveC + "/in/notes.txt", "the book's notes, edited");
    ASSERT_EQ(::kill(killed, SIGKILL), 0);
    ASSERT_TRUE(waitExit(killed).has_value());
    ASSERT_TRUE(fs::exists(driveC + "/in/0001.htm"));

    const std::string messages = scratch + "/messages.txt";
    const pid_t next = start("quellion", {}, {{"TORVANE_FORMS_MESSAGES", messages}});
    EXPECT_TRUE(boxUp(next)) << "the user's notes waiting were not named";
    shot("waiting-named");
    EXPECT_TRUE(answer(next, "", "Return"));
    window(next, kLauncher);
    EXPECT_NE(readFile(messages).find("\\in\\.notes.txt.kept-"), std::string::npos) << readFile(messages);
    std::map<std::string, std::string> left;
    for (const auto& [name, bytes] : filesUnder(driveC + "/in"))
        if (name != "book.htx")
            left[name.rfind(".notes.txt.kept-", 0) == 0 ? ".notes.txt.kept-" : name] = bytes;
    const std::map<std::string, std::string> expected = {{"test.jpg", "the user's own test.jpg"},
                                                         {"notes.txt", "the book's notes, edited"},
                                                         {".notes.txt.kept-", "the user's own notes"}};
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(fs::is_empty(home + "/.local/state/torvane/extractions")) << "the killed run's record stayed";
}

TEST_F(EndSignalTable, TheGamesBoard) {
    run({.name = "hexaro board",
         .reach =
             [&](const Environment& env) {
                 const pid_t game = start("hexaro", {}, env);
                 placed(window(game, "Hexaro Squared"));
                 return game;
             },
         .exit = [&](pid_t game) { desktop.close(placed(window(game, "Hexaro Squared"))); }});
}

} // namespace
