#include "platform/zip/item_list.h"

namespace zipio {

std::vector<std::string> parseItemList(std::string_view list) {
    std::vector<std::string> names;
    std::size_t i = 0;
    while (i < list.size()) {
        if (list[i] == ' ') {
            ++i;
        } else if (list[i] == '"') {
            const std::size_t close = list.find('"', i + 1);
            if (close == std::string_view::npos) break;
            names.emplace_back(list.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            std::size_t end = list.find(' ', i);
            if (end == std::string_view::npos) end = list.size();
            names.emplace_back(list.substr(i, end - i));
            i = end;
        }
    }
    return names;
}

} // namespace zipio
