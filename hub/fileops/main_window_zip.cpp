// The ZIP module bound to the main window's hidden list List1.
#include "hub/fileops/new_zip.h"

#include "hub/fileops/zip_listing.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

namespace hub {

namespace {

class ListBoxRows final : public ZipRowList {
public:
    explicit ListBoxRows(forms::ListBox& list) : list_(list) {}
    int ListCount() const override { return list_.ListCount(); }
    bool Selected(int row) const override { return list_.Selected(row); }
    void Clear() override { list_.Clear(); }
    void AddItem(const std::string& row) override { list_.AddItem(row); }

private:
    forms::ListBox& list_;
};

// The rows of a list, each one taken as selected.
class EveryRow final : public ZipRowList {
public:
    explicit EveryRow(forms::ListBox& list) : list_(list) {}
    int ListCount() const override { return list_.ListCount(); }
    bool Selected(int) const override { return true; }
    void Clear() override { list_.Clear(); }
    void AddItem(const std::string& row) override { list_.AddItem(row); }

private:
    forms::ListBox& list_;
};

// One set of records for the whole run, as the module keeps them.
NewZip& module() {
    static NewZip zip;
    return zip;
}

ZipPlace place() { return {state().zipSourceDir, state().zipFileName, state().zipTargetDir}; }

} // namespace

bool ziplist() {
    ListBoxRows rows(mainWindow->List1);
    return ziplist(module(), place(), rows);
}

void zipextract() {
    ListBoxRows rows(mainWindow->List1);
    (void)zipextract(module(), place(), rows);
}

zipio::UnzipResult zipextractAll() {
    EveryRow rows(mainWindow->List1);
    return zipextract(module(), place(), rows);
}

} // namespace hub
