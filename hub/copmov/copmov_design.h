#pragma once
// Design-time shape of the copy/move window copmov: every control with its place. Controls at
// a left edge of 9,700 twips or more are working controls the user never sees.
#include "hub/shell/control_design.h"

#include <vector>

namespace hub {

// Containers come before what they hold.
const std::vector<ControlRow>& copmovControls();

// The colour panel's controls inside frame1 (copmov_colours_design.cpp).
void addColourPanelRows(std::vector<ControlRow>& rows);

inline constexpr const char* kCopmovCaption = "Info";
inline constexpr int kCopmovDesignWidth = 9700;
inline constexpr int kCopmovDesignHeight = 8400;
inline constexpr int kCopmovShownWidth = 9700;  // every resize sets it
inline constexpr int kCopmovLoadWidth = 9215;   // the width the load centres
inline constexpr int kCopmovTallHeight = 8400;  // on a screen of 9,000 twips or more
inline constexpr int kCopmovShortHeight = 6490; // below the recent destinations

} // namespace hub
