#pragma once
// The launcher's side of the picture viewer: the windows of the launcher that the viewer opens.
#include "decoder/viewer/viewer.h"

namespace decoder {

class ViewerSide : public viewer::ViewerCalls {
public:
    void copyPictureOut(const std::string& name, const std::string& folder) override;
};

} // namespace decoder
