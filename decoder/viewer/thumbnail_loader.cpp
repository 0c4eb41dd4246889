/*
 * Decodes thumbnails on worker threads and keeps the results in memory. A new fill replaces the
 * queue under its own number, workers take jobs from the front, and finished pictures wait in a
 * ready list until the caller collects them. One mutex guards this shared state, while decoding
 * and reading file times run outside it, so a slow file does not hold up the caller or the other
 * workers.
 */
#include "decoder/viewer/thumbnail_loader.h"

#include "platform/forms/picture_loading.h"
#include "platform/forms/picture_thumbnail.h"
#include "platform/runtime/host_paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace decoder::viewer {

namespace {
constexpr std::size_t kKeptLimit = 20000; // about 600 MB at most of slot-sized pictures
}

ThumbnailLoader::ThumbnailLoader(Decode decode, int workers) : decode_(std::move(decode)) {
    if (!decode_)
        decode_ = [](const std::string& path, int w, int h) {
            return forms::LoadPictureThumbnail(path, w, h);
        };
    // The toolkit's picture support is set up on this thread before any worker decodes.
    (void)forms::pictureFileSize("");
    // hardware_concurrency may return 0 when the count is unknown, so at least one worker is
    // started.
    if (workers <= 0) workers = std::max(1, int(std::thread::hardware_concurrency()));
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

ThumbnailLoader::~ThumbnailLoader() {
    {
        // Setting the flag under the mutex keeps a worker from missing the wake-up between testing
        // its condition and going to sleep. A decode already running is finished before join
        // returns.
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

// The modification time in nanoseconds is part of the key, so a rewritten file no longer finds its
// old thumbnail. 0 stands for a file that cannot be reached.
std::int64_t ThumbnailLoader::fileStamp(const std::string& path) {
    std::string host;
    struct stat st {};
    if (!rt::hostPathOf(path, host) || ::stat(host.c_str(), &st) != 0) return 0;
    return std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

int ThumbnailLoader::beginFill(const std::vector<std::string>& page, const std::vector<std::string>& rest,
                               int width, int height) {
    std::lock_guard lock(mutex_);
    const int fill = ++lastFill_;
    queue_.clear(); // an older fill's waiting work is dropped
    for (const auto* list : {&page, &rest})
        for (const std::string& path : *list) queue_.push_back({fill, path, width, height});
    wake_.notify_all();
    return fill;
}

std::optional<forms::Picture> ThumbnailLoader::kept(const std::string& path, int width, int height) {
    const Key key{path, width, height, fileStamp(path)};
    std::lock_guard lock(mutex_);
    const auto it = kept_.find(key);
    if (it == kept_.end()) return std::nullopt;
    return it->second;
}

std::vector<ThumbnailLoader::Ready> ThumbnailLoader::takeReady() {
    std::lock_guard lock(mutex_);
    return std::exchange(ready_, {});
}

bool ThumbnailLoader::busy(int fill) {
    std::lock_guard lock(mutex_);
    const auto running = running_.find(fill);
    return (running != running_.end() && running->second > 0) ||
           std::any_of(queue_.begin(), queue_.end(), [fill](const Job& j) { return j.fill == fill; });
}

// A fill whose waiting jobs were dropped by a newer one counts as done once its running jobs end.
void ThumbnailLoader::waitFor(int fill) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] {
        const auto running = running_.find(fill);
        return (running == running_.end() || running->second == 0) &&
               std::none_of(queue_.begin(), queue_.end(), [fill](const Job& j) { return j.fill == fill; });
    });
}

void ThumbnailLoader::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            // Counted under the same lock as the pop, so busy and waitFor see the job either
            // queued or running, with no gap between.
            ++running_[job.fill];
        }
        const Key key{job.path, job.width, job.height, fileStamp(job.path)};
        bool known = false;
        {
            std::lock_guard lock(mutex_);
            known = kept_.count(key) > 0;
        }
        forms::Picture picture = known ? forms::Picture{} : decode_(job.path, job.width, job.height);
        {
            std::lock_guard lock(mutex_);
            if (!known) {
                // At the limit the whole store is emptied rather than its oldest entries, as no
                // order of use is recorded.
                if (kept_.size() >= kKeptLimit) kept_.clear();
                kept_[key] = picture;
            }
            // A job overtaken by a newer fill still leaves its picture in the store, but is not
            // reported as ready.
            if (job.fill == lastFill_) ready_.push_back({job.fill, job.path, known ? kept_[key] : picture});
            if (--running_[job.fill] == 0) running_.erase(job.fill);
        }
        idle_.notify_all();
    }
}

} // namespace decoder::viewer
