#pragma once
// The fallback pass: when the library found nothing in an input, a reworked copy of it is made
// (reformatted, or cut after its header or a binary prefix) for the library to try again.
// Deciding and copying live here; the caller decodes the copy it is given and reports.
#include "common/fallback/working_files.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace fallback {

struct FallbackSettings {
    // Sampled data-line lengths that lead to the reformat; any other length leads to the cut.
    std::vector<std::size_t> reformatLengths;
};

struct FallbackHooks {
    // Asked before each attempt (a cut starts a second one); false stops the pass.
    std::function<bool()> mayAttempt;
    // The long-name question over a cut copy; true ends the pass and the program.
    std::function<bool()> quitForLongName;
};

enum class FallbackEnd {
    Decode,  // decode `hostPathToDecode`
    Quit,    // the user chose to quit at the long-name question
    Stopped, // mayAttempt said no
};

struct FallbackPlan {
    FallbackEnd end = FallbackEnd::Decode;
    std::string hostPathToDecode;
};

// Works on `inputHostPath` (never changed); copies go into `files` (in the input's folder).
// A cut met again in the copy of a cut decodes that copy as it is.
FallbackPlan prepareFallback(const std::string& inputHostPath, WorkingFiles& files,
                             const FallbackSettings& settings, const FallbackHooks& hooks = {});

} // namespace fallback
