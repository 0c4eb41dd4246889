#pragma once
// A file written beside its target under a unique hidden name and renamed over the target only
// when complete; dropped (removed) when the job fails or is abandoned.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace decoder::books {

class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Creates the staging file in the folder of the host path `target`. False with errno set.
    [[nodiscard]] bool open(const std::string& target);
    [[nodiscard]] bool write(std::string_view bytes);
    // Copies the whole host file `source` in large blocks, calling `progress(done, total)` after
    // each block. False with errno set (ENOENT when the source is missing).
    template <class Progress>
    [[nodiscard]] bool appendFile(const std::string& source, Progress&& progress);
    // Flushes, closes and renames over the target. False with errno set; the staging file is
    // removed then.
    [[nodiscard]] bool commit();
    void drop();

private:
    [[nodiscard]] bool appendFileRaw(const std::string& source,
                                     void (*step)(void*, std::int64_t, std::int64_t), void* context);

    int fd_ = -1;
    std::string target_;
    std::string staging_;
};

template <class Progress>
bool StagedFile::appendFile(const std::string& source, Progress&& progress) {
    return appendFileRaw(
        source,
        [](void* context, std::int64_t done, std::int64_t total) {
            (*static_cast<std::remove_reference_t<Progress>*>(context))(done, total);
        },
        &progress);
}

} // namespace decoder::books
