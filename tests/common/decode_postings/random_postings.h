#pragma once
// Postings damaged at random from a seed: one form or several in one file, files of any size, and
// up to a few damages at random places, of random kinds, with random characters (in and out of the
// form's alphabet). Each file says what a user must get from it, and why where nothing can be
// demanded.
#include "tests/common/decode_postings/damaged_postings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace damaged {

enum class Want {
    Exact,          // the file exact, nothing said about it
    ExactMaybeTold, // the file exact; a message may name it (a line passed over)
    ExactOrTold,    // exact, or a message names it with its true reason
    Unjudged,       // no reader could see the damage: `why` says so
};

struct FileWant {
    Want want = Want::Exact;
    std::string why;         // for Unjudged
    std::string falseReason; // a message naming the file must not say this
    // Where the damage hit the line that holds the file's own name (a BinHex header), no reader
    // can name the file by it: a message that holds one of these texts names it.
    std::vector<std::string> toldAs;
    // A character of the line that gives the file's name was hit: it may come out, and be told,
    // under its name with that character changed or gone.
    bool nameHit = false;
};

struct RandomCase {
    std::string label; // the forms and the damages done, for the failure message
    Posting posting;
    std::vector<FileWant> wants; // one for each of posting.files
};

// The case numbered `index` of the table drawn from `seed`.
RandomCase randomCase(std::uint64_t seed, std::size_t index);

// The texts that start the messages the judge tells apart.
inline constexpr const char* kCutShortReason = "breaks off before its end";

} // namespace damaged
