#pragma once
// A film's pictures: its video stream decoded on a thread of its own and handed over, converted
// to 32-bit RGB at the size its window wants, as the frame due at the film's clock. The clock
// is whoever plays the film (its sound as heard, or a clock of its own for a film without
// sound); it is told by showAt, and a clock that holds still holds the picture.
#include "platform/media/device.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace media {

// One frame: rows of 0xffRRGGBB words, top first.
struct FilmPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::int64_t atMs = 0; // when it is due on the film's clock
};

class FilmPictures {
public:
    using Show = std::function<void(FilmPicture)>;
    // Reads the film's header. CannotLoad for a file that is no film, NoPicture for one that
    // holds sound but no picture. `show` is called on the pictures' own thread.
    [[nodiscard]] static Answer<std::unique_ptr<FilmPictures>> open(const std::string& hostPath, Show show);
    ~FilmPictures();
    FilmPictures(const FilmPictures&) = delete;
    FilmPictures& operator=(const FilmPictures&) = delete;

    VideoSize naturalSize() const { return natural_; }
    double framesPerSecond() const { return framesPerSecond_; }
    std::int64_t lengthMs() const { return lengthMs_; }
    bool hasSound() const { return hasSound_; }

    // The frame due at `ms` on the film's clock is shown (the first before it starts, the last
    // after it ends). Frames the clock has passed are decoded but not shown; a clock that goes
    // back or leaps ahead makes the pictures seek.
    void showAt(std::int64_t ms);
    // The size pictures are converted to; 0 or less for the film's own. The frame showing is
    // shown again at the new size.
    void setSize(int width, int height);
    // Pictures handed to `show` so far.
    std::uint64_t shown() const;

    struct Decoder;

private:
    FilmPictures() = default;
    void run();

    VideoSize natural_;
    double framesPerSecond_ = 0;
    std::int64_t lengthMs_ = 0;
    bool hasSound_ = false;
    struct Shared;
    std::unique_ptr<Shared> shared_;
    std::unique_ptr<Decoder> decoder_;
};

} // namespace media
