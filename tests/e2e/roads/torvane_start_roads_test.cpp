// The hub's roads that decode and start things, through its real window: File -> Decode on a
// yEnc, a UUE and a MIME file, the play-music picture, a packed document, a toolbar item that
// points at a script. Programs the hub starts leave its process tree (they start in a session of
// their own), so this test takes them in as their nearest ancestor that waits for orphans: they
// are judged by their process entries and ended by their ids.
#include "tests/e2e/harness/processes.h"
#include "tests/e2e/harness/road_test.h"
#include "tests/smalldecoder/sample_encodings.h"
#include "tests/support/recorder.h"

#include "hub/toolbars/toolbar_item_file.h"

#include <QImage>

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using e2e::px;

// The title picture that shows before the main window is this wide (pixels); the main window less.
constexpr int kTitlePictureWidth = 989;
// Where the hub's main window draws the area below its title strip.
constexpr int kMainTop = 420;

// The processes whose parent is `parent` (those that ended and wait to be reaped too), from the
// process table.
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string line;
        if (!std::getline(in, line) || line.rfind(')') == std::string::npos) continue;
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        std::string state;
        pid_t p = 0;
        if (rest >> state >> p && p == parent) found.push_back(std::stoi(name));
    }
    return found;
}

std::string programOf(pid_t pid) {
    std::error_code ec;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).filename().string();
}

// The process's arguments after its program.
std::vector<std::string> argumentsOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::vector<std::string> words;
    for (std::string word; std::getline(in, word, '\0');) words.push_back(word);
    if (!words.empty()) words.erase(words.begin());
    return words;
}

// Bytes of every value, in a mixed order, so a decoder that drops or shifts one shows it.
std::string originalBytes(std::size_t n, unsigned seed) {
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i)
        bytes.push_back(static_cast<char>((i * 131 + seed * 7 + (i >> 8)) & 0xFF));
    return bytes;
}

// Half a second of silence as a PCM WAV file (16-bit stereo at 22050 Hz).
std::string quietSong() {
    const std::string samples(44100, '\0');
    std::string wav;
    auto le = [&wav](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) wav.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
    };
    wav += "RIFF";
    le(36 + static_cast<std::uint32_t>(samples.size()), 4);
    wav += "WAVEfmt ";
    for (const auto& [value, size] : std::initializer_list<std::pair<std::uint32_t, int>>{
             {16, 4}, {1, 2}, {2, 2}, {22050, 4}, {22050 * 4, 4}, {4, 2}, {16, 2}})
        le(value, size);
    wav += "data";
    le(static_cast<std::uint32_t>(samples.size()), 4);
    return wav + samples;
}

