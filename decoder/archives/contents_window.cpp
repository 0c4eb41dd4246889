#include "decoder/archives/contents_window.h"

#include "platform/forms/dialogs.h"

namespace decoder {

void FormsArchiveDialogs::message(const std::string& text) { forms::MsgBox(text); }

bool FormsArchiveDialogs::askYesNo(const std::string& text) {
    return forms::MsgBox(text, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) == forms::vbYes;
}

void ContentsListing::Clear() { w_.List1.Clear(); }

void ContentsListing::AddItem(const std::string& row) { w_.List1.AddItem(row); }

void ContentsListing::totals(const std::string& uncompressed, const std::string& archiveLength) {
    w_.Label1.Caption(uncompressed);
    w_.Label2.Caption(archiveLength);
}

void ContentsListing::itemCount(const std::string& text) { w_.Label5.Caption(text); }

void showContentsWindow(NewZip& zip, Session& session, ArchiveDialogs& dialogs, bool modal) {
    ArchiveContentsWindow& window = *archiveContentsWindow;
    ContentsListing view(window);
    // A file that does not list says what is wrong with it once, in place of an empty window;
    // a "/vi" run then ends, as the window's close does.
    if (const ListingOutcome listed = listarchiveview(zip, session, view); listed != ListingOutcome::Listed) {
        dialogs.message(unlistableText(archivePathOf(session), listed));
        forms::Unload(window);
        return;
    }
    window.Caption(session.currentName);
    window.Show(modal ? forms::vbModal : forms::vbModeless);
}

} // namespace decoder
