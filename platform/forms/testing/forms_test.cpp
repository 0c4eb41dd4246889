/*
 * Puts the fixture's own dialogs, clocks and exit hooks in place around each test, then drops the
 * forms before taking them out again.
 */
#include "platform/forms/testing/forms_test.h"

#include "platform/forms/internal/qt.h"

namespace forms::testing {

void FormsTest::SetUp() {
    SuiteTest::SetUp();
    detail::ensureApplication();
    setDialogService(&dialogs);
    setClock(&clock);
    rt::setClock(&clock.runtimeClock());
    setExitAction([this](int) { ++endCalls; });
    setCloseAllFilesHook([this] { ++filesClosedByEnd; });
}

void FormsTest::TearDown() {
    EXPECT_TRUE(dialogs.allAnswered()) << "an expected dialog never came";
    auto forms = detail::loadedForms();
    for (Form* f : forms) detail::disposeSilently(*f);
    detail::collectUnloaded();
    Screen::MousePointer(vbDefault);
    // These pointers and lambdas refer to members of this fixture, so none may stay registered
    // once it is destroyed.
    setDialogService(nullptr);
    setClock(nullptr);
    rt::setClock(nullptr);
    setExitAction(nullptr);
    setCloseAllFilesHook(nullptr);
    SuiteTest::TearDown();
}

void loadForm(Form& form) { detail::fireLoad(form); }

} // namespace forms::testing