class HubStartRoad : public e2e::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    }

    void TearDown() override {
        RoadTest::TearDown();
        // What is left of this test's children now the programs it started are ended came from
        // their starts; a second round takes what those left behind as they ended.
        for (int round = 0; round < 2; ++round)
            for (pid_t p : childrenOf(getpid())) e2e::endProcess(p);
    }

    // The running programs of that name the hub or its starts brought up, itself aside.
    std::vector<pid_t> startedPrograms(const std::string& name, pid_t hub) {
        std::vector<pid_t> found;
        std::vector<pid_t> all = childrenOf(getpid());
        for (pid_t p : e2e::descendantsOf(hub)) all.push_back(p);
        for (pid_t p : all)
            if (p != hub && programOf(p) == name && std::find(found.begin(), found.end(), p) == found.end())
                found.push_back(p);
        return found;
    }

    // Starts the hub in the folder (a Windows path) it was left in at its last exit.
    pid_t startHubIn(const std::string& folder) {
        writeFile(homeHost + "/krvxxp.ini", "Previous open directory =" + folder + "\r\n");
        return start("torvane");
    }

    // The main window, once the title picture has made way for it and it has come to rest.
    e2e::Window mainWindow(pid_t hub) {
        menuOwner = hub;
        const e2e::Window main = window(
            hub,
            [](const std::vector<e2e::Window>& shown) -> std::optional<e2e::Window> {
                for (const e2e::Window& w : shown)
                    if (w.title == "Torvane 2009" && w.width < kTitlePictureWidth) return w;
                return std::nullopt;
            },
            "hub's main window");
        // A click into a window the window manager has not yet activated is its to take first.
        if (!e2e::waitUntil([&] { return desktop.activeWindow() == main.id; }))
            ADD_FAILURE() << "the hub's main window never became the active window";
        return main;
    }

    // Waits until the label list shows `rows` entries in its first column: text in each row.
    bool listShows(const e2e::Window& w, int rows) {
        return e2e::waitUntil([&] {
            for (int row = 1; row <= rows; ++row) {
                const int top = w.y + px(kMainTop + 883 + 197 * row);
                const std::vector<std::uint32_t> shown =
                    desktop.pixels(w.x + px(480), top, px(2685), px(195));
                if (std::all_of(shown.begin(), shown.end(),
                                [&](std::uint32_t p) { return p == shown.front(); }))
                    return false;
            }
            return true;
        });
    }

    // Opens the menu of the bar's label that starts at `left` twips, walks it by keys once it
    // has come to rest (keys sent while it is still coming reach the window under it), waits for
    // the submenu each "Right" opens, and waits for the menus to close.
    void menu(const e2e::Window& w, int left, const std::vector<std::string>& keys) {
        const auto menus = [&] { return desktop.popupsOf(menuOwner).size(); };
        const auto atRest = [&] {
            return e2e::waitUntilSteady(
                [&] {
                    const std::vector<e2e::Window> shown = desktop.popupsOf(menuOwner);
                    return shown.empty() ? std::vector<std::uint32_t>()
                                         : desktop.pixels(shown.back().x, shown.back().y, shown.back().width,
                                                          shown.back().height);
                },
                std::chrono::milliseconds(300));
        };
        desktop.click(w, px(left + 200), px(195 + 120));
        ASSERT_TRUE(e2e::waitUntil([&] { return menus() == 1; })) << "the menu did not open";
        ASSERT_TRUE(atRest()) << "the menu did not come to rest";
        for (const std::string& key : keys) {
            const std::size_t open = menus();
            desktop.pressKey(key);
            if (key != "Right") continue;
            ASSERT_TRUE(e2e::waitUntil([&] { return menus() == open + 1; })) << "the submenu did not open";
            ASSERT_TRUE(atRest()) << "the submenu did not come to rest";
        }
        EXPECT_TRUE(e2e::waitUntil([&] { return menus() == 0; })) << "the menu stayed open";
    }
    void selectAll(const e2e::Window& w) { menu(w, 2520, {"Down", "Return"}); } // Edit

    pid_t menuOwner = -1; // the hub whose menus menu() walks
};

