// The search window's search and its results: "&Begin" walks the tree, "&Open" and a double
// click open a found file, "&Add" writes the hyperlink files.
#include "hub/search/disk_search_reader.h"
#include "hub/search/search_window.h"
#include "hub/shell/failure_text.h"
#include "hub/shell/hub_state.h"

#include "common/hyperlink.h"
#include "common/list_file.h"
#include "platform/forms/open_failure.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/numbers.h"
#include "platform/system/current_dir.h"
#include "platform/system/path_join.h"
#include "platform/system/shell_open.h"

#include <cctype>

namespace hub {

namespace {

constexpr const char* kListFull = "You've filled the listbox. Search being abandoned...";
constexpr const char* kOpenHint = "Double-click on a file to open it.";
constexpr const char* kRemoveHint =
    "Search is done. Double-click to remove items, add creates links for the rest.";
constexpr std::int64_t kLetThroughEveryMs = 30;
constexpr const char* kOpenCaption = "&Open";
constexpr const char* kAddCaption = "&Add";

} // namespace

void SearchWindow::cmdSearch_Click() {
    if (searching_) return;
    Frame1.Visible(false);
    const std::string wanted = pattern();
    if (cmdSearch.Caption() == kAddCaption) {
        addHyperlinks();
        return;
    }
    if (cmdSearch.Caption() == kOpenCaption) {
        lstFoundFiles_DblClick();
        return;
    }
    // A folder highlighted but not opened yet: this press opens it; the next one searches.
    if (dirList.ListIndex() != -1) {
        (void)dirList.Path(dirList.List(dirList.ListIndex()));
        return;
    }
    if (wanted.empty()) return;
    search(wanted);
}

void SearchWindow::search(const std::string& wanted) {
    Picture1.Visible(false);
    Picture2.Move(0, 0);
    Picture2.Visible(true);
    cmdExit.Caption("Cancel");
    searching_ = true;
    cmdSearch.Enabled(false);
    filList.Pattern(wanted);

    DiskSearchReader reader(wanted);
    SearchHooks hooks;
    // Messages go through at the first folder and then every few hundredths of a second, not at
    // every folder: each pass repaints the window, which would cost more than the search itself.
    rt::Pacer pace(kLetThroughEveryMs);
    hooks.letMessagesThrough = [this, &pace] {
        if (!pace.due()) return true;
        searchFlag = -1;
        forms::DoEvents();
        return searchFlag != 0;
    };
    hooks.found = [this](const std::string& row, std::size_t count) {
        lstfoundfiles.AddItem(row);
        lblCount.Caption(rt::str(static_cast<long long>(count)));
    };
    hooks.listFull = [] { forms::MsgBox(kListFull, forms::vbOKOnly); };
    hooks.capacity = foundCapacity;
    (void)searchtree(reader, dirList.Path(), hooks);

    searching_ = false;
    if (hyperlinkMode()) {
        cmdSearch.Caption(kAddCaption);
        Label2.Caption(kRemoveHint);
    } else {
        cmdSearch.Caption(kOpenCaption);
        Label2.Caption(kOpenHint);
    }
    cmdSearch.Enabled(true);
    cmdSearch.SetFocus();
    cmdExit.Caption("E&xit");
    if (closeAsked_) (void)forms::Unload(*this);
}

void SearchWindow::lstFoundFiles_DblClick() {
    const int row = lstfoundfiles.ListIndex();
    if (searching_ || row < 0) return;
    if (hyperlinkMode()) {
        lstfoundfiles.RemoveItem(row);
        lblCount.Caption(rt::cstr(static_cast<long long>(lstfoundfiles.ListCount())));
        return;
    }
    // The desktop opens it as it opens any document; one that does not open is reported.
    const std::string found = lstfoundfiles.List(row);
    forms::reportOpen(sys::ShellExecuteA("", found, "", "C:\\", 1), found);
}

void SearchWindow::addHyperlinks() {
    const std::string folder = sys::CurDir();
    for (int i = 0; i < lstfoundfiles.ListCount(); ++i) {
        const std::string path = lstfoundfiles.List(i);
        const std::string name = path.substr(path.rfind('\\') + 1);
        // The name less its dot and three-letter extension; a name that short keeps all of it.
        const std::string base = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
        std::string display = base;
        display[0] = char(std::toupper(static_cast<unsigned char>(display[0])));
        rt::err().clear();
        // Written beside and renamed over one of that name: a later row of the same base name wins.
        if (!common::replaceTextFile(sys::joinPath(folder, base + common::kHyperlinkExtension),
                                     common::hyperlinkLine(path, display))) {
            forms::MsgBox(failureText(sys::joinPath(folder, base + common::kHyperlinkExtension)),
                          forms::vbOKOnly);
            return;
        }
    }
    state().refreshOnActivate = 1;
    (void)forms::Unload(*this);
}

} // namespace hub
