#include "platform/system/instance_slot.h"
#include "tests/support/suite_test.h"

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class InstanceSlotTest : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        folder = scratch + "/slots";
        fs::create_directories(folder);
        ::chmod(folder.c_str(), 0700);
    }
    sys::InstanceSlot claim(const std::string& key = "sonarik-:5") {
        return sys::InstanceSlot::claim(folder, key);
    }
    std::string folder;
};

// Each copy takes the lowest slot free: one that ended gives its slot to the next, a slot of
// another program or display is another's, and past the last slot copies share slot 0.
TEST_F(InstanceSlotTest, EachCopyTakesTheLowestFreeSlot) {
    sys::InstanceSlot first = claim();
    sys::InstanceSlot second = claim();
    EXPECT_EQ(first.number(), 0);
    EXPECT_EQ(second.number(), 1);
    EXPECT_EQ(claim("melvox-:5").number(), 0);
    EXPECT_EQ(claim("sonarik-:6").number(), 0);
    first = sys::InstanceSlot();
    sys::InstanceSlot third = claim();
    EXPECT_EQ(third.number(), 0);
    EXPECT_EQ(claim().number(), 2);

    std::vector<sys::InstanceSlot> held;
    for (int n = 0; n < sys::InstanceSlot::kSlots; ++n) held.push_back(claim("many-:1"));
    EXPECT_EQ(held.back().number(), sys::InstanceSlot::kSlots - 1);
    EXPECT_EQ(claim("many-:1").number(), 0);
}

// A copy that is killed lets go of its slot with its life, and one that holds a slot keeps no
// other copy waiting: the next slot is taken at once.
TEST_F(InstanceSlotTest, AKilledCopysSlotIsFreeAgainAndNoneIsWaitedFor) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const sys::InstanceSlot mine = claim();
        const char said = static_cast<char>('0' + mine.number());
        (void)!::write(ready[1], &said, 1);
        ::pause();
        ::_exit(0);
    }
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    EXPECT_EQ(said, '0');
    EXPECT_EQ(claim().number(), 1) << "the slot another process holds is passed over";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(claim().number(), 0);
}

// Lock files go only into a folder of the user's alone, and a link in a slot's place is not
// followed.
TEST_F(InstanceSlotTest, AFolderOthersCanWriteOrALinkTakesNoLock) {
    sys::InstanceSlot first = claim();
    ::chmod(folder.c_str(), 0777);
    EXPECT_EQ(claim().number(), 0);
    ::chmod(folder.c_str(), 0700);
    writeFile(scratch + "/elsewhere", "");
    fs::create_symlink(scratch + "/elsewhere", folder + "/linked.slot0.lock");
    const sys::InstanceSlot linked = claim("linked");
    EXPECT_EQ(linked.number(), 1);
    EXPECT_EQ(fs::file_size(scratch + "/elsewhere"), 0u);
    EXPECT_EQ(sys::InstanceSlot::claim(scratch + "/no such folder", "x").number(), 0);
}

} // namespace