// File -> Decode hands each selected posting to the small decoder, which writes each file beside
// its posting under the name the posting gives, byte for byte.
TEST_F(HubStartRoad, DecodeWritesEachPostingsFileBesideIt) {
    const std::string photo = originalBytes(9000, 1), tables = originalBytes(5000, 2),
                      invoice = originalBytes(7000, 3);
    const std::string folder = driveC + "/my posts";
    writeFile(folder + "/holiday post.txt",
              "Subject: holiday (1/1)\r\n\r\n=ybegin line=128 size=" + std::to_string(photo.size()) +
                  " name=holiday photo.jpg\r\n" + sample::yencLines(photo, false) + "=yend size=" +
                  std::to_string(photo.size()) + " crc32=" + sample::hex8(sample::crc32Of(photo)) + "\r\n");
    writeFile(folder + "/tables file.uue",
              "begin 644 my tables.bin\r\n" + sample::uuLines(tables) + "end\r\n");
    writeFile(
        folder + "/invoice mail.eml",
        "From: sender@example.invalid\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=\"PART\"\r\n\r\n--PART\r\nContent-Type: text/plain\r\n\r\n"
        "The invoice.\r\n\r\n--PART\r\nContent-Type: application/pdf; name=\"an invoice.pdf\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment; filename=\"an invoice.pdf\"\r\n\r\n" +
            sample::base64Lines(invoice) + "--PART--\r\n");
    // A mail as Python's email package writes it: two attachments of one size, each one line of
    // Base64, named in their disposition lines only.
    const std::string small = originalBytes(44, 12), zip = originalBytes(44, 13);
    std::string files = "Content-Type: multipart/mixed; boundary=\"===============51670==\"\nMIME-Version: "
                        "1.0\nFrom: poster@example.com\nSubject: files\n\n";
    for (const auto& [name, bytes] : {std::pair{"a.bin", &small}, std::pair{"photo.zip", &zip}}) {
        std::string line = sample::base64Lines(*bytes);
        line.erase(line.find('\r'));
        files += "--===============51670==\nContent-Type: application/octet-stream\nMIME-Version: 1.0\n"
                 "Content-Transfer-Encoding: base64\nContent-Disposition: attachment; filename=\"" +
                 std::string(name) + "\"\n\n" + line + "\n\n";
    }
    writeFile(folder + "/files mail.eml", files + "--===============51670==--\n");
    const std::map<std::string, std::string> postings = {
        {"holiday post.txt", readFile(folder + "/holiday post.txt")},
        {"tables file.uue", readFile(folder + "/tables file.uue")},
        {"invoice mail.eml", readFile(folder + "/invoice mail.eml")},
        {"files mail.eml", readFile(folder + "/files mail.eml")}};

    const pid_t hub = startHubIn("C:\\my posts");
    const e2e::Window w = mainWindow(hub);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(listShows(w, 4)) << "the hub does not show the four postings";
    selectAll(w);
    menu(w, 2040, {"Up", "Up", "Up", "Up", "Right", "Return"}); // File -> Decode file -> the first
    const std::pair<const char*, const std::string*> outputs[] = {{"holiday photo.jpg", &photo},
                                                                  {"my tables.bin", &tables},
                                                                  {"an invoice.pdf", &invoice},
                                                                  {"a.bin", &small},
                                                                  {"photo.zip", &zip}};
    for (const auto& [name, bytes] : outputs) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(e2e::waitUntil([&] {
            return fs::exists(folder + "/" + name) && readFile(folder + "/" + name) == *bytes;
        })) << "not decoded beside its posting";
    }
    // Each file once, under its own name, and nothing else, once every decoder is done.
    EXPECT_TRUE(e2e::waitUntil([&] { return startedPrograms("zentreluue", hub).empty(); }))
        << "a decoder is still running";
    std::set<std::string> want, found;
    for (const auto& [name, bytes] : postings) want.insert(name);
    for (const auto& [name, bytes] : outputs) want.insert(name);
    for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path().filename().string());
    EXPECT_EQ(found, want);
    shot("four-postings-decoded");
    for (const auto& [name, bytes] : postings)
        EXPECT_EQ(readFile(folder + "/" + name), bytes) << name << " changed";
}

