#include "decoder/archive_window/reader_geometry.h"

#include "platform/forms/screen_place.h"
#include "platform/forms/web_book_files.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text_reading.h"
#include "platform/system/drives.h"

#include <algorithm>
#include <array>

namespace decoder {

namespace {

// Twips far past any screen; a larger stored value is cut to it before the fit.
constexpr double kMaxTwips = 1e9;
// Four numbers take a few bytes; a larger file is no geometry file.
constexpr std::uint64_t kMaxGeometryBytes = 4096;

// The bytes of a file as the item reader reads them.
struct TextSource {
    const std::string& text;
    std::size_t at = 0;
    int peek() const { return at < text.size() ? static_cast<unsigned char>(text[at]) : -1; }
    int get() { return at < text.size() ? static_cast<unsigned char>(text[at++]) : -1; }
};

int twipsOf(const std::string& text) {
    return static_cast<int>(std::clamp(rt::roundHalfEven(rt::val(text)), -kMaxTwips, kMaxTwips));
}

void fitAxis(int& start, int& extent, int screen) {
    if (start + extent <= screen) return;
    if (extent > screen) {
        start = 0;
        extent = screen;
    } else {
        start = screen - extent;
    }
}

} // namespace

std::optional<ReaderGeometry> readReaderGeometry(const std::string& windowsPath) {
    // Read as the book's pages are: a regular file of the folder, opened without waiting and
    // without following a link out of it, and small.
    const std::string host = sys::toHostPath(windowsPath);
    const auto slash = host.rfind('/');
    if (host.empty() || slash == std::string::npos) return std::nullopt;
    const forms::web::BookFile file = forms::web::readBookFile(
        host, forms::web::realFolder(slash == 0 ? "/" : host.substr(0, slash)), kMaxGeometryBytes);
    if (file.refusal != forms::web::Refusal::None) return std::nullopt;
    TextSource in{file.bytes};
    std::array<std::string, 4> values;
    bool any = false;
    std::string item;
    for (std::string& value : values) {
        if (rt::readTextItem(in, item)) any = true;
        value = item; // at the end of the file the last value read stays
    }
    if (!any) return std::nullopt;
    const ReaderGeometry g{twipsOf(values[0]), twipsOf(values[1]), twipsOf(values[2]), twipsOf(values[3])};
    if (g.width <= 0 || g.height <= 0) return std::nullopt;
    return g;
}

ReaderGeometry fitToScreen(ReaderGeometry g, int screenWidth, int screenHeight) {
    // A window too small to show its buttons and a page grows to a size that does.
    g.width = std::max(g.width, kMinReaderWidth);
    g.height = std::max(g.height, kMinReaderHeight);
    fitAxis(g.left, g.width, screenWidth);
    fitAxis(g.top, g.height, screenHeight);
    // A place left of or above the screen (a hand-edited book) comes onto it too.
    const forms::ScreenPlace at =
        forms::placeWithin(g.left, g.top, g.width, g.height, {{0, 0, screenWidth, screenHeight}});
    g.left = at.Left;
    g.top = at.Top;
    return g;
}

} // namespace decoder
