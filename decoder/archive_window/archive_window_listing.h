#pragma once
// The archive window's full list as the ZIP module fills and extracts it.
#include "decoder/archive_window/archive_window.h"
#include "decoder/archives/extraction.h"
#include "decoder/archives/listing.h"

namespace decoder {

// The listing fills `List1`, the archive's length into `Label18` and the entries' total into
// `Label20`.
class ArchiveWindowListing : public ListingView {
public:
    explicit ArchiveWindowListing(ArchiveWindow& window) : w_(window) {}
    void Clear() override { w_.List1.Clear(); }
    void AddItem(const std::string& row) override { w_.List1.AddItem(row); }
    void totals(const std::string& uncompressed, const std::string& archiveLength) override {
        w_.Label20.Caption(uncompressed);
        w_.Label18.Caption(archiveLength);
    }

private:
    ArchiveWindow& w_;
};

// Every row of the full list marked for extraction. The list holds one selection at a time, so
// marking them one after the other leaves the last one selected, and that is all it keeps.
class AllRowsMarked : public EntryRows {
public:
    explicit AllRowsMarked(forms::ListBox& list) : list_(list) { list_.ListIndex(list_.ListCount() - 1); }
    int ListCount() const override { return list_.ListCount(); }
    bool Selected(int) const override { return true; }
    void Selected(int, bool) override {}

private:
    forms::ListBox& list_;
};

} // namespace decoder
