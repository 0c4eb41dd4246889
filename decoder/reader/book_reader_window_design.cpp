// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The book reader's design: every control once with its place (twips), the menus as data, and
// the wiring of its handlers.
#include "decoder/reader/book_reader_window.h"

#include "decoder/launcher/program.h"

namespace decoder {

forms::FormRef<BookReaderWindow> bookReaderWindow;

namespace {

const forms::Font kWindowFont{.Name = "MS Sans Serif", .Size = 8.25};

// The size equals kReaderWidth and kReaderHeight, to which Form_Load returns after stretching the
// window to the screen.
forms::FormProps design() {
    forms::FormProps p;
    p.Caption = "Quellion";
    p.Width = 9495;
    p.Height = 6960;
    p.Font = kWindowFont;
    return p;
}

// Wrapping is on by default; Label2 and Label6 switch it off along with AutoSize, because Label6
// is placed by Label2's current width.
forms::Label::Props label(const std::string& caption, bool visible = true) {
    forms::Label::Props p;
    p.Caption = caption;
    p.Visible = visible;
    p.WordWrap = true;
    return p;
}

// List2 is sorted, and its order is the page order. List3 and List4 must stay unsorted:
// readContents adds their rows in List2's order, and a clicked row number goes straight to
// goToPage.
forms::ListBox::Props list(bool sorted, bool visible) {
    forms::ListBox::Props p;
    p.Sorted = sorted;
    p.Visible = visible;
    return p;
}

// The menus as they stand in the window. The hidden "Find in book" and Help items, which nothing
// shows, are left out.
const std::vector<MenuRow>& readerMenus() {
    // Each row gives a key, its parent's key (empty for a top menu), the caption and a shortcut if
    // there is one. The number in a pgmnu key is also the handler's Index: 1 to 4 must equal the
    // PageButton values First to Last.
    static const std::vector<MenuRow> rows = {
        {"fle", "", "&File"},
        {"ope", "fle", "&Open"},
        {"dki", "fle", "-"},
        {"pnt", "fle", "Print..", "Ctrl+P"},
        {"kdia", "fle", "-"},
        {"wxd", "fle", "E&xit", "Del"},

        {"edi", "", "&Edit"},
        {"cpmnu(1)", "edi", "Copy selected"},
        {"cpmnu(2)", "edi", "-"},
        {"cpmnu(3)", "edi", "Select all"},

        {"pag", "", "&Page"},
        {"pgmnu(1)", "pag", "&First page", "F2"},
        {"pgmnu(2)", "pag", "&Previous page", "F3"},
        {"pgmnu(3)", "pag", "&Next page", "F4"},
        {"pgmnu(4)", "pag", "&Last page", "F5"},
        {"pgmnu(5)", "pag", "-"},
        {"pgmnu(6)", "pag", "&Goto page...", "F6"},

        {"srch", "", "&Search"},
        {"sch(1)", "srch", "Find on page", "Ctrl+F"},

        {"hlp", "", "Help"},
        {"abts", "hlp", "&About"},
    };
    return rows;
}

} // namespace

// Members are built in the header's order, so Frame2 must stay declared before Frame1, and Frame1
// before the controls it holds. Command1 covers the page buttons until Form_Resize finds files in
// List1 and hides it. The hidden lists sit at 9000, below the window's 6960.
BookReaderWindow::BookReaderWindow()
    : forms::Form(design()), session(program().session),
      Command3(this, {{0, {0, 0, 855, 255}, {.Caption = "< Back"}},
                      {1, {960, 0, 975, 255}, {.Caption = "First page"}},
                      {2, {1920, 0, 975, 255}, {.Caption = "< Previous"}},
                      {3, {2880, 0, 975, 255}, {.Caption = "Next >"}},
                      {4, {3840, 0, 975, 255}, {.Caption = "Last page"}}}),
      Command4(this, {4800, 0, 1215, 255}, {.Caption = "Contents"}),
      Label2(this, {6120, 0, 1500, 255}, [] { auto p = label(""); p.AutoSize = true; p.WordWrap = false; return p; }()),
      Label3(this, {0, 0, 600, 255}, label("0", false)),
      Label6(this, {7560, 0, 1500, 255}, [] { auto p = label("", false); p.AutoSize = true; p.WordWrap = false; return p; }()),
      Command1(this, {0, 0, 7740, 255}, {.Caption = "Size this window as you wish it to look when it is opened"}),
      Command2(this, {8010, 0, 1215, 255}, {.Caption = "Close"}),
      WebBrowser1(this, {0, 262, 9285, 5870}, {}),
      List1(this, {0, 9000, 3000, 1000}, list(true, false)),
      List2(this, {3000, 9000, 3000, 1000}, list(true, false)),
      Label1(this, {6000, 9000, 3000, 255}, label("", false)),
      Frame2(this, {0, 0, 9495, 6960}, {.Caption = "", .BorderStyle = 0, .Visible = false}),
      Frame1(&Frame2, {1320, 712, 6855, 5535}, {.Caption = "Contents"}),
      Label4(&Frame1, {2400, 1800, 3600, 495}, label("Getting subject listings - Please wait")),
      List4(&Frame1, {240, 360, 1695, 4155}, list(false, true)),
      List3(&Frame1, {1920, 360, 4575, 4155}, list(false, true)),
      Label5(&Frame1, {240, 4560, 6375, 375}, label("Click on a page above to jump to it or click on close below to close this window")),
      Command5(&Frame1, {2820, 5040, 1215, 375}, {.Caption = "Close"}) {
    // The menus come first, since wireEvents looks them up by key.
    menus_ = makeMenus(*this, readerMenus());
    wireEvents();
}

BookReaderWindow::~BookReaderWindow() = default;

// The key is spelled as in readerMenus, number included, such as "pgmnu(3)"; it must exist there.
forms::Menu& BookReaderWindow::menu(const std::string& key) { return *menus_.at(key); }

void BookReaderWindow::wireEvents() {
    on(Load, &BookReaderWindow::Form_Load);
    on(Resize, &BookReaderWindow::Form_Resize);
    on(Unload, &BookReaderWindow::Form_Unload);
    // One handler serves all five buttons and gets the index of the one clicked, which it reads as
    // a PageButton.
    on(Command3, &forms::Control::Click, &BookReaderWindow::Command3_Click);
    on(Command4.Click, &BookReaderWindow::Command4_Click);
    on(Command5.Click, &BookReaderWindow::command5_Click);
    // Command1, Command2 and the Exit item all unload the window, so the book's files are deleted
    // in one place, Form_Unload.
    on(Command1.Click, &BookReaderWindow::command1_Click);
    on(Command2.Click, &BookReaderWindow::Command2_Click);
    on(List3.Click, &BookReaderWindow::List3_Click);
    on(List4.Click, &BookReaderWindow::List4_Click);
    // The names and the titles are one list in two columns: they scroll together.
    List3.Scroll = [this] {
        // The comparison stops the two lists from calling each other endlessly: with List3 at row
        // 7 and List4 at 5, List4 is set to 7, and its own handler then finds them equal.
        if (List4.TopIndex() != List3.TopIndex()) List4.TopIndex(List3.TopIndex());
    };
    List4.Scroll = [this] {
        if (List3.TopIndex() != List4.TopIndex()) List3.TopIndex(List4.TopIndex());
    };
    on(menu("ope").Click, &BookReaderWindow::ope_Click);
    on(menu("pnt").Click, &BookReaderWindow::pnt_Click);
    on(menu("wxd").Click, &BookReaderWindow::wxd_Click);
    // Item 2 is a separator and gets no handler. The index is captured by value because the loop
    // variable is gone by the time of a click.
    for (int i : {1, 3}) menu("cpmnu(" + std::to_string(i) + ")").Click = [this, i] { cpmnu_Click(i); };
    // Item 5 is a separator. Item 6 opens the contents panel, and the others act as the page
    // buttons: F4 sends 3, which is Next.
    for (int i : {1, 2, 3, 4, 6}) menu("pgmnu(" + std::to_string(i) + ")").Click = [this, i] { pgmnu_Click(i); };
    menu("sch(1)").Click = [this] { sch_Click(1); };
    on(menu("abts").Click, &BookReaderWindow::abts_Click);
    // The buttons merely request a page; the position in Label3 moves when this event arrives.
    // Without it, Next would keep counting from the old page.
    WebBrowser1.NavigateComplete2 = [this](const std::string& url) { WebBrowser1_NavigateComplete2(url); };
    WebBrowser1.TitleChange = [this](const std::string& text) { WebBrowser1_TitleChange(text); };
    WebBrowser1.WebAddressClick = [this](const std::string& url) { WebBrowser1_WebAddressClick(url); };
    WebBrowser1.LeftOutChange = [this](int count) { WebBrowser1_LeftOutChange(count); };
}

} // namespace decoder
