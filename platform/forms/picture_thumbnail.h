#pragma once
// Small pictures of large files: the picture is scaled while it is decoded (JPEG decodes at a
// fraction of its size directly), so a thumbnail of a photo never holds the whole photo.
#include "platform/forms/picture.h"

#include <string>

namespace forms {

// Loads the picture at a Windows path shrunk to fit within maxWidth x maxHeight pixels, keeping
// its proportions; a picture that already fits loads at its own size. Same formats, limits and
// failures as LoadPicture.
Picture LoadPictureThumbnail(const std::string& windowsPath, int maxWidth, int maxHeight,
                             PictureError* error = nullptr);

} // namespace forms
