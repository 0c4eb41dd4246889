/*
 * Judges the first argument alone and returns an exit status to end with, or nothing to go on.
 */
#include "platform/system/program_options.h"

#include <cstdio>

namespace sys {

std::optional<int> answerProgramOptions(int argc, char** argv, const std::string& usage) {
    if (argc < 2 || !argv[1]) return std::nullopt;
    const std::string first = argv[1];
    std::string program = argv[0] ? argv[0] : "";
    program = program.substr(program.rfind('/') + 1);
    if (program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0)
        program.resize(program.size() - 4);
    // Help must stand alone: "--help x" falls through to the unknown-option answer, while "-h x"
    // goes on to the program.
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (first.rfind("--", 0) != 0) return std::nullopt;
    std::fprintf(stderr, "%s: unknown option %s (%s --help)\n", program.c_str(), first.c_str(),
                 program.c_str());
    return 2;
}

} // namespace sys
