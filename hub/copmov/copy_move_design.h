#pragma once
// Design-time shape of the copy/move window: every control with its place. Controls at
// a left edge of 9,700 twips or more are working controls the user never sees.
#include "hub/shell/control_design.h"

#include <vector>

namespace hub {

// Containers come before what they hold.
const std::vector<ControlRow>& copyMoveControls();

// The colour panel's controls inside frame1 (copyMove_colours_design.cpp).
void addColourPanelRows(std::vector<ControlRow>& rows);

inline constexpr const char* kCopyMoveCaption = "Info";
inline constexpr int kCopyMoveDesignWidth = 9700;
inline constexpr int kCopyMoveDesignHeight = 8400;
inline constexpr int kCopyMoveShownWidth = 9700;  // every resize sets it
inline constexpr int kCopyMoveLoadWidth = 9215;   // the width the load centres
inline constexpr int kCopyMoveTallHeight = 8400;  // on a screen of 9,000 twips or more
inline constexpr int kCopyMoveShortHeight = 6490; // below the recent destinations

} // namespace hub
