// What counts as selected in each view, and selecting every file.
#include "hub/browser/view_layout.h"
#include "hub/shell/frmopensave.h"
#include "hub/shell/hub_state.h"

namespace hub {

std::vector<std::string> FrmOpensaveForm::selectedEntries() {
    std::vector<std::string> entries;
    // Labels past the listing's end show nothing and select nothing.
    const int count = listingCount();
    switch (state().settings.viewMode) {
    case 1:
        for (int i = 1; i <= kLabelsOnScreen && firstShown + i <= count; ++i)
            if (Label20.exists(i) && Label20[i].BackStyle() == forms::vbOpaque)
                entries.push_back(listingName(firstShown + i));
        break;
    case 2:
        // Gathering clears the picture grid's highlight.
        for (int i = 0; i < kPictureSlots; ++i)
            if (Lab.exists(i) && Lab[i].BackStyle() == forms::vbOpaque) {
                if (firstShown + i + 1 <= count)
                    entries.push_back(listingName(firstShown + i + 1));
                Lab[i].BackStyle(forms::vbTransparent);
            }
        break;
    case 3:
    case 4:
    case 5:
        for (int n = 1; n <= count; ++n)
            if (listingSelected(n))
                entries.push_back(listingName(n));
        break;
    default: break;
    }
    return entries;
}

void FrmOpensaveForm::selectall() {
    if (state().settings.viewMode < 3)
        vuefmt(3);
    for (int n = 1; n <= listingCount(); ++n) {
        const std::string text = listingText(n);
        listingSelect(n, text.empty() || text[0] != '\\');
    }
    ListView1.SetFocus();
}

} // namespace hub
