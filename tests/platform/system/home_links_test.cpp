/*
 * Checks that installHomeLinks fills the suite's home folder with symlinks to the programs and
 * help page of a given build folder. Two builds are installed in turn, the first deleted in
 * between, to show that links move to the new build, dead ones vanish and ordinary files stay.
 */
#include "platform/system/drives.h"
#include "platform/system/home_links.h"
#include "platform/system/suite_programs.h"
#include "tests/support/suite_test.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class HomeLinksTest : public suite_test::SuiteTest {
protected:
    void makeProgram(const std::string& folder, const std::string& name) {
        writeFile(folder + "/" + name, "#!/bin/sh\n");
        // Gives the file execute permission, as a built program would have.
        fs::permissions(folder + "/" + name, fs::perms::owner_all);
    }
};

TEST_F(HomeLinksTest, LinksFollowTheBuild) {
    std::string first = scratch + "/build1/bin", second = scratch + "/build2/bin";
    makeProgram(first, "torvane");
    makeProgram(first, "hexaro");
    makeProgram(second, "torvane");
    writeFile(first + "/quelhelp.html", "<html></html>");
    std::string home = sys::toHostPath(sys::suiteHomeDir());
    // Neither build has this program, so the clean-up must tell a real file from a stale link.
    writeFile(home + "/melvox.exe", "a real file");

    sys::HomeLinksResult result = sys::installHomeLinks(first);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.linked, (std::vector<std::string>{"torvane", "hexaro"}));
    EXPECT_EQ(fs::read_symlink(home + "/torvane.exe"), fs::path(first + "/torvane"));
    EXPECT_EQ(fs::read_symlink(home + "/hexaro"), fs::path(first + "/hexaro"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(home + "/quellion.exe")));
    EXPECT_EQ(fs::read_symlink(home + "/quelhelp.html"), fs::path(first + "/quelhelp.html"));

    // A later build elsewhere takes over; links to programs it lacks go once their target is gone.
    fs::remove_all(scratch + "/build1");
    result = sys::installHomeLinks(second);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(fs::read_symlink(home + "/torvane"), fs::path(second + "/torvane"));
    // Checks the link itself, since a dangling one would also look absent to a plain exists.
    EXPECT_FALSE(fs::exists(fs::symlink_status(home + "/hexaro.exe")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(home + "/quelhelp.html")));
    EXPECT_EQ(readFile(home + "/melvox.exe"), "a real file");
}

} // namespace
