// Copying the selected file into the Inbox under the root directory, asking before a file of the
// same name that is not empty is replaced.
#include "hub/fileops/copy_engine.h"
#include "hub/shell/failure_text.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/path_join.h"

namespace hub {

void MainWindow::toinbox() {
    const std::string name = selectedName();
    if (name.empty()) {
        forms::MsgBox("You have not selected a file yet.");
        return;
    }
    const std::string source = sys::joinPath(dirBoxPath(), name);
    const std::string inbox = state().rootDir + "\\Inbox";
    const std::string target = state().rootDir + "\\inbox\\" + name;
    if (!rt::getAttr(inbox)) (void)rt::mkDir(inbox); // a folder that cannot be made fails the copy below
    // The old file stays until the copy has replaced it whole; an empty one goes without a question.
    if (rt::fileLen(target) > 0) {
        const int answer = forms::MsgBox(overwriteQuestion(target, factsOf(target), factsOf(source)),
                                         forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
        if (answer != forms::vbYes) return;
    }
    rt::err().clear();
    if (!rt::fileCopy(source, target)) {
        forms::MsgBox(failureText(target));
        return;
    }
    forms::MsgBox(name + " has been copied to " + inbox);
}

} // namespace hub
