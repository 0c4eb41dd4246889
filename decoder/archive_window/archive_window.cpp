// The archive window's start-up, fixed size and close.
#include "decoder/archive_window/archive_window.h"

#include "decoder/archive_window/archive_window_listing.h"
#include "decoder/archive_window/book_handover.h"
#include "decoder/archive_window/open_archive.h"
#include "decoder/archives/listing.h"

#include "platform/system/ascii_case.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

namespace decoder {

forms::FormRef<ArchiveWindow> archiveWindow;

void ArchiveWindow::Form_Load() {
    Session& s = session;
    Picture2.Move(0, 0);
    Height(5010);
    Width(7000);
    Picture7[0].Move(3675, 640);
    if (s.editionValue == 1) {
        menu("help").Caption("&Help for Quellion Pro 2006");
        menu("abt").Caption("&About Quellion Pro 2006...");
        Caption("Quellion Pro 2006");
    }
    archivePath = archivePathOf(s);
    Move(1900, 1900);
    Label21.Caption(sys::lowerAscii(archivePath));
    Label4.Caption(archivePath.substr(archivePath.rfind('\\') + 1));

    // The listing reads the archive's length by its bare name in its own folder. A folder that
    // cannot be entered, or a file that is no archive, leaves everything as it was.
    if (!sys::ChDrive(s.currentDir) || !sys::ChDir(s.currentDir) || !isArchiveName(archivePath)) {
        discarded_ = true;
        forms::Unload(*this);
        return;
    }

    // An archive that does not list (it changed after it was opened) opens no empty window: the
    // user is told, and the launcher comes back, or the program ends, as at the window's close.
    ArchiveWindowListing listing(*this);
    const ListingOutcome listed = listarchive(program().zip, s, listing);
    if (listed != ListingOutcome::Listed) {
        forms::MsgBox(unlistableText(archivePath, listed));
        forms::Unload(*this);
        return;
    }
    AllRowsMarked rows(List1);
    (void)calls().extractIntoWorkDir(rows); // what it left out it has told

    Picture1.Move(0);
    Picture1.Visible(true);
    s.listScrollOffset = 0;
    fillrows();
    VScroll2.Value(0);
    calls().hideBehindArchiveWindow();

    if (sys::lowerAscii(archivePath).ends_with("htx")) {
        if (BookReader* reader = calls().bookReader()) {
            giveBookToReader(*reader);
            return;
        }
    }
    Show();
}

void ArchiveWindow::giveBookToReader(BookReader& reader) {
    BookHandOver book;
    for (int i = 0; i < List1.ListCount(); ++i) book.rows.push_back(List1.List(i));
    book.workDir = session.workDir;
    const ExtractedFiles& extracted = program().zip.extractedFiles;
    book.extracted = [&](const std::string& path) { return extracted.count(sys::toHostPath(path)) > 0; };
    book.screenWidth = forms::Screen::Width();
    book.screenHeight = forms::Screen::Height();
    handOverBook(book, reader);
    // The book's files go when the reader closes.
    for (const std::string& file : reader.files())
        program().zip.extractedFiles.markTemporary(sys::toHostPath(file));
    session.archiveWindowMode = 3;
    forms::Unload(*this);
}

void ArchiveWindow::Form_Resize() {
    if (WindowState() != forms::vbNormal) return;
    Height(kArchiveWindowHeight);
    Width(kArchiveWindowWidth);
}

void ArchiveWindow::Form_Unload(int&) {
    // The password served this archive only.
    session.zipPassword.clear();
    if (discarded_) return;
    switch (session.archiveWindowMode.value_or(0)) {
    case 1:
        Hide();
        calls().showAfterArchiveWindow();
        break;
    case 3: break; // the book reader has the book now
    default: forms::End();
    }
}

void ziconize() {
    if (archiveWindow.isLoaded()) archiveWindow->fillrows();
}

} // namespace decoder
