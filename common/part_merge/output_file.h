#pragma once
// The merge's files: the output, staged beside its final name and renamed in only when whole (a
// reader of the old file is never cut short and a failed run leaves the old file, or nothing, in
// place), its failures named as the user knows the file; and the inputs, read by offset.
#include "common/part_merge/outcome.h"
#include "platform/system/atomic_file.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace part_merge {

class OutputFile {
public:
    // Opens the staged file beside `finalHostPath`. The outcomes name `shownName`.
    [[nodiscard]] Outcome create(const std::string& finalHostPath, const std::string& shownName);
    [[nodiscard]] Outcome write(std::string_view bytes);
    // Copies `length` bytes of `inFd` from `offset` on (fewer when the input ends first).
    [[nodiscard]] Outcome copyFrom(int inFd, std::int64_t offset, std::int64_t length);
    // Flushes when an old file is replaced, then renames over the final name.
    [[nodiscard]] Outcome commit();
    // The bytes written so far.
    std::int64_t written() const { return written_; }

private:
    [[nodiscard]] Outcome failed() const;

    sys::StagedFile file_;
    std::string shownName_;
    std::int64_t written_ = 0;
};

// Opens a host file for reading (regular files only); -1 with errno set otherwise.
int openForReading(const std::string& hostPath);

// A file opened for reading, closed when it goes out of scope; fd is -1 when it did not open.
struct InputFile {
    explicit InputFile(const std::string& hostPath) : fd(openForReading(hostPath)) {}
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    int fd;
};
// The length of an open file.
std::int64_t lengthOf(int fd);
// The first offset at or after `from` where `marker` starts, -1 when it does not occur.
std::int64_t findMarker(int fd, std::int64_t from, std::string_view marker);

} // namespace part_merge
