#pragma once
// Big pictures in steps: the size from the header, the part a window shows decoded at full
// resolution, and the whole picture decoded on a worker thread. Pictures are turned round or
// over without touching the original.
#include "platform/forms/picture.h"

#include <functional>
#include <memory>
#include <string>

namespace forms {

struct PictureSize {
    int width = 0, height = 0; // pixels
    PictureError error = PictureError::None;
};

// The picture's size as its header tells it; nothing is decoded. A picture past the toolkit's
// pixel limit gives TooLarge.
PictureSize ReadPictureSize(const std::string& windowsPath);

// The part x, y, w, h (pixels, cut to the picture) decoded at full resolution, as a picture of
// the whole picture's size of which only that part draws.
Picture LoadPicturePart(const std::string& windowsPath, int x, int y, int w, int h,
                        PictureError* error = nullptr);

// The picture turned over left to right and/or top to bottom (a part stays where it mirrors to).
Picture mirroredPicture(const Picture& picture, bool horizontal, bool vertical);

// The whole picture decoding on a worker thread (as LoadPicture would); `done` runs on the
// user-interface thread once it is ready, unless the decode was dropped before then.
class PictureDecode {
public:
    using Done = std::function<void(Picture, PictureError)>;
    static std::unique_ptr<PictureDecode> start(const std::string& windowsPath, Done done);
    // Dropping the decode drops its result too.
    ~PictureDecode();
    PictureDecode(const PictureDecode&) = delete;
    PictureDecode& operator=(const PictureDecode&) = delete;

    struct Shared;

private:
    explicit PictureDecode(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    std::shared_ptr<Shared> shared_;
};

} // namespace forms
