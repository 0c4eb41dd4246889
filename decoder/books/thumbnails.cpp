/*
 * Turns picture files into small BMP thumbnails, singly or as a job over a list. A picture's size
 * is read, a drawn size worked out from it, and the picture loaded at that size and painted on the
 * fixed surface. In a job, worker threads take list positions from a shared counter and store
 * results and ready marks under one mutex, while the calling thread collects them in list order.
 * The workers use the caller's locals, so they are joined before the results are cut and returned.
 */
#include "decoder/books/thumbnails.h"

#include "platform/forms/picture_loading.h"
#include "platform/forms/picture_surface.h"
#include "platform/forms/picture_thumbnail.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace decoder::books {

namespace {

constexpr int kWideSide = 100;
constexpr int kHighSide = 80;

// Scales `across` by side / along: 640 x 480 gives 100 / 640 * 480 = 75. The floor of 1 keeps a
// thin picture drawable, as 1000 x 2 works out at 0.2 and would round to 0.
int proportional(int side, int along, int across) {
    return std::max(1, int(std::nearbyint(double(side) / along * across)));
}

} // namespace

ThumbnailSize thumbnailDrawSize(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    if (width >= height) return {kWideSide, proportional(kWideSide, width, height)};
    return {proportional(kHighSide, height, width), kHighSide};
}

std::string thumbviewCaption(int number, int count) {
    return "Please wait - Creating Thumbview " + std::to_string(number) + " of " + std::to_string(count);
}

Thumbnail makeThumbnail(const std::string& windowsPath, forms::Colour background) {
    Thumbnail result;
    const std::optional<forms::PictureSize> size = forms::pictureFileSize(windowsPath, &result.error);
    if (!size) return result;
    const ThumbnailSize draw = thumbnailDrawSize(size->width, size->height);
    const forms::Picture picture =
        forms::LoadPictureThumbnail(windowsPath, draw.width, draw.height, &result.error);
    if (picture.empty()) return result;
    result.bitmap = forms::stretchedBitmapFile(picture, draw.width, draw.height, kThumbnailSurfaceWidth,
                                               kThumbnailSurfaceHeight, background);
    if (result.bitmap.empty()) result.error = forms::PictureError::InvalidPicture;
    return result;
}

std::vector<Thumbnail> makeThumbnails(const std::vector<std::string>& windowsPaths, forms::Colour background,
                                      const std::function<bool(int)>& before) {
    const int n = int(windowsPaths.size());
    std::vector<Thumbnail> results(std::size_t(n), Thumbnail{});
    std::vector<char> ready(std::size_t(n), 0);
    std::mutex mutex;
    std::condition_variable readyChanged;
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};

    // The toolkit is set up here, on the calling thread, before any worker decodes.
    (void)forms::pictureFileSize("");
    auto work = [&] {
        for (int i = next++; i < n && !stop; i = next++) {
            Thumbnail made = makeThumbnail(windowsPaths[std::size_t(i)], background);
            if (made.bitmap.empty()) stop = true;
            std::lock_guard lock(mutex);
            results[std::size_t(i)] = std::move(made);
            ready[std::size_t(i)] = 1;
            readyChanged.notify_all();
        }
    };
    // hardware_concurrency may return 0, hence the lower bound of 1; max(1, n) keeps the bounds in
    // order for an empty list.
    const int workerCount = std::clamp(int(std::thread::hardware_concurrency()), 1, std::max(1, n));
    std::vector<std::thread> workers;
    for (int w = 0; w < workerCount && n > 0; ++w) workers.emplace_back(work);

    int made = 0;
    for (; made < n; ++made) {
        if (before && !before(made)) break;
        std::unique_lock lock(mutex);
        // Pictures are started in list order and a started one is always finished, so this
        // one is ready before long even after another failed.
        readyChanged.wait(lock, [&] { return ready[std::size_t(made)] != 0; });
        if (results[std::size_t(made)].bitmap.empty()) {
            // Counting the failed picture in makes the returned list end with the entry that
            // carries its error; a stop from `before` leaves its picture out.
            ++made;
            break;
        }
    }
    stop = true;
    for (std::thread& worker : workers) worker.join();
    results.resize(std::size_t(made));
    return results;
}

} // namespace decoder::books
