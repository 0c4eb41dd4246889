#pragma once
// Icon files and program files holding an icon, made in a test.
#include <cstdint>
#include <string>

namespace forms::testing {

// An .ico file of one solid square (colour 0xAARRGGBB), as an icon editor writes it.
std::string solidIcon(std::uint32_t colour, int size);

// A minimal 32-bit program file whose resources hold the icon of a one-image .ico file.
std::string programWithIcon(const std::string& ico);

} // namespace forms::testing