// File -> Decode of a mail whose attachment had a character replaced on its way: the small
// decoder keeps what it decoded and says in its own window that the file is damaged.
TEST_F(HubStartRoad, DecodeOfADamagedMailSaysSoInTheSmallDecodersWindow) {
    const std::string folder = driveC + "/my mail";
    std::string body = sample::base64Lines(originalBytes(20000, 4));
    body[176 * 78 + 30] = '*'; // line 177 of 264, each 76 characters and CR LF
    writeFile(folder + "/damaged mail.eml",
              "From: sender@example.invalid\r\nMIME-Version: 1.0\r\n"
              "Content-Type: multipart/mixed; boundary=\"PART\"\r\n\r\n--PART\r\n"
              "Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
              "Content-Disposition: attachment; filename=\"photo.bin\"\r\n\r\n" +
                  body + "--PART--\r\n");
    const std::string messages = scratch + "/messages.txt";
    writeFile(homeHost + "/krvxxp.ini", "Previous open directory =C:\\my mail\r\n");
    const pid_t hub = start("torvane", {}, {{"TORVANE_FORMS_MESSAGES", messages}});
    const e2e::Window w = mainWindow(hub);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(listShows(w, 1)) << "the hub does not show the mail";
    selectAll(w);
    menu(w, 2040, {"Up", "Up", "Up", "Up", "Right", "Return"}); // File -> Decode file -> the first
    std::vector<pid_t> decoders;
    ASSERT_TRUE(e2e::waitUntil([&] {
        decoders = startedPrograms("zentreluue", hub);
        return !decoders.empty() && !desktop.windowsOf(decoders[0]).empty() && fs::exists(messages) &&
               readFile(messages).find("so the decoded file is damaged. It is kept as: photo.bin") !=
                   std::string::npos;
    })) << "no damage message came";
    shot("damage-message");
    EXPECT_TRUE(answer(decoders[0], "", "Return"));
    EXPECT_TRUE(fs::exists(folder + "/photo.bin")) << "what was decoded is kept";
}

// File -> Decode of a BinHex posting whose last line was cut before a clean UUE file: the UUE
// file comes out whole and the small decoder's box says the BinHex file was not written.
TEST_F(HubStartRoad, DecodeOfABrokenBinHexTellsItAndGivesTheFileAfterIt) {
    const std::string fixture = std::string(FIXTURES) + "/codec/binhex-cut/";
    const std::string folder = driveC + "/cut post";
    fs::create_directories(folder);
    fs::copy_file(fixture + "binhex-cut-then-uue.txt", folder + "/cut then uue.txt");
    const std::string messages = scratch + "/messages.txt";
    writeFile(homeHost + "/krvxxp.ini", "Previous open directory =C:\\cut post\r\n");
    const pid_t hub = start("torvane", {}, {{"TORVANE_FORMS_MESSAGES", messages}});
    const e2e::Window w = mainWindow(hub);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(listShows(w, 1)) << "the hub does not show the posting";
    selectAll(w);
    menu(w, 2040, {"Up", "Up", "Up", "Up", "Right", "Return"}); // File -> Decode file -> the first
    EXPECT_TRUE(e2e::waitUntil([&] {
        return fs::exists(folder + "/next.bin") &&
               readFile(folder + "/next.bin") == readFile(fixture + "next.bin");
    })) << "the UUE file after the BinHex one was not decoded whole";
    std::vector<pid_t> decoders;
    ASSERT_TRUE(e2e::waitUntil([&] {
        decoders = startedPrograms("zentreluue", hub);
        return !decoders.empty() && fs::exists(messages) &&
               readFile(messages).find("The BinHex data is damaged") != std::string::npos;
    })) << "no message about the BinHex file";
    // Pictured once the window manager has taken the box in.
    EXPECT_TRUE(e2e::waitUntil([&] {
        for (const e2e::Window& shown : desktop.windowsOf(decoders[0]))
            if (desktop.isDialog(shown) && shown.width > 1 && desktop.wmState(shown) == e2e::WmState::Normal)
                return true;
        return false;
    })) << "no box shows the message";
    shot("broken-binhex-message");
    EXPECT_TRUE(answer(decoders[0], "", "Return"));
}

