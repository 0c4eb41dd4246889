#pragma once
// Fixture for tests that use forms: its own C: drive, the scripted dialog answerer, a fake
// clock for timers, and End observed instead of ending the test program.
#include "platform/forms/forms.h"
#include "platform/forms/testing/fake_clock.h"
#include "platform/forms/testing/input.h"
#include "platform/forms/testing/scripted_dialogs.h"
#include "tests/support/suite_test.h"

namespace forms::testing {

class FormsTest : public suite_test::SuiteTest {
protected:
    void SetUp() override;
    void TearDown() override; // fails when an expected dialog never came; drops every form

    ScriptedDialogs dialogs;
    FakeClock clock;
    int endCalls = 0;         // times End ran
    int filesClosedByEnd = 0; // times End's close-all hook ran
};

// Runs the Load of a form made without a form reference, as its first touch would.
void loadForm(Form& form);

} // namespace forms::testing
