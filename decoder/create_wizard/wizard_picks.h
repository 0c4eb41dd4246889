#pragma once
// The chooser's Select in the wizard's picking modes, as a plain rule: which of the selected
// names join the wizard's lists, and whether the count and step texts follow.
#include <string>
#include <vector>

namespace decoder {

struct WizardPicks {
    std::vector<std::string> added; // in the order selected
    // True when a selected name was new, or nothing was selected: the count label, "Done" and the
    // step-four text follow.
    bool updateLabels = false;
};

// A name is new unless `chosen` (the chooser's list of names picked so far) holds it exactly
// (case counts, the folder does not). A name selected twice is added once.
WizardPicks pickNames(const std::vector<std::string>& selected, const std::vector<std::string>& chosen);

// The count label's text: the number of picked files and " files".
std::string pickedCountText(int count);

} // namespace decoder
