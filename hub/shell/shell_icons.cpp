#include "hub/shell/shell_icons.h"

#include "platform/forms/shell_icons.h"
#include "platform/runtime/filesystem.h"

namespace hub {

void drawshellicon(const std::string& path, forms::PictureBox& target, int size) {
    if (size != 16 && size != 32) return;
    const std::optional<int> attributes = rt::getAttr(path);
    if (!attributes) return;
    // The icon theme's picture for the file's type (a folder's for folders).
    const forms::Picture icon = forms::shellIcon(path, size);
    const double side = target.ScaleX(size, forms::vbPixels, target.ScaleMode());
    const double sideY = target.ScaleY(size, forms::vbPixels, target.ScaleMode());
    target.PaintPicture(icon, 0, 0, side, sideY);
}

} // namespace hub