// File -> Decode of one file that holds a UUE file, a mail whose attachment has a line of text
// among its lines, and a yEnc file after them, with UUE parts saved in reverse order beside it:
// every file of the first comes out whole, and the parts are named as out of order.
TEST_F(HubStartRoad, DecodeOfMixedFormsGivesEveryFileAndNamesPartsOutOfOrder) {
    const std::string folder = driveC + "/mixed posts";
    const std::string tables = originalBytes(5000, 8), letter = originalBytes(12000, 9),
                      photo = originalBytes(9000, 10), parted = originalBytes(20000, 11);
    std::string mailBody = sample::base64Lines(letter);
    mailBody.insert(100 * 78, "Thanks!\r\n"); // after line 100 of the body
    writeFile(folder + "/three in one.txt",
              "begin 644 my tables.bin\r\n" + sample::uuLines(tables) + "end\r\n\r\n" +
                  "From: sender@example.invalid\r\nMIME-Version: 1.0\r\n"
                  "Content-Type: application/octet-stream; name=\"a letter.bin\"\r\n"
                  "Content-Transfer-Encoding: base64\r\n\r\n" +
                  mailBody + "\r\n=ybegin line=128 size=" + std::to_string(photo.size()) +
                  " name=holiday photo.jpg\r\n" + sample::yencLines(photo, false) + "=yend size=" +
                  std::to_string(photo.size()) + " crc32=" + sample::hex8(sample::crc32Of(photo)) + "\r\n");
    const std::string lines = sample::uuLines(parted);
    const std::size_t third = lines.size() / 3 / 63 * 63; // whole lines of 61 characters and CR LF
    const auto part = [&](int n) {
        return "Subject: parted.bin (" + std::to_string(n) + "/3)\r\n\r\n" +
               (n == 1 ? std::string("begin 644 parted.bin\r\n") : std::string()) +
               lines.substr(std::size_t(n - 1) * third, n == 3 ? std::string::npos : third) +
               (n == 3 ? "end\r\n" : "\r\n");
    };
    writeFile(folder + "/parts reversed.txt", part(3) + part(2) + part(1));
    const std::string messages = scratch + "/messages.txt";
    writeFile(homeHost + "/krvxxp.ini", "Previous open directory =C:\\mixed posts\r\n");
    const pid_t hub = start("torvane", {}, {{"TORVANE_FORMS_MESSAGES", messages}});
    const e2e::Window w = mainWindow(hub);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(listShows(w, 2)) << "the hub does not show the postings";
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.activeWindow() == w.id; }))
        << "the hub never got the keyboard";
    selectAll(w);
    menu(w, 2040, {"Up", "Up", "Up", "Up", "Right", "Return"}); // File -> Decode file -> the first
    const std::pair<const char*, const std::string*> outputs[] = {
        {"my tables.bin", &tables}, {"a letter.bin", &letter}, {"holiday photo.jpg", &photo}};
    for (const auto& [name, bytes] : outputs) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(e2e::waitUntil([&] {
            return fs::exists(folder + "/" + name) && readFile(folder + "/" + name) == *bytes;
        })) << "not decoded whole beside its posting";
    }
    std::vector<pid_t> decoders;
    ASSERT_TRUE(e2e::waitUntil([&] {
        decoders = startedPrograms("zentreluue", hub);
        return fs::exists(messages) && readFile(messages).find("out of order") != std::string::npos;
    })) << "the parts were not named as out of order: "
        << (fs::exists(messages) ? readFile(messages) : std::string("nothing"));
    const std::string said = readFile(messages);
    EXPECT_EQ(said.find("breaks off"), std::string::npos) << said;
    EXPECT_EQ(said.find("a letter.bin"), std::string::npos) << said;
    // The box, pictured once the window manager has taken it in and the keyboard rests with it.
    std::optional<e2e::Window> box;
    EXPECT_TRUE(e2e::waitUntil([&] {
        for (const pid_t decoder : startedPrograms("zentreluue", hub))
            for (const e2e::Window& shown : desktop.windowsOf(decoder))
                if (desktop.isDialog(shown) && shown.width > 1 &&
                    desktop.wmState(shown) == e2e::WmState::Normal)
                    box = shown;
        return box.has_value();
    })) << "no box shows the message";
    if (box) {
        desktop.activate(*box);
        (void)e2e::waitUntilSteady([&] { return desktop.activeWindow(); }, std::chrono::milliseconds(500));
    }
    shot("parts-out-of-order");
    for (const pid_t decoder : decoders) (void)answer(decoder, "", "Return");
}

