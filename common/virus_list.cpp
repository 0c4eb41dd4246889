#include "common/virus_list.h"

#include "common/list_file.h"
#include "platform/runtime/numbers.h"

namespace common {

std::optional<double> sizeOfItem(const std::string& item) {
    if (item.empty() || item[0] != '=') return std::nullopt;
    return rt::roundHalfEven(rt::val(std::string_view(item).substr(1)));
}

std::vector<VirusMatch> virusListMatches(const std::string& listPath, const std::string& lowerName,
                                         std::optional<std::uint64_t> fileLength, SizeItems sizes) {
    touchFile(listPath);
    std::vector<VirusMatch> matches;
    for (const std::string& item : readListItems(listPath)) {
        if (const std::optional<double> size = sizeOfItem(item)) {
            if (sizes == SizeItems::Checked && fileLength && *size == static_cast<double>(*fileLength))
                matches.push_back(VirusMatch::Size);
        } else if (item == lowerName) {
            matches.push_back(VirusMatch::Name);
        }
    }
    return matches;
}

} // namespace common
