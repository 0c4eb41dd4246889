#pragma once
// The create wizard's controls on the launcher's page `Picture4`: each designed off the page
// (to the right of its visible 3,615 x 2,174 twips), and the places each step moves them to.
#include "decoder/launcher/launcher_design.h"

#include <string>
#include <vector>

namespace decoder {

// Adds the wizard's controls to the launcher's design: step and mode texts, the folder, name and
// files pages, the buttons, the hidden "Keep paths" box and the two option frames' buttons.
void addCreateWizardRows(std::vector<DesignRow>& rows);

enum class WizardPage { Folder, Name, Files };

struct PagePlace {
    std::string key;
    forms::Rect at;
};

// Where a page's controls stand while the page is shown.
const std::vector<PagePlace>& wizardPagePlaces(WizardPage page);

// The visible area of the page.
inline constexpr int kWizardPageWidth = 3615;
inline constexpr int kWizardPageHeight = 2174;

} // namespace decoder