// File -> Decode of three postings that each lose part of a file on the way: a mail saved from
// its preamble on and cut short, a UUE line hit by noise, a yEnc header whose size the data does
// not fill. Each small decoder names its file in its own window.
TEST_F(HubStartRoad, DecodeOfDamagedPostingsNamesEachFile) {
    const std::string folder = driveC + "/damaged";
    std::string cut = sample::base64Lines(originalBytes(30000, 5));
    cut.resize(cut.size() / 2 / 78 * 78); // at a line end
    writeFile(folder + "/cut mail.eml", "\r\n--PART\r\nContent-Type: application/octet-stream\r\n"
                                        "Content-Transfer-Encoding: base64\r\n"
                                        "Content-Disposition: attachment; filename=\"cut.bin\"\r\n\r\n" +
                                            cut);
    std::string uue = sample::uuLines(originalBytes(20000, 6));
    uue.replace(100 * 63 + 20, 4, "~~~~"); // line 101 of 446, each 61 characters and CR LF
    writeFile(folder + "/noisy.uue", "begin 644 noisy.bin\r\n" + uue + "end\r\n");
    const std::string thousand = originalBytes(1000, 7);
    writeFile(folder + "/short.txt",
              "=ybegin line=128 size=2000 name=short.bin\r\n" + sample::yencLines(thousand, false) +
                  "=yend size=1000 crc32=" + sample::hex8(sample::crc32Of(thousand)) + "\r\n");
    const std::string messages = scratch + "/messages.txt";
    writeFile(homeHost + "/krvxxp.ini", "Previous open directory =C:\\damaged\r\n");
    const pid_t hub = start("torvane", {}, {{"TORVANE_FORMS_MESSAGES", messages}});
    const e2e::Window w = mainWindow(hub);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(listShows(w, 3)) << "the hub does not show the postings";
    // The menus are used once the window has the keyboard, and File -> Decode once all three
    // rows show selected: the blank end of each name turns to the selection's colour.
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.activeWindow() == w.id; }))
        << "the hub never got the keyboard";
    const auto nameEnd = [&](int row) {
        return desktop.pixel(w.x + px(480 + 2600), w.y + px(kMainTop + 883 + 197 * row + 98));
    };
    const std::uint32_t unselected[] = {nameEnd(1), nameEnd(2), nameEnd(3)};
    selectAll(w);
    ASSERT_TRUE(e2e::waitUntil([&] {
        for (int row = 1; row <= 3; ++row)
            if (nameEnd(row) == unselected[row - 1]) return false;
        return true;
    })) << "the postings do not show selected";
    menu(w, 2040, {"Up", "Up", "Up", "Up", "Right", "Return"}); // File -> Decode file -> the first
    const char* const said[] = {
        "breaks off before its end, so the decoded file is incomplete. What could be "
        "decoded is kept as: cut.bin",
        "does not add up, so the decoded file is damaged. It is kept as: noisy.bin",
        "does not match the size or checksum that its posting gives, so it is damaged. "
        "It is kept as: short.bin"};
    EXPECT_TRUE(e2e::waitUntil([&] {
        const std::string text = fs::exists(messages) ? readFile(messages) : std::string();
        return std::all_of(std::begin(said), std::end(said),
                           [&](const char* words) { return text.find(words) != std::string::npos; });
    })) << "not every file was named: "
        << (fs::exists(messages) ? readFile(messages) : std::string("nothing"));
    // The three boxes, once the window manager has taken in each (a box that comes later takes
    // the keyboard from the one being answered).
    std::vector<std::pair<pid_t, e2e::Window>> boxes;
    ASSERT_TRUE(e2e::waitUntil([&] {
        boxes.clear();
        for (const pid_t decoder : startedPrograms("zentreluue", hub))
            for (const e2e::Window& shown : desktop.windowsOf(decoder))
                if (desktop.isDialog(shown) && shown.width > 1 &&
                    desktop.wmState(shown) == e2e::WmState::Normal)
                    boxes.emplace_back(decoder, shown);
        return boxes.size() == 3;
    })) << boxes.size()
        << " of the 3 boxes are shown";
    // They stand one over another. A program may still bring its own box to the front after
    // another was asked for, so the box answered is the one the keyboard rests with: pictured,
    // then answered by Return, until none is left.
    for (int answered = 1; !boxes.empty(); ++answered) {
        desktop.activate(boxes.front().second);
        unsigned long holder = 0;
        const auto holding = [&] {
            return std::find_if(boxes.begin(), boxes.end(),
                                [&](const auto& box) { return box.second.id == holder; });
        };
        ASSERT_TRUE(e2e::waitUntilSteady([&] { return holder = desktop.activeWindow(); },
                                         std::chrono::milliseconds(500)) &&
                    holding() != boxes.end())
            << "the keyboard does not rest with a box but with " << holder;
        shot("message-" + std::to_string(answered));
        desktop.pressKey("Return");
        const auto [owner, box] = *holding();
        EXPECT_TRUE(e2e::waitUntil([&, owner = owner, id = box.id] {
            const std::vector<e2e::Window> shown = desktop.windowsOf(owner);
            return std::none_of(shown.begin(), shown.end(),
                                [&](const e2e::Window& other) { return other.id == id; });
        })) << "box "
            << answered << " stayed after Return";
        boxes.erase(holding());
    }
    for (const char* name : {"cut.bin", "noisy.bin", "short.bin"})
        EXPECT_TRUE(fs::exists(folder + "/" + name)) << name << ": what was decoded is kept";
}

