// No route that extracts, replaces, repacks or cleans up deletes or changes a file that was there
// before it, unless the user chose exactly that: every route through the program (a "/un" start
// with Repack and exit, Remove, Save changes, the move panel, exit leaving the files, the book
// reader's close, the launcher's extraction into its own folder) against the user's files of the
// entries' names (plain, read-only, a link) and both answers to the replace question.
#include "decoder/reader/book_reader_window.h"
#include "tests/decoder/archive_window/archive_window_fixture.h"

#include "platform/forms/testing/input.h"

#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace archive_window_test;

namespace {

enum class Kind { Plain, ReadOnly, Link };
const char* kindName(Kind k) {
    return k == Kind::Plain ? "plain" : k == Kind::ReadOnly ? "read-only" : "link";
}

// What a user sees of a file: whether it is there, a link and where to, its mode and its bytes.
struct Look {
    bool there = false;
    std::string linkTo;
    mode_t mode = 0;
    std::string bytes;
    bool operator==(const Look&) const = default;
};

Look lookAt(const std::string& host) {
    Look look;
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0) return look;
    look.there = true;
    look.mode = st.st_mode;
    if (S_ISLNK(st.st_mode)) {
        char to[4096];
        const ssize_t n = ::readlink(host.c_str(), to, sizeof to);
        look.linkTo.assign(to, n > 0 ? std::size_t(n) : 0);
    }
    std::ifstream in(host, std::ios::binary);
    look.bytes.assign(std::istreambuf_iterator<char>(in), {});
    return look;
}

// The names in a folder that no one put there: what a clean-up or a set-aside left behind.
std::vector<std::string> hiddenLeftovers(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().front() == '.') names.push_back(e.path().filename().string());
    return names;
}

enum class After { Original, ArchiveCopy }; // what the user finds at their file's name

struct Route {
    const char* name;
    bool book = false;         // the archive is an HTX book read in the reader
    bool fromLauncher = false; // opened from the launcher: extracted into the program's own folder
    // Runs the route once the archive window (or the reader) is up.
    std::function<void(class KeptFiles&, bool yes)> run;
    After afterYes = After::Original; // after "Replace? Yes"
};

class KeptFiles : public ArchiveWindowTest {
public:
    ArchiveWindow& w() { return window(); }
    void press(int row) {
        forms::testing::mouseDown(w().List7, 100, 100);
        w().List7.ListIndex(row);
        forms::testing::settle();
    }
    int rowOf(const std::string& name) {
        for (int i = 0; i < w().List7.ListCount(); ++i)
            if (shownName(w(), i) == name) return i;
        ADD_FAILURE() << name << " is not listed";
        return -1;
    }
    using ArchiveWindowTest::dialogs;
    using ArchiveWindowTest::driveC;
    using ArchiveWindowTest::endCalls;
    using ArchiveWindowTest::program;
};

std::vector<Route> routes() {
    return {
        {"Repack and exit", false, false, [](KeptFiles& t, bool) { t.w().menu("rpnex").Click(); }},
        {"Remove, then Repack and exit", false, false,
         [](KeptFiles& t, bool) {
             t.press(t.rowOf("test.jpg"));
             t.dialogs.expectMessage("Are you sure you wish to remove test.jpg", forms::vbYes);
             t.w().menu("remzip").Click();
             t.w().menu("rpnex").Click();
         }},
        {"Save changes, then Repack and exit", false, false,
         [](KeptFiles& t, bool yes) {
             t.press(t.rowOf("mandel.jpg"));
             if (!yes) t.dialogs.expectMessage("mandel.jpg was not saved into the ZIP file");
             t.w().menu("savzipch").Click();
             t.w().menu("rpnex").Click();
         }},
        {"the move panel", false, false,
         [](KeptFiles& t, bool) {
             fs::create_directories(t.driveC + "/moved");
             ASSERT_TRUE(t.w().Dir1.Path("C:\\moved"));
             forms::testing::click(t.w().Command2);
         }},
        {"exit leaving the files", false, false,
         [](KeptFiles& t, bool) {
             t.dialogs.expectMessage("exit leaving these files", forms::vbYes);
             t.w().menu("exnrp").Click();
         },
         After::ArchiveCopy},
        {"the book reader's close", true, false,
         [](KeptFiles&, bool) {
             ASSERT_TRUE(decoder::bookReaderWindow.isLoaded());
             decoder::bookReaderWindow->wxd_Click();
             forms::testing::settle();
         }},
        {"from the launcher, Repack and exit", false, true,
         [](KeptFiles& t, bool) { t.w().menu("rpnex").Click(); }},
    };
}

