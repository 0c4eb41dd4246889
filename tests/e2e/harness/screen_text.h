#pragma once
// Reading what a caption says from a picture of the screen, as a user reads it: the picture is
// compared with each text the caption may hold, drawn as the programs draw captions (their font,
// unsmoothed, from the caption's top left), and the nearest one is taken.
#include "tests/e2e/harness/desktop.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct CaptionFont {
    std::string family = "Liberation Sans";
    double points = 8.25;
    bool bold = false;
};

// Which of `texts` the box of a picture (`width` pixels a row, colours 0xRRGGBB) shows in dark
// letters; nullopt when none comes near.
std::optional<std::string> readCaption(const std::vector<std::uint32_t>& picture, int width, const Box& box,
                                       const std::vector<std::string>& texts, const CaptionFont& font);

// Saves such a picture as a PNG file; false when it cannot be saved.
bool saveRgb(const std::vector<std::uint32_t>& picture, int width, int height, const std::string& hostPath);

} // namespace e2e
