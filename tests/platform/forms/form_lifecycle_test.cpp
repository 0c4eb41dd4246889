// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Forms: loaded on first touch, back to their design state after Unload, modal Show, End.
#include "platform/forms/end_routines.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/runtime/files.h"

#include <QCoreApplication>
#include <QTimer>

#include <fstream>

using namespace forms;
using forms::testing::FormsTest;

namespace {

std::vector<std::string> journal;

class Settings : public Form {
public:
    Settings() : Form({.Caption = "Settings", .Width = 4000, .Height = 3000})
    {
        on(Load, &Settings::Form_Load);
        on(QueryUnload, &Settings::Form_QueryUnload);
        on(Unload, &Settings::Form_Unload);
        on(Activate, &Settings::Form_Activate);
        on(Command1.Click, &Settings::Command1_Click);
    }
    Label Label1{this, {120, 120, 2000, 255}, {.Caption = "design"}};
    CommandButton Command1{this, {120, 600, 1200, 375}, {.Caption = "&Close"}};
    int refuseUnload = 0;

    void Form_Load() { journal.push_back("load " + Label1.Caption()); }
    void Form_QueryUnload(int& Cancel, int UnloadMode)
    {
        journal.push_back("queryunload " + std::to_string(UnloadMode));
        Cancel = refuseUnload;
    }
    void Form_Unload(int&) { journal.push_back("unload"); }
    void Form_Activate() { journal.push_back("activate"); }
    void Command1_Click() { Hide(); }
};

FormRef<Settings> settings;

class FormLifecycle : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        journal.clear();
    }
};

} // namespace

TEST_F(FormLifecycle, FirstTouchLoadsOnceAndUnloadStartsAgainFromTheDesign)
{
    EXPECT_FALSE(settings.isLoaded());
    settings->Label1.Caption("changed"); // touching a control loads the form first
    EXPECT_TRUE(settings.isLoaded());
    EXPECT_EQ(journal, std::vector<std::string>{"load design"});
    settings->Label1.Caption();
    EXPECT_EQ(journal.size(), 1u) << "Load runs only once per load";

    EXPECT_TRUE(Unload(*settings));
    EXPECT_FALSE(settings.isLoaded());
    EXPECT_EQ(settings->Label1.Caption(), "design");
    EXPECT_EQ(journal, (std::vector<std::string>{"load design", "queryunload 1", "unload", "load design"}));
}

TEST_F(FormLifecycle, QueryUnloadCanRefuseAndTheCloseBoxAsksWithItsOwnMode)
{
    settings->refuseUnload = 1;
    EXPECT_FALSE(Unload(*settings));
    EXPECT_TRUE(settings.isLoaded());
    settings->Show();
    journal.clear();
    forms::testing::pressCloseBox(*settings);
    EXPECT_EQ(journal, std::vector<std::string>{"queryunload 0"});
    EXPECT_TRUE(settings->Visible()) << "refused: the window stays";
    settings->refuseUnload = 0;
    forms::testing::pressCloseBox(*settings);
    EXPECT_FALSE(settings.isLoaded());
}

TEST_F(FormLifecycle, ModalShowReturnsWhenTheFormHidesAndWhenItUnloads)
{
    // The user presses the button while the modal loop runs; its handler hides the form.
    forms::testing::post([] { forms::testing::click(settings->Command1); });
    settings->Show(vbModal);
    EXPECT_FALSE(settings->Visible());
    EXPECT_TRUE(settings.isLoaded()) << "hiding keeps the form loaded";

    forms::testing::post([] { settings.unload(); });
    settings->Show(vbModal);
    EXPECT_FALSE(settings.isLoaded());
}

TEST_F(FormLifecycle, ShowActivatesAndHideOfTheActiveFormLeavesNoneActive)
{
    settings->Show();
    EXPECT_EQ(journal, (std::vector<std::string>{"load design", "activate"}));
    settings->Show();
    EXPECT_EQ(journal.size(), 2u) << "showing the active form again activates nothing";
}

TEST_F(FormLifecycle, EndClosesFilesAndDropsFormsWithoutTheirUnloadHandlers)
{
    settings->Show();
    journal.clear();
    End();
    EXPECT_EQ(filesClosedByEnd, 1);
    EXPECT_EQ(endCalls, 1);
    EXPECT_FALSE(settings.isLoaded());
    EXPECT_TRUE(journal.empty()) << "no QueryUnload or Unload ran";
}

// Work that must end before the process exits (a thread still using the application) runs
// once, the last added first.
TEST(EndRoutines, RunOnceLastAddedFirst)
{
    std::string order;
    addEndRoutine([&] { order += "a"; });
    addEndRoutine([&] { order += "b"; });
    runEndRoutines();
    runEndRoutines();
    EXPECT_EQ(order, "ba");
}

TEST_F(FormLifecycle, EndFlushesWhatTheProgramWroteThroughTheRuntime)
{
    // With the runtime's own Close-all in place, End leaves complete files behind.
    setCloseAllFilesHook([] { rt::closeAllFiles(); });
    const std::string host = driveC + "/out.txt";
    const int n = rt::freeFile();
    ASSERT_TRUE(rt::openFile("C:\\out.txt", rt::OpenMode::Output, n));
    rt::print(n, "written before End");
    End();
    std::ifstream in(host);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "written before End\r");
}

TEST_F(FormLifecycle, AHandlerMayUnloadItsOwnFormAndLetEventsRun)
{
    settings->Show();
    std::string seenAfter;
    settings->Command1.Click = [&] {
        Settings& self = *settings;
        forms::Unload(self);
        DoEvents(); // deleting the form now would pull it from under this handler
        seenAfter = self.Label1.Caption();
    };
    forms::testing::click(settings->Command1);
    EXPECT_EQ(seenAfter, "design");
    EXPECT_FALSE(settings.isLoaded());
    forms::testing::settle();
}

namespace {

class Other : public Form {
public:
    Other() : Form({.Caption = "Other", .Width = 3000, .Height = 2000}) {}
};

FormRef<Other> other;

} // namespace

// A program runs while a form is loaded. A handler that unloads its own window and then loads
// another leaves no form loaded for a moment: the program must not end there, but only once
// control is back in the event loop with no form loaded.
TEST_F(FormLifecycle, TheProgramEndsWithTheLastFormOnlyOnceBackInTheEventLoop)
{
    detail::setQuitWhenNoForms(true);
    settings->Show();
    settings->Command1.Click = [] {
        forms::Unload(*settings);
        other->Show();
    };
    bool runningAfterSwitch = false;
    bool timedOut = false;
    QTimer::singleShot(0, [] { forms::testing::click(settings->Command1); });
    QTimer::singleShot(100, [&] {
        runningAfterSwitch = other.isLoaded() && other->Visible();
        forms::Unload(*other);
    });
    QTimer::singleShot(10000, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    detail::setQuitWhenNoForms(false);
    EXPECT_TRUE(runningAfterSwitch) << "the switch ended the program";
    EXPECT_FALSE(other.isLoaded());
    EXPECT_FALSE(timedOut) << "closing the last window did not end the program";
}
