#pragma once
// The option panel as the dots see it.
#include "common/shown_surface.h"
#include "decoder/launcher/swit.h"

namespace decoder {

class Swit::PanelSurface : public common::ShownSurface {
public:
    using common::ShownSurface::ShownSurface;
};

} // namespace decoder
