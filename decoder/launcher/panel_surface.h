#pragma once
// The option panel as the dots see it.
#include "decoder/launcher/shown_surface.h"
#include "decoder/launcher/swit.h"

namespace decoder {

class Swit::PanelSurface : public ShownSurface {
public:
    using ShownSurface::ShownSurface;
};

} // namespace decoder
