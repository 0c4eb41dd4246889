#include "decoder/launcher/result_names.h"

#include "common/fallback/text_rules.h"
#include "common/yenc/output_name.h"
#include "platform/runtime/host_copy.h"

#include <cerrno>
#include <filesystem>

namespace decoder {

bool isSnapshotWithoutJpg(const std::string& name) {
    return name.size() > 10 && fallback::startsWithNoCase(name, "snapshot-f") &&
           !fallback::startsWithNoCase(std::string_view(name).substr(name.size() - 3), "jpg");
}

std::optional<std::string> renameToFreeName(const std::string& hostFolder, const std::string& from,
                                            const std::string& to) {
    std::string candidate = to;
    for (int i = 0; i < yenc::kMaxNameTries; ++i) {
        const int error =
            rt::renameNoReplace(yenc::hostPathIn(hostFolder, from), yenc::hostPathIn(hostFolder, candidate));
        if (error == 0) return candidate;
        if (error != EEXIST) return std::nullopt;
        candidate = yenc::withDashA(candidate);
    }
    return std::nullopt;
}

} // namespace decoder