// The play-music picture plays the selected songs: the media player starts once, from home, with
// the temporary playlist as its one argument, and the playlist holds the songs. A folder named
// like the player in the shown folder is not taken for it, and no second hub starts.
TEST_F(HubStartRoad, PlayMusicPictureStartsThePlayerOnceWithThePlaylist) {
    const std::string folder = driveC + "/my music";
    fs::create_directories(folder + "/melvox");
    fs::create_directories(folder + "/torvane");
    writeFile(folder + "/melvox.exe/readme.txt", "a folder named like the player\r\n");
    for (const char* name : {"first song.wav", "second song.wav"})
        writeFile(folder + "/" + name, quietSong());

    const pid_t hub = startHubIn("C:\\my music");
    const e2e::Window w = mainWindow(hub);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(listShows(w, 5)) << "the hub does not show the folder";
    selectAll(w);
    desktop.click(w, px(8610 + 127), px(kMainTop + 120 + 127)); // the play-music picture
    // Its process entries are read at first sight, before it may end.
    std::vector<pid_t> players;
    std::vector<std::string> arguments;
    fs::path playerFolder;
    ASSERT_TRUE(e2e::waitUntil([&] {
        players = startedPrograms("melvox", hub);
        if (players.empty()) return false;
        std::error_code ec;
        playerFolder = fs::read_symlink("/proc/" + std::to_string(players[0]) + "/cwd", ec);
        arguments = argumentsOf(players[0]);
        // A program seen in the midst of starting has its name before its arguments: read again.
        return !arguments.empty();
    })) << "no player started";
    EXPECT_EQ(playerFolder, fs::path(homeHost));
    EXPECT_EQ(arguments,
              std::vector<std::string>{"C:\\Program Files\\Torvane 2009\\system\\Temporary playlist.plt"});
    EXPECT_TRUE(e2e::waitUntil([&] { return !desktop.windowsOf(players[0]).empty(); }))
        << "the player shows no window";
    EXPECT_EQ(startedPrograms("melvox", hub).size(), 1u) << "the player started more than once";
    EXPECT_TRUE(startedPrograms("torvane", hub).empty()) << "a second hub started";
    const std::string playlist = readFile(homeHost + "/Temporary playlist.plt");
    EXPECT_NE(playlist.find("C:\\my music\\first song.wav"), std::string::npos) << playlist;
    EXPECT_NE(playlist.find("C:\\my music\\second song.wav"), std::string::npos) << playlist;
}

