/*
 * Filters a selection against the names already chosen and words the count label, without touching
 * a control.
 */
#include "decoder/create_wizard/wizard_picks.h"

#include "decoder/create_wizard/wizard_texts.h"

#include <algorithm>

namespace decoder {

WizardPicks pickNames(const std::vector<std::string>& selected, const std::vector<std::string>& chosen) {
    WizardPicks out;
    // A copy that grows with each accepted name, so repeats within the selection are caught too:
    // a, b, a against a chosen b adds a once.
    std::vector<std::string> known = chosen;
    for (const std::string& name : selected) {
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        known.push_back(name);
        out.added.push_back(name);
    }
    // Any new name changes the count, whichever name came last.
    out.updateLabels = selected.empty() || !out.added.empty();
    return out;
}

std::string pickedCountText(int count) { return std::to_string(count) + wizard_texts::kFilesSuffix; }

} // namespace decoder
