#pragma once
// Design-time shape of the prompt dialog: every control inside its background Picture7.
#include "hub/shell/control_design.h"

#include <vector>

namespace hub {

inline constexpr int kPromptDialogWidth = 6610;
inline constexpr int kPromptDialogHeight = 3750;

// Containers come before what they hold.
const std::vector<ControlRow>& promptDialogControls();

// The skin panel Picture1 and its picture picker Frame1 (prompt_dialog_skin_design.cpp).
void addSkinPanelRows(std::vector<ControlRow>& rows);

// The picker's picture files.
inline constexpr const char* kSkinPattern = "*.bmp;*.gif;*.jpg;*.jpeg";

} // namespace hub
