#pragma once
// Output names for decoded files. A name taken from inside the data is cut to a plain name that
// can only denote a file in the output folder (codec::plainNameFromEncoded); then a name that is free is chosen.
#include <optional>
#include <string>

namespace yenc {

// The host path of `name` in `hostFolder` (one "/" between them).
std::string hostPathIn(const std::string& hostFolder, const std::string& name);

// "pic.jpg" -> "pic-a.jpg": "-a" goes before the last "." that is not the name's last character,
// or at the end of a name without one.
std::string withDashA(const std::string& name);

enum class NamePolicy {
    AppendDashA,     // "-a" while a non-empty file of the name exists; an empty one is reused
    ReplaceExisting, // an existing file of the name is deleted first
};

// How many names the "-a" rule tries before it gives up.
constexpr int kMaxNameTries = 64;

// Picks the output name in `hostFolder` and leaves an empty file of that name there (without
// executable bits). Nothing when no name could be created within the bounded number of tries.
std::optional<std::string> chooseOutputName(const std::string& hostFolder, const std::string& name,
                                            NamePolicy policy);

} // namespace yenc
