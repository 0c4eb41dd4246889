#pragma once
// Inputs as real mailboxes and newsgroups hold them, drawn at random from a seed: files of random
// names and sizes (empty ones among them) made by the encoders of this machine (uuencode, mpack,
// binhex, Python's email package) and by the suite's own, several in one input with mail text
// between them; then lines deleted, doubled or swapped, mail text put inside bodies (a signature,
// a rule of dashes, a quoted reply, a forwarded message's head), a character hit in a begin,
// yEnc, header or boundary line, and the input cut short. Each file says what a user must get.
#include "tests/common/decode_postings/random_postings.h"

#include <cstdint>
#include <string>

namespace damaged {

// The case numbered `index` of the mail table drawn from `seed`; the encoders run in `folder`.
RandomCase randomMailCase(std::uint64_t seed, std::size_t index, const std::string& folder);

} // namespace damaged
