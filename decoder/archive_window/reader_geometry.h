#pragma once
// The book reader's place as an HTX book keeps it in "index.r29" (width, height, top and left in
// twips, one value a line), and how it is brought back onto the screen.
#include <optional>
#include <string>

namespace decoder {

inline constexpr const char* kReaderGeometryName = "index.r29";

// The least the reader is given: its page buttons and a strip of the page (twips).
inline constexpr int kMinReaderWidth = 6360;
inline constexpr int kMinReaderHeight = 3000;

struct ReaderGeometry {
    int width = 0, height = 0, top = 0, left = 0; // twips

    bool operator==(const ReaderGeometry&) const = default;
};

// The geometry a book keeps at `windowsPath`, read item by item: a value missing at the end
// repeats the last one read. Nothing when the file is missing, is no small regular file of its
// folder or holds no value, or when the width or height is not above 0: the reader then keeps
// its own size and place.
std::optional<ReaderGeometry> readReaderGeometry(const std::string& windowsPath);

// The reader grown to at least kMinReaderWidth by kMinReaderHeight and moved back onto a screen
// of the given size (twips): when its right or bottom edge
// passes the screen's, one larger than the screen takes the screen's width (height) at 0, any
// other is moved in to end at the screen's edge; one left of or above it starts at its edge.
ReaderGeometry fitToScreen(ReaderGeometry g, int screenWidth, int screenHeight);

} // namespace decoder