TEST_F(KeptFiles, NoRouteLosesOrChangesAFileTheUserHad) {
    const std::vector<std::string> names = {"test.jpg", "mandel.jpg", "pic3.jpg"};
    for (const Route& route : routes())
        for (const Kind kind : {Kind::Plain, Kind::ReadOnly, Kind::Link})
            for (const bool yes : {true, false}) {
                SCOPED_TRACE(std::string(route.name) + ", " + kindName(kind) + (yes ? ", Yes" : ", No"));
                fs::remove_all(driveC + "/in");
                fs::remove_all(driveC + "/elsewhere");
                fs::remove_all(driveC + "/moved");
                fs::create_directories(driveC + "/in");
                fs::create_directories(driveC + "/elsewhere");
                const std::string folder = route.fromLauncher ? home + "/temp" : driveC + "/in";
                for (const auto& e : fs::directory_iterator(home + "/temp")) fs::remove_all(e.path());

                // The user's files of the entries' names.
                std::map<std::string, Look> before;
                for (const std::string& name : names) {
                    const std::string host = folder + "/" + name;
                    if (kind == Kind::Link) {
                        writeFile(driveC + "/elsewhere/" + name, "the user's real " + name);
                        fs::create_symlink(driveC + "/elsewhere/" + name, host);
                    } else {
                        writeFile(host, "the user's own " + name);
                        if (kind == Kind::ReadOnly) fs::permissions(host, fs::perms(0444));
                    }
                    before[name] = lookAt(host);
                }
                const std::string archive = route.book ? "book.htx" : "pics.zip";
                std::vector<archive_test::Entry> entries = {{"test.jpg", "the archive's test"},
                                                            {"mandel.jpg", "the archive's mandel"},
                                                            {"pic3.jpg", "the archive's pic3"},
                                                            {"sub/new.txt", "only in the archive"}};
                if (route.book) entries.push_back({"0001.htm", "<p>A page <img src=test.jpg></p>"});
                archive_test::writeArchive(driveC + "/in/" + archive, entries);
                const std::string archiveBytes = readFile(driveC + "/in/" + archive);

                program.session.archiveWindowMode.reset();
                dialogs.expectMessage("Replace them with the files from the ZIP file?",
                                      yes ? forms::vbYes : forms::vbNo);
                if (route.fromLauncher) {
                    // A bare start extracts into the program's own work folder.
                    decoder::LauncherWindow& launcher = start("");
                    launcher.Text1.Text(kHome + "\\temp");
                    program.session.currentDir = "C:\\in";
                    program.session.currentName = archive;
                    launcher.apt[1].Caption("Decode/open " + archive);
                    launcher.opt_Click(1);
                } else {
                    start("/un C:\\in\\" + archive);
                }
                if (!route.book) {
                    ASSERT_TRUE(decoder::archiveWindow.isLoaded());
                    // While the archive's copies stand, a "Yes" shows them.
                    EXPECT_EQ(readFile(folder + "/mandel.jpg"),
                              yes ? "the archive's mandel" : before["mandel.jpg"].bytes);
                }
                route.run(*this, yes);
                forms::testing::settle();
                program.zip.extractedFiles.settle(); // the program's end

                for (const std::string& name : names) {
                    SCOPED_TRACE(name);
                    const Look now = lookAt(folder + "/" + name);
                    if (yes && route.afterYes == After::ArchiveCopy) {
                        EXPECT_EQ(now.bytes, "the archive's " + name.substr(0, name.size() - 4));
                    } else {
                        EXPECT_EQ(now, before[name]);
                    }
                    if (kind == Kind::Link) {
                        EXPECT_EQ(readFile(driveC + "/elsewhere/" + name), "the user's real " + name);
                    }
                }
                EXPECT_EQ(hiddenLeftovers(folder), std::vector<std::string>{});
                if (route.afterYes == After::Original) {
                    EXPECT_FALSE(fs::exists(folder + "/sub/new.txt")) << "this run's file goes";
                    EXPECT_FALSE(fs::exists(folder + "/sub")) << "and the folder it made";
                }
                if (std::string(route.name).find("Remove") == std::string::npos &&
                    std::string(route.name).find("Save") == std::string::npos) {
                    EXPECT_EQ(readFile(driveC + "/in/" + archive), archiveBytes)
                        << "the archive is untouched";
                }

                for (const char* form : {"archive", "reader"}) {
                    if (std::string(form) == "archive" && decoder::archiveWindow.isLoaded())
                        forms::Unload(*decoder::archiveWindow);
                    if (std::string(form) == "reader" && decoder::bookReaderWindow.isLoaded())
                        forms::Unload(*decoder::bookReaderWindow);
                }
                if (decoder::launcherWindow.isLoaded()) forms::Unload(*decoder::launcherWindow);
                for (const std::string& name : names)
                    if (fs::exists(folder + "/" + name))
                        fs::permissions(folder + "/" + name, fs::perms(0644));
            }
}

} // namespace
