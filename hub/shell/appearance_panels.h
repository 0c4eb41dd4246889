#pragma once
// The setup wizard's two Appearance panels: the colour panel in the copy/move window and the
// skin panel in the prompt dialog. Each opens modally; the wizard is gone once either is shown.
namespace hub {

// Samples the main window's colours into the panel and shows it; unloads the wizard when it closes.
void colourPanelShow();

// Shows the skin panel with the skin value in force and the main surface's picture.
void skinPanelShow();

} // namespace hub
