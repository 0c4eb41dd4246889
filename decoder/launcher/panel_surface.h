#pragma once
// The option panel as the dots see it.
#include "common/shown_surface.h"
#include "decoder/launcher/launcher_window.h"

namespace decoder {

class LauncherWindow::PanelSurface : public common::ShownSurface {
public:
    using common::ShownSurface::ShownSurface;
};

} // namespace decoder
