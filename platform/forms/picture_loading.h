#pragma once
// Big pictures in steps: the size from the header, the part a window shows decoded at full
// resolution, and the whole picture decoded on a worker thread. Pictures are turned round or
// over without touching the original.
#include "platform/forms/picture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace forms {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size in pixels a picture file declares, read from its header without decoding it. Empty
// when the file cannot be read, is no picture or is past the toolkit's pixel limit (*error says
// which: FileNotFound, InvalidPicture or TooLarge). The first call sets up the toolkit and
// belongs on the program's main thread; later ones may run on workers.
std::optional<PictureSize> pictureFileSize(const std::string& windowsPath, PictureError* error = nullptr);

// The size a picture file's header declares, past the pixel limit too (nothing is decoded):
// what a picture too large to show would measure. Empty when the file is no picture.
std::optional<PictureSize> declaredPictureSize(const std::string& windowsPath);

// Whether the file's reader decodes a part without decoding the rest (JPEG's does). Other
// readers decode the whole picture and cut the part from it, so a part saves them nothing.
bool pictureDecodesPartAlone(const std::string& windowsPath);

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
