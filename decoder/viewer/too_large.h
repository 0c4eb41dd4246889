#pragma once
// Pictures past the pixel limit are never decoded; the viewer says so, with the size their
// header declares, in place of a blank window or an empty thumbnail.
#include <optional>
#include <string>

namespace decoder::viewer {

// The declared size of the picture at the Windows path, as "40,000 x 40,000", when it is too
// large to show; nothing for a picture that can be shown or a file that is no picture.
std::optional<std::string> tooLargeSize(const std::string& windowsPath);

// The picture window's message and the thumbnail's words for such a picture.
std::string tooLargeMessage(const std::string& name, const std::string& size);
std::string tooLargeThumbnailText(const std::string& size);

} // namespace decoder::viewer
