#pragma once
// Thumbnails for the panel, decoded at slot size on a pool of all cores, never on the caller's
// thread. A fill hands over its page (decoded first) and the rest of its work list (decoded
// after, in the background); each fill carries a number, and a newer fill drops what an older
// one still had waiting. Decoded thumbnails are kept by path, size and file time, so paging
// back and forth shows a page at once. Results are collected on the caller's thread.
#include "platform/forms/picture.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace decoder::viewer {

class ThumbnailLoader {
public:
    // Decodes one picture shrunk to fit width x height pixels (an empty picture on failure).
    using Decode = std::function<forms::Picture(const std::string& path, int width, int height)>;
    struct Ready {
        int fill = 0;
        std::string path;
        forms::Picture picture;
    };

    explicit ThumbnailLoader(Decode decode = {}, int workers = 0); // 0: one per core
    ~ThumbnailLoader();
    ThumbnailLoader(const ThumbnailLoader&) = delete;
    ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

    // Starts a fill and returns its number; paths already kept are not decoded again.
    int beginFill(const std::vector<std::string>& page, const std::vector<std::string>& rest, int width,
                  int height);
    // A kept thumbnail of the file as it is now.
    std::optional<forms::Picture> kept(const std::string& path, int width, int height);
    // What has been decoded since the last call, of any fill.
    std::vector<Ready> takeReady();
    // Whether work of the given fill is still queued or decoding.
    bool busy(int fill);
    // Blocks until the fill's work is done (benchmarks and tests).
    void waitFor(int fill);

private:
    struct Job {
        int fill;
        std::string path;
        int width, height;
    };
    using Key = std::tuple<std::string, int, int, std::int64_t>;
    static std::int64_t fileStamp(const std::string& path);
    void work();

    Decode decode_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::map<int, int> running_; // fill number -> jobs decoding now
    std::map<Key, forms::Picture> kept_;
    std::vector<Ready> ready_;
    int lastFill_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

} // namespace decoder::viewer
