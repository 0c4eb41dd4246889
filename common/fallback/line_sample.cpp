/*
 * Steps through the items to pick one data line, whose length decides how the fallback pass copies
 * the input.
 */
#include "common/fallback/line_sample.h"

#include "common/fallback/text_rules.h"
#include "common/textscan/text_reader.h"

#include <string>

namespace fallback {

std::size_t sampleDataLineLength(textscan::TextReader& reader) {
    std::string item;
    while (reader.readItem(item)) {
        if (item.size() > 14 && startsWithNoCase(item, "content-transf")) {
            reader.readItem(item);
            reader.readItem(item);
            // With 59 characters or fewer the search goes on for another header.
            if (item.size() > 59) break;
        }
    }
    for (int i = 0; i < 3; ++i) reader.readItem(item);
    return item.size();
}

} // namespace fallback
