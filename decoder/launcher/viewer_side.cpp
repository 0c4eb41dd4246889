#include "decoder/launcher/viewer_side.h"

#include "decoder/launcher/form4.h"

namespace decoder {

void ViewerSide::copyPictureOut(const std::string& name, const std::string& folder) {
    Form4& copy = *form4;
    copy.Caption(kCopyFaceCaption);
    copy.Command1.Caption("Copy here");
    copy.Label1.Caption(name);
    copy.Label2.Caption(folder);
    copy.Show();
}

} // namespace decoder