// A packed document holding two entries, its document first, opens that document (through the
// desktop's opener here) and tells how to keep changes.
TEST_F(HubStartRoad, PackedDocumentWithTwoEntriesOpensItsDocument) {
    const std::string record = scratch + "/opened.txt";
    DesktopOpenerStandIn opener(scratch + "/bin", record);
    const std::string folder = driveC + "/my documents";
    writeFile(scratch + "/doc/Dear reader.txt", "Dear reader,\r\nthe first entry.\r\n");
    writeFile(scratch + "/doc/more.txt", "another entry\r\n");
    fs::create_directories(folder);
    const std::string zip =
        "cd '" + scratch + "/doc' && zip -q '" + folder + "/Dear reader.txx' 'Dear reader.txt' more.txt";
    ASSERT_EQ(std::system(zip.c_str()), 0) << zip;

    const pid_t hub = startHubIn("C:\\my documents");
    const e2e::Window w = mainWindow(hub);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(listShows(w, 1)) << "the hub does not show the packed document";
    selectAll(w);
    menu(w, 2040, {"Down", "Return"}); // File -> Open
    EXPECT_TRUE(e2e::waitUntil([&] { return !readFile(record).empty(); })) << "nothing was opened";
    const std::vector<std::string> opened = awaitRecord(record, 1);
    ASSERT_EQ(opened.size(), 1u);
    // The opener got the document's path; it is there, whole, while the hub's note is up.
    const std::string path = opened[0].substr(opened[0].rfind('|') + 1);
    EXPECT_EQ(fs::path(path).filename(), "Dear reader.txt") << opened[0];
    EXPECT_EQ(readFile(path), "Dear reader,\r\nthe first entry.\r\n");
    EXPECT_TRUE(answer(hub, "", "Return")) << "no note after the document opened";
}

// A toolbar item whose target is an executable script (its path has blanks and a folder named
// like the media player) starts the script itself: it leaves its marker, and no suite program
// starts in its place.
TEST_F(HubStartRoad, ToolbarItemStartsAnExecutableScript) {
    const std::string tools = driveC + "/my tools/melvox";
    const std::string marker = scratch + "/marker.txt";
    writeFile(tools + "/write marker.sh",
              "#!/bin/sh\nprintf '%s\\n' \"started\" \"$@\" > '" + marker + "'\n");
    fs::permissions(tools + "/write marker.sh",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x80, 0x20));
    const std::string item = homeHost + "/toolbar1/Write a marker.hpp";
    fs::create_directories(homeHost + "/toolbar1");
    ASSERT_TRUE(picture.save(QString::fromStdString(item), "BMP"));
    {
        std::ofstream out(item, std::ios::binary | std::ios::app);
        out << hub::toolbarItemRecord("C:\\my tools\\melvox\\write marker.sh", "Write a marker") << "\r\n";
    }

    const pid_t hub = startHubIn("C:\\my tools"); // which holds the folder "melvox"
    const e2e::Window w = mainWindow(hub);
    ASSERT_FALSE(HasFailure());
    // The first item of the first toolbar row, once it shows.
    const int x = px(1260 + 30 + 600 + 150), y = px(kMainTop - 90 + 120 + 45 + 150);
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.pixel(w.x + x, w.y + y) == 0x208020; }))
        << "the toolbar item is not shown";
    desktop.click(w, x, y);
    ASSERT_TRUE(e2e::waitUntil([&] { return fs::exists(marker) && readFile(marker) == "started\n"; }))
        << "the script did not run";
    EXPECT_TRUE(startedPrograms("melvox", hub).empty()) << "the media player started";
    EXPECT_TRUE(startedPrograms("torvane", hub).empty()) << "a second hub started";
}

} // namespace
