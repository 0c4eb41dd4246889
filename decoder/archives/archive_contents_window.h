#pragma once
// The contents window: an archive's rows, its entry count and its two sizes, shown
// without opening the archive. It places itself, shows the archive's own length, closes, and
// ends the program when the program was started only to view.
#include "platform/forms/forms.h"

namespace decoder {

class ArchiveContentsWindow : public forms::Form {
public:
    ArchiveContentsWindow();

    forms::Label Label5;                      // the entry count, " items"
    forms::ControlArray<forms::Label> Label6; // the column headings
    forms::ListBox List1;                     // one row per entry
    forms::Label Label3;                      // "Size Compressed:"
    forms::Label Label2;                      // the archive file's length
    forms::Label Label4;                      // "Size Uncompressed:"
    forms::Label Label1;                      // the total of the original sizes
    forms::CommandButton Command1;            // "Close"

    void Form_Load();
    void command1_Click();
    void Form_Unload(int& Cancel);
};

extern forms::FormRef<ArchiveContentsWindow> archiveContentsWindow;

} // namespace decoder
