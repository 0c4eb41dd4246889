// Clone: a copy of the selected file under a name the user types, and the list-management
// commands of the Edit menu, which have never had a window of their own.
#include "hub/shell/failure_text.h"
#include "hub/shell/list_files.h"
#include "hub/shell/main_window.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/current_dir.h"
#include "platform/system/name_case.h"
#include "platform/system/path_join.h"

namespace hub {
namespace {

// Hyperlink files are refused by the last three letters of their name, with or without a dot.
const char* hyperlinkRefusal(const std::string& name) {
    const std::string tail = sys::foldCase(name.size() >= 3 ? name.substr(name.size() - 3) : name);
    if (tail == "hyp") return "   Hyperlinks are not files, they cannot be cloned.";
    if (tail == "web") return "   WEB Hyperlinks are not files, they cannot be cloned.";
    if (tail == "ftp") return "   FTP Hyperlinks are not files, they cannot be cloned.";
    return nullptr;
}

} // namespace

void MainWindow::clonefile() {
    const std::string name = selectedName();
    if (name.empty()) return;
    if (const char* refusal = hyperlinkRefusal(name)) {
        forms::MsgBox(refusal);
        return;
    }
    if (name[0] == '\\') return;
    const std::string answer =
        forms::InputBox("Enter a new name for a duplicate file of " + name, "File clones", "");
    if (answer.empty()) return;
    const std::string here = sys::CurDir();
    const std::string target = isFullPath(answer) ? answer : sys::joinPath(here, answer);
    if (rt::getAttr(target)) {
        forms::MsgBox("   " + answer +
                      " already exists. It has not been replaced; choose another name for the clone.");
    } else {
        rt::err().clear();
        if (!rt::fileCopy(sys::joinPath(here, name), target, rt::Flush::No))
            forms::MsgBox(failureText(target));
    }
    refreshlist();
}

// The list manager's window was never built: the Edit menu entry that opens it is never shown.
void MainWindow::showcbl() {}
void MainWindow::addtocbl() {}

} // namespace hub
