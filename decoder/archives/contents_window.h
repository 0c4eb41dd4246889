#pragma once
// Opening the contents window on the current archive, and the module's adapters over the forms:
// the message boxes, and the contents window's list and labels as a listing's view.
#include "decoder/archives/archive_contents_window.h"
#include "decoder/archives/listing.h"
#include "decoder/archives/new_zip.h"

namespace decoder {

// Message boxes with the program's title; questions Yes/No with No the default.
class FormsArchiveDialogs : public ArchiveDialogs {
public:
    void message(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
};

// The contents window's list and labels.
class ContentsListing : public ListingView {
public:
    explicit ContentsListing(ArchiveContentsWindow& window) : w_(window) {}
    void Clear() override;
    void AddItem(const std::string& row) override;
    void totals(const std::string& uncompressed, const std::string& archiveLength) override;
    void itemCount(const std::string& text) override;

private:
    ArchiveContentsWindow& w_;
};

// Loads `ArchiveContentsWindow`, fills it from the archive currentDir\currentName, captions it with
// currentName and shows it (modal for the create wizard's last step). A file that does not list
// (missing, empty, no ZIP file, cut short, damaged) is told once and no window shows; after "/vi"
// the program then ends.
void showContentsWindow(NewZip& zip, Session& session, ArchiveDialogs& dialogs, bool modal = false);

} // namespace decoder
