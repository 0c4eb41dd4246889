/*
 * Decides whether a picture is refused for its size and words the refusal; the text from
 * tooLargeSize is the size the two message functions put into their wording.
 */
#include "decoder/viewer/too_large.h"

#include "platform/forms/picture_loading.h"

namespace decoder::viewer {

namespace {

// "65,000"
std::string grouped(int value) {
    std::string digits = std::to_string(value);
    // Goes from the right, so no comma shifts a place still to come: 1234567 is cut at 4, then at
    // 1.
    for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(std::size_t(at), ",");
    return digits;
}

} // namespace

std::optional<std::string> tooLargeSize(const std::string& windowsPath) {
    forms::PictureError error = forms::PictureError::None;
    // A size returned means the picture can be shown; of the failures, only TooLarge goes on.
    if (forms::pictureFileSize(windowsPath, &error) || error != forms::PictureError::TooLarge)
        return std::nullopt;
    const std::optional<forms::PictureSize> size = forms::declaredPictureSize(windowsPath);
    if (!size) return std::nullopt;
    return grouped(size->width) + " x " + grouped(size->height);
}

std::string tooLargeMessage(const std::string& name, const std::string& size) {
    return "   " + name + " is too large to show: it measures " + size + " pixels.";
}

std::string tooLargeThumbnailText(const std::string& size) {
    return "Too large to show\n" + size + " pixels";
}

} // namespace decoder::viewer
