// A newcomer's first starts from a shell, through the real windows under a window manager: a file
// named by its host path ("/home/you/photo.uue"), a file that is not there, a folder where a song
// is asked for, and HOME unset. Each is answered truly in a box over the program's window: the
// drive path to give, or why nothing plays; none starts as if it had been given nothing.
#include "tests/e2e/harness/road_test.h"

#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

class FirstStepsRoad : public e2e::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        fs::create_directories(driveC + "/in");
        writeFile(driveC + "/in/photo.uue", "begin 644 photo.jpg\n`\nend\n");
        writeFile(driveC + "/in/my photos/photo.uue", "begin 644 photo.jpg\n`\nend\n");
        writeFile(driveC + "/in/mix.mp3", "not a song");
        messages = scratch + "/messages.txt";
    }
    // Waits for a box whose text holds `part`; the text of the boxes so far when none came.
    std::optional<std::string> boxSaying(const std::string& part) {
        std::string text;
        const bool came = e2e::waitUntil([&] {
            text = fs::exists(messages) ? readFile(messages) : "";
            return text.find(part) != std::string::npos;
        });
        if (came) return text;
        ADD_FAILURE() << "no box said \"" << part << "\"; the boxes said: " << text;
        return std::nullopt;
    }
    std::string messages;
};

TEST_F(FirstStepsRoad, EveryFirstStepIsAnsweredTrulyInABox) {
    const std::string photo = driveC + "/in/photo.uue", mix = driveC + "/in/mix.mp3";
    const struct {
        const char* program;
        std::string argument, says;
    } cases[] = {
        {"quellion", photo,
         photo + " is a path of the host system; this program takes drive paths, on which Z: is "
                 "the host's root. Give it as C:\\in\\photo.uue"},
        {"quellion", "/etc/hostname", "Give it as Z:\\etc\\hostname"},
        // The drive path to give stays whole on its line: its blanks do not break.
        {"quellion", driveC + "/in/my photos/photo.uue", "Give it as C:\\in\\my\u00A0photos\\photo.uue"},
        {"quellion", "C:\\in\\gone.uue", "C:\\in\\gone.uue cannot be found"},
        {"quellion", "C:\\in", "C:\\in is a folder: name a file in it to decode or open."},
        {"zentreluue", "*C:\\in", "This is not a file that can be worked on (it is a folder"},
        {"zentreluue", "*" + photo, "Give it as C:\\in\\photo.uue"},
        {"melvox", mix, "Give it as C:\\in\\mix.mp3"},
        {"melvox", "C:\\in\\gone.mp3", "C:\\in\\gone.mp3 cannot be found, so it cannot be played."},
        {"melvox", "C:\\in", "C:\\in is a folder: name a song, a film or a playlist in it to play."},
    };
    bool pictured = false; // the box with blanks in its path is pictured
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.argument);
        fs::remove(messages);
        const pid_t pid = start(c.program, {c.argument}, {{"TORVANE_FORMS_MESSAGES", messages}});
        const std::optional<std::string> said = boxSaying(c.says);
        if (said && !pictured && c.argument.find(' ') != std::string::npos) {
            // The box as the user sees it, over its program's window.
            const bool shown = e2e::waitUntil([&] {
                for (const e2e::Window& w : desktop.windowsOf(pid))
                    if (desktop.isDialog(w) && w.width > 1) return true;
                return false;
            });
            ASSERT_TRUE(shown) << shot("no box on screen");
            shot("host-path-answer");
            pictured = true;
        }
        EXPECT_TRUE(answer(pid, "", "Return")) << shot("the box is not on the screen");
        ::kill(pid, SIGTERM);
        (void)waitExit(pid);
    }
}

// Started without HOME (a service, env -i), the decoder program finds its drive and opens the file.
TEST_F(FirstStepsRoad, WithoutHomeTheProgramStartsOnTheFileNamed) {
    const pid_t pid = start("quellion", {"C:\\in\\photo.uue"},
                            {{"HOME", std::nullopt}, {"TORVANE_FORMS_MESSAGES", messages}});
    window(pid, "Quellion");
    EXPECT_FALSE(HasFailure()) << shot("no launcher");
    EXPECT_FALSE(fs::exists(messages)) << readFile(messages);
}

} // namespace
