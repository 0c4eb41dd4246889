#pragma once
// WebBrowser: a page view for HTML pages that come from outside. It runs no script and fetches
// nothing from a network: every page, picture and style sheet it shows is a regular file inside
// the folder it is given (the page's own folder by default), reached through no link that leaves
// it and read within a size limit; anything else a page names is left out quietly and counted.
// Pictures are decoded at the size the page shows them. A link to another file inside the
// folder is followed, a web address raises WebAddressClick for the program to open elsewhere,
// any other link does nothing.
#include "platform/forms/control.h"
#include "platform/forms/web_book_files.h"

#include <memory>
#include <string>
#include <vector>

namespace forms {

// ExecWB commands.
enum { OLECMDID_PRINT = 6, OLECMDID_COPY = 12, OLECMDID_SELECTALL = 17 };
enum { OLECMDEXECOPT_DONTPROMPTUSER = 2 };

class WebBrowser : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        FORMS_COMMON_PROPS;
    };
    WebBrowser(Container* parent, Rect at, const Props& props);
    ~WebBrowser() override;

    // The folder (Windows path) the view may read from. Empty: each page's own folder.
    void RootFolder(const std::string& windowsFolder);
    const std::string& RootFolder() const { return root_; }
    // The files (Windows paths) the folder's book holds: from now on a page reads only these,
    // never the folder's other files. RootFolder lifts it.
    void BookFiles(const std::vector<std::string>& windowsPaths);

    // Shows a page (a Windows path). False, with the view as it was, when the page lies outside
    // the folder, cannot be read, or passes the size or depth limit. NavigateComplete2 and
    // TitleChange follow a shown page.
    bool Navigate(const std::string& windowsPath);
    // Why the last Navigate showed nothing (None when it showed its page).
    web::Refusal LastRefusal() const { return lastRefusal_; }
    // What a click on a link of the page does: a page inside the folder is shown, a web address
    // raises WebAddressClick, anything else does nothing.
    void FollowLink(const std::string& href);
    // The page before in the view's history; false when there is none.
    bool GoBack();
    // OLECMDID_COPY puts the selection on the clipboard, OLECMDID_SELECTALL selects the whole
    // page, OLECMDID_PRINT prints. False for a command the view does not know.
    bool ExecWB(int command, int option = OLECMDEXECOPT_DONTPROMPTUSER);
    // The page shown, as a Windows path ("" before the first).
    const std::string& LocationURL() const { return location_; }
    // The page's title with its blanks and line ends collapsed.
    std::string LocationName() const;
    std::string SelectedText() const;
    std::string PlainText() const;

    // Print: the print dialog on the desktop's printers, or to a PDF file when there is none.
    void PrintPage();
    // Prints the page into a PDF file (a host path); false when it could not be written.
    [[nodiscard]] bool PrintToPdf(const std::string& hostPath);
    // Find: a small find box over the view; FindNext selects the next match after the selection,
    // starting again at the top when there is none below (false when the page has none).
    void ShowFindBox();
    bool FindNext(const std::string& text);

    // Decodes the pictures these pages (Windows paths) show off the user-interface thread and
    // keeps them ready, so showing such a page waits for no decode. Pictures kept for other
    // pages are let go.
    void PreparePictures(const std::vector<std::string>& pageWindowsPaths);
    // Waits until the pictures asked for so far are decoded (tests, benchmarks).
    void WaitForPictures();

    // How many pictures, style sheets and other files the page shown named and was refused
    // (outside the folder, not a regular file, too large, a web or data address).
    int LeftOut() const;
    // Of those, how many were refused for their size (past the size limit, or more than the page
    // may hold at once) rather than for where they lie.
    int LeftOutForSize() const;

    // Every file or address a page asked the view for, and whether it was read.
    struct Request {
        std::string address;  // as the page wrote it, resolved against the page
        std::string hostPath; // the file read ("" when nothing was)
        bool loaded = false;
    };
    const std::vector<Request>& ResourceLog() const { return log_; }
    void ClearResourceLog() { log_.clear(); }

    Event<const std::string&> NavigateComplete2; // the page, a Windows path
    Event<const std::string&> TitleChange;
    Event<const std::string&> WebAddressClick; // an http or https link the user clicked
    Event<int> LeftOutChange;                  // LeftOut changed; raised once the page has settled

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    std::string root_, location_;
    web::Refusal lastRefusal_ = web::Refusal::None;
    std::vector<Request> log_;
};

} // namespace forms
