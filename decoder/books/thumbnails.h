#pragma once
// Ready-made thumbnails of pictures: each picture decoded shrunk, drawn 100 pixels wide (or 80
// high) at the top-left of an 81 x 61 surface of the window colour and kept as a 24-bit BMP
// file of 14938 bytes. A job's thumbnails are made on all cores and handed back in list order.
#include "platform/forms/colour.h"
#include "platform/forms/picture.h"

#include <functional>
#include <string>
#include <vector>

namespace decoder::books {

inline constexpr int kThumbnailSurfaceWidth = 81;
inline constexpr int kThumbnailSurfaceHeight = 61;

struct ThumbnailSize {
    int width = 0;
    int height = 0;
    bool operator==(const ThumbnailSize&) const = default;
};

// The drawn size: a picture at least as wide as high 100 wide, otherwise 80 high; the other
// side in proportion, rounded to the nearest pixel (a half to the even neighbour).
ThumbnailSize thumbnailDrawSize(int width, int height);

// "Please wait - Creating Thumbview " + number + " of " + count.
std::string thumbviewCaption(int number, int count);

struct Thumbnail {
    std::string bitmap; // the BMP file's bytes; "" when the picture could not be read
    forms::PictureError error = forms::PictureError::None;
};

// One picture's thumbnail on a surface of the (plain 24-bit) background colour.
Thumbnail makeThumbnail(const std::string& windowsPath, forms::Colour background);

// The thumbnails of all pictures, made on all cores. `before(i)` runs on the calling thread,
// in list order, before picture i's thumbnail is waited for; returning false stops the job
// (the rest are not made). After a failure no further pictures are started.
std::vector<Thumbnail> makeThumbnails(const std::vector<std::string>& windowsPaths, forms::Colour background,
                                      const std::function<bool(int)>& before);

} // namespace decoder::books
