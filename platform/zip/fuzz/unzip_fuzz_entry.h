#pragma once
// The fuzz entry, shared with the test that replays the inputs it found: lists arbitrary bytes as
// an archive and extracts every entry it lists into a fresh folder, then checks that nothing
// landed outside that folder, no link or executable file was made and no partial file was left.
// False when one of those broke (the fuzz target then aborts).
#include <cstddef>
#include <cstdint>

namespace zip_fuzz {

bool listAndExtract(const std::uint8_t* data, std::size_t size);

} // namespace zip_fuzz
