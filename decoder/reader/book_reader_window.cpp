// The book reader's handlers: load and resize, the page buttons and counter, the contents panel,
// the menus, and the close that deletes the book's files and brings the launcher back.
#include "decoder/reader/book_reader_window.h"

#include "decoder/launcher/about_box.h"
#include "decoder/launcher/program.h"
#include "decoder/reader/book_cleanup.h"
#include "decoder/reader/page_match.h"
#include "decoder/reader/page_titles.h"

#include "platform/forms/open_failure.h"
#include "platform/runtime/numbers.h"
#include "platform/system/drives.h"
#include "platform/system/shell_open.h"

namespace decoder {

namespace {

constexpr int kReaderWidth = 9495;
constexpr int kReaderHeight = 6960;

std::vector<std::string> itemsOf(const forms::ListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
    return items;
}

// The part of the desktop windows may use that holds the first box's middle (the first part
// where none does).
TwipsBox workAreaAround(const std::vector<TwipsBox>& boxes) {
    const std::vector<forms::Screen::Area> areas = forms::Screen::AvailableAreas();
    if (areas.empty()) return {};
    const forms::Screen::Area* chosen = &areas.front();
    if (!boxes.empty()) {
        const int x = boxes.front().left + boxes.front().width / 2,
                  y = boxes.front().top + boxes.front().height / 2;
        for (const forms::Screen::Area& a : areas)
            if (x >= a.Left && x < a.Left + a.Width && y >= a.Top && y < a.Top + a.Height) chosen = &a;
    }
    return {chosen->Left, chosen->Top, chosen->Width, chosen->Height};
}

// The line beside the page counter for what the page was refused.
std::string leftOutLine(int count, int forSize) {
    const auto files = [](int n) { return std::to_string(n) + (n == 1 ? " file" : " files"); };
    const int outside = count - forSize;
    const std::string outsidePart =
        std::to_string(outside) + (outside == 1 ? " outside file" : " outside files");
    const std::string sizePart = files(forSize) + " too large";
    if (forSize == 0) return outsidePart + " not shown";
    if (outside == 0) return sizePart + ", not shown";
    return outsidePart + " and " + sizePart + " not shown";
}

} // namespace

std::string unshownPageText(const std::string& name, forms::web::Refusal why) {
    if (why == forms::web::Refusal::TooLarge)
        return name + " is too large to show: a page of a book may hold up to " +
               std::to_string(forms::web::kMaxPageBytes / (1024 * 1024)) + " MB.";
    if (why == forms::web::Refusal::TooDeep)
        return name +
               " is nested too deeply or too long in its lists and tables to show in time: the parts of a "
               "page of a book may lie up to " +
               std::to_string(forms::web::kMaxPageDepth) +
               " deep, one inside the other, with not much of its text in tables inside tables, up to " +
               std::to_string(forms::web::kMaxListItems) +
               " items in a list (fewer in all when it has several "
               "lists), " +
               std::to_string(forms::web::kMaxRowCells) + " cells in a row and " +
               std::to_string(forms::web::kMaxPageCells) + " cells in all.";
    if (why == forms::web::Refusal::TooManyPictures)
        return name + " holds too many pictures to show in time: a page of a book may hold up to " +
               std::to_string(forms::web::kMaxPagePictures) + " pictures.";
    return name + " cannot be read, so it is not shown.";
}

void BookReaderWindow::Form_Load() {
    Frame2.Move(0, 0);
    Command1.Move(0, 0);
    Width(forms::Screen::Width());
    Height(forms::Screen::Height());
    Label3.Caption("0");
    if (session.editionValue == 1) {
        Caption("Quellion Pro 2006");
        menu("abts").Caption("&About Quellion Pro 2006...");
    }
    WebBrowser1.Width(std::max(0, Width() + kReaderFrameWidth - 60));
    WebBrowser1.Height(std::max(0, Height() + kReaderFrameHeight - 1140));
    Height(kReaderHeight);
    Width(kReaderWidth);
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
}

void BookReaderWindow::Form_Resize() {
    if (List1.ListCount() > 0) {
        Command1.Visible(false);
        Command2.Visible(false);
    }
    // The reader's measures count the whole window; Width and Height are its inside.
    const int outerWidth = Width() + kReaderFrameWidth, outerHeight = Height() + kReaderFrameHeight;
    WebBrowser1.Move(forms::kKeep, forms::kKeep, std::max(0, outerWidth - 210),
                     std::max(0, outerHeight - 1090));
    Command1.Width(std::max(0, outerWidth - 270 - Command2.Width()));
    Command2.Left(outerWidth - Command2.Width() - 270);
    session.readerTop = Top();
    session.readerLeft = Left();
    session.readerWidth = Width();
    session.readerHeight = Height();
}

void BookReaderWindow::Form_Unload(int&) {
    if (List1.ListCount() == 0) return; // the wizard's sizing round leaves no files
    // What cannot go is skipped; a file of the user's that a book file replaced comes back.
    ExtractedFiles& extracted = program().zip.extractedFiles;
    (void)deleteBookFiles(itemsOf(List1), session.workDir,
                          [&extracted](const std::string& host) { extracted.erase(host); });
    extracted.removeEmptyMadeFolders(sys::toHostPath(session.workDir));
    calls().showAfterArchiveWindow();
    Hide();
}

int BookReaderWindow::shownPage() const { return int(rt::val(Label3.Caption())); }

void BookReaderWindow::goToPage(int position) {
    if (position < 0 || position >= List2.ListCount()) return;
    showPage(List2.List(position));
}

// A page that fails leaves the view as it was, and says why.
void BookReaderWindow::showPage(const std::string& path) {
    if (!WebBrowser1.Navigate(path))
        forms::MsgBox(unshownPageText(fileNameOf(path), WebBrowser1.LastRefusal()));
}

void BookReaderWindow::Command3_Click(int Index) {
    const int p = shownPage();
    switch (static_cast<PageButton>(Index)) {
    case PageButton::Back: (void)WebBrowser1.GoBack(); break;
    case PageButton::First: goToPage(0); break;
    case PageButton::Previous:
        if (p != 0) goToPage(p - 1);
        break;
    case PageButton::Next:
        if (p < List2.ListCount() - 1) goToPage(p + 1);
        break;
    case PageButton::Last: goToPage(List2.ListCount() - 1); break;
    }
}

void BookReaderWindow::WebBrowser1_NavigateComplete2(const std::string& URL) {
    const int before = shownPage();
    if (const auto at = pagePosition(URL, itemsOf(List2))) Label3.Caption(std::to_string(*at));
    Label2.Caption("Page " + std::to_string(shownPage() + 1) + " of " + std::to_string(List2.ListCount()));
    WebBrowser1_LeftOutChange(WebBrowser1.LeftOut());
    preparePicturesAhead(shownPage(), shownPage() < before);
}

// Pictures and files a page names outside the book are left out quietly; the line beside the
// page counter says how many.
void BookReaderWindow::WebBrowser1_LeftOutChange(int Count) {
    Label6.Caption(leftOutLine(Count, std::min(Count, WebBrowser1.LeftOutForSize())));
    Label6.Left(Label2.Left() + Label2.Width() + 240);
    Label6.Visible(Count > 0);
}

// The page a reader turns to next, the one after or, reading backwards, the one before, has its
// pictures decoded while this one is read. One page ahead, not both: a book of big photos
// holds no more than two pages' pictures at a time.
void BookReaderWindow::preparePicturesAhead(int position, bool backwards) {
    const int next = backwards ? position - 1 : position + 1;
    std::vector<std::string> ahead;
    if (next >= 0 && next < List2.ListCount()) ahead.push_back(List2.List(next));
    WebBrowser1.PreparePictures(ahead);
}

void BookReaderWindow::WebBrowser1_TitleChange(const std::string& Text) { Caption(Text); }

void BookReaderWindow::WebBrowser1_WebAddressClick(const std::string& URL) {
    // The desktop's browser; the reader shows book pages only.
    forms::reportOpen(sys::ShellExecuteA("open", URL, "", ""), URL, "    ");
}

void BookReaderWindow::Command4_Click() {
    if (Width() < Frame1.Width()) Width(Frame1.Width() + 100);
    if (Height() < Frame1.Height()) Height(Frame1.Height() + 500);
    Frame2.Move(forms::kKeep, forms::kKeep, Width(), Height());
    Frame1.Move((Width() - Frame1.Width()) / 2, (Height() - Frame1.Height()) / 2);
    List4.Clear();
    List3.Clear();
    List3.Visible(false);
    Frame2.ZOrder(0);
    Frame2.Visible(true);
    forms::DoEvents(); // "Getting subject listings - Please wait" shows while the pages are read
    readContents();
    List3.Visible(true);
}

void BookReaderWindow::readContents() {
    for (int i = 0; i < List2.ListCount(); ++i) {
        const std::string page = List2.List(i);
        List4.AddItem(fileNameOf(page));
        List3.AddItem(pageTitle(firstLines(page)) + "  ");
    }
}

void BookReaderWindow::List3_Click() {
    if (List3.ListIndex() < 0) return;
    goToPage(List3.ListIndex());
    Frame2.Visible(false);
}

void BookReaderWindow::List4_Click() {
    if (List4.ListIndex() < 0) return;
    goToPage(List4.ListIndex());
    Frame2.Visible(false);
}

void BookReaderWindow::command5_Click() { Frame2.Visible(false); }

void BookReaderWindow::command1_Click() { forms::Unload(*this); }

void BookReaderWindow::Command2_Click() { forms::Unload(*this); }

void BookReaderWindow::wxd_Click() { forms::Unload(*this); }

void BookReaderWindow::ope_Click() {
    forms::MsgBox(
        "To open another HTX book close this window and select another file from the programs main window.");
}

void BookReaderWindow::pnt_Click() {
    WebBrowser1.SetFocus();
    WebBrowser1.PrintPage();
}

void BookReaderWindow::cpmnu_Click(int Index) {
    if (Index == 1) (void)WebBrowser1.ExecWB(forms::OLECMDID_COPY, forms::OLECMDEXECOPT_DONTPROMPTUSER);
    if (Index == 3) (void)WebBrowser1.ExecWB(forms::OLECMDID_SELECTALL, forms::OLECMDEXECOPT_DONTPROMPTUSER);
}

void BookReaderWindow::pgmnu_Click(int Index) {
    if (Index == 6)
        Command4_Click();
    else
        Command3_Click(Index);
}

void BookReaderWindow::sch_Click(int) {
    WebBrowser1.SetFocus();
    WebBrowser1.ShowFindBox();
}

void BookReaderWindow::abts_Click() { aboutBox->Show(); }

void BookReaderWindow::sizeFor(const std::string& firstPage, const std::vector<TwipsBox>& keepClear) {
    Caption(firstPage);
    WebBrowser1.RootFolder(""); // the user's own pages: their own folder
    (void)WebBrowser1.Navigate(firstPage);
    Caption(kSizeReaderCaption);
    Command3[4].Visible(false);
    Command4.Visible(false);
    if (const auto place = placeClearOf(Width() + kReaderFrameWidth, Height() + kReaderFrameHeight, keepClear,
                                        workAreaAround(keepClear)))
        Move(place->left, place->top);
    Show();
}

// ---- What the archive window's hand-over fills

void BookReaderWindow::addFile(const std::string& path) { List1.AddItem(path); }

std::vector<std::string> BookReaderWindow::files() const { return itemsOf(List1); }

void BookReaderWindow::addPage(const std::string& path) { List2.AddItem(path); }

std::vector<std::string> BookReaderWindow::pages() const { return itemsOf(List2); }

ReaderGeometry BookReaderWindow::geometry() const { return {Width(), Height(), Top(), Left()}; }

void BookReaderWindow::geometry(const ReaderGeometry& g) {
    Width(g.width);
    Height(g.height);
    Top(g.top);
    Left(g.left);
}

void BookReaderWindow::currentPage(const std::string& path) { Label1.Caption(path); }

void BookReaderWindow::pageLabel(const std::string& text) { Label2.Caption(text); }

void BookReaderWindow::navigate(const std::string& path) {
    WebBrowser1.RootFolder(session.workDir);
    WebBrowser1.BookFiles(files()); // the book's own files, not the rest of the folder
    showPage(path);
}

void BookReaderWindow::show() { Show(); }

} // namespace decoder
