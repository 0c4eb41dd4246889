// Makes the format table's files of a seed in a folder, to hear or open them by hand:
//   format_table_make <folder> [seed]
#include "format_rows.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: format_table_make <folder> [seed]\n");
        return 2;
    }
    const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    const auto rows = format_table::drawRows(seed);
    int failed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/row%02zu.", i);
        const std::string path = argv[1] + std::string(name) + rows[i].extension;
        const bool made = rows[i].make(path);
        failed += !made;
        std::printf("%s %s: %s\n", made ? "made" : "FAILED", path.c_str(), rows[i].name.c_str());
    }
    return failed ? 1 : 0;
}
