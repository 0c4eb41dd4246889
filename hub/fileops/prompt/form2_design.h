#pragma once
// Design-time shape of the prompt dialog Form2: every control inside its background Picture7.
#include "hub/shell/control_design.h"

#include <vector>

namespace hub {

inline constexpr int kForm2Width = 6610;
inline constexpr int kForm2Height = 3750;

// Containers come before what they hold.
const std::vector<ControlRow>& form2Controls();

// The skin panel Picture1 and its picture picker Frame1 (form2_skin_design.cpp).
void addSkinPanelRows(std::vector<ControlRow>& rows);

// The picker's picture files.
inline constexpr const char* kSkinPattern = "*.bmp;*.gif;*.jpg;*.jpeg";

} // namespace hub
