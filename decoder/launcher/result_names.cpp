/*
 * Helps with files just decoded: it spots names lacking a picture ending, renames without
 * overwriting, and tells a picture by its first bytes.
 */
#include "decoder/launcher/result_names.h"

#include "common/fallback/text_rules.h"
#include "common/yenc/output_name.h"
#include "platform/runtime/host_copy.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace decoder {

// The prefix is 10 characters, so something must follow it: "snapshot-f12" qualifies,
// "snapshot-f1.jpg" does not. The length test also keeps size() - 3 from wrapping round.
bool isSnapshotWithoutJpg(const std::string& name) {
    return name.size() > 10 && fallback::startsWithNoCase(name, "snapshot-f") &&
           !fallback::startsWithNoCase(std::string_view(name).substr(name.size() - 3), "jpg");
}

std::optional<std::string> renameToFreeName(const std::string& hostFolder, const std::string& from,
                                            const std::string& to) {
    std::string candidate = to;
    for (int i = 0; i < yenc::kMaxNameTries; ++i) {
        // The rename itself reports a taken name, so no separate check can go stale. Only EEXIST
        // leads to another try, with a name derived from the last candidate; other errors end at
        // once.
        const int error =
            rt::renameNoReplace(yenc::hostPathIn(hostFolder, from), yenc::hostPathIn(hostFolder, candidate));
        if (error == 0) return candidate;
        if (error != EEXIST) return std::nullopt;
        candidate = yenc::withDashA(candidate);
    }
    return std::nullopt;
}

PictureStart pictureStart(const std::string& hostPath) {
    // Non-blocking, so a pipe or device listed by name cannot hold the window.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return PictureStart::None;
    unsigned char head[3] = {};
    // A file shorter than three bytes, or a failed read, counts as no picture.
    const bool whole = ::read(fd, head, 3) == 3;
    ::close(fd);
    if (!whole) return PictureStart::None;
    if (head[0] == 'G' && head[1] == 'I' && head[2] == 'F') return PictureStart::Gif;
    if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return PictureStart::Jpeg;
    return PictureStart::None;
}

} // namespace decoder
