#pragma once
// The HTX book reader: a book's pages in a page view with page buttons, a counter, a
// contents panel, copy, find, print and the about box; it deletes the book's extracted files when
// it closes and brings the launcher back. In its geometry mode (no book files) the create wizard
// lets the user size and place it; every resize keeps the window's place in the session.
#include "decoder/archive_window/book_reader.h"
#include "decoder/launcher/menu_design.h"
#include "decoder/launcher/session.h"
#include "decoder/reader/clear_place.h"

#include "platform/forms/forms.h"
#include "platform/forms/webbrowser.h"

namespace decoder {

// What the reader says of a page of the book it does not show.
std::string unshownPageText(const std::string& name, forms::web::Refusal why);

// The caption the create wizard's sizing round gives the reader.
inline constexpr const char* kSizeReaderCaption =
    "Move & resize this window as you wish it to appear when opening it.";

// The window's borders, title and menu bar, in twips: the reader places its page view and
// buttons by the whole window's size.
inline constexpr int kReaderFrameWidth = 120;
inline constexpr int kReaderFrameHeight = 750;

enum class PageButton { Back = 0, First = 1, Previous = 2, Next = 3, Last = 4 };

class BookReaderWindow : public forms::Form, public BookReader {
public:
    BookReaderWindow();
    ~BookReaderWindow() override;

    Session& session;

    forms::ControlArray<forms::CommandButton> Command3; // "< Back" .. "Last page"
    forms::CommandButton Command4;                      // "Contents"
    forms::Label Label2;                                // "Page 1 of 3"
    forms::Label Label3;                                // hidden: the page shown, from 0
    forms::Label Label6;                                // what the page named outside the book, left out
    forms::CommandButton Command1;                      // geometry mode: done
    forms::CommandButton Command2;                      // "Close"
    forms::WebBrowser WebBrowser1;
    forms::ListBox List1; // hidden, sorted: the book's files
    forms::ListBox List2; // hidden, sorted: its pages
    forms::Label Label1;  // hidden: the page shown first
    forms::Frame Frame2;  // the contents panel's backdrop
    forms::Frame Frame1;  // the contents panel
    forms::Label Label4;  // lies under List3 while the titles are read
    forms::ListBox List4; // page file names
    forms::ListBox List3; // page titles
    forms::Label Label5;
    forms::CommandButton Command5; // the panel's "Close"

    forms::Menu& menu(const std::string& key);

    void Form_Load();
    void Form_Resize();
    void Form_Unload(int& Cancel);
    void Command3_Click(int Index);
    void Command4_Click();
    void command5_Click();
    void command1_Click();
    void Command2_Click();
    void List3_Click();
    void List4_Click();
    void ope_Click();
    void pnt_Click();
    void wxd_Click();
    void cpmnu_Click(int Index);
    void pgmnu_Click(int Index);
    void sch_Click(int Index);
    void abts_Click();
    void WebBrowser1_NavigateComplete2(const std::string& URL);
    void WebBrowser1_TitleChange(const std::string& Text);
    void WebBrowser1_WebAddressClick(const std::string& URL);
    void WebBrowser1_LeftOutChange(int Count);

    // The create wizard's sizing round: the first page shown, captioned, "Last page" and
    // "Contents" hidden, shown not modal with no book files, beside what it should leave
    // uncovered (the first box with room beside it; centred where none has).
    void sizeFor(const std::string& firstPage, const std::vector<TwipsBox>& keepClear = {});

    // BookReader: what the archive window's hand-over fills.
    void addFile(const std::string& path) override;
    std::vector<std::string> files() const override;
    void addPage(const std::string& path) override;
    std::vector<std::string> pages() const override;
    ReaderGeometry geometry() const override;
    void geometry(const ReaderGeometry& g) override;
    void currentPage(const std::string& path) override;
    void pageLabel(const std::string& text) override;
    void navigate(const std::string& path) override;
    void show() override;

private:
    void wireEvents();
    int shownPage() const;
    void goToPage(int position);
    void showPage(const std::string& path);
    void preparePicturesAhead(int position, bool backwards);
    void readContents();
    MenusByKey menus_;
};

extern forms::FormRef<BookReaderWindow> bookReaderWindow;

} // namespace decoder
