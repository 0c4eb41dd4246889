/*
 * Maps design font names to host families and measures text through Qt.
 */
#include "platform/forms/font.h"

#include "platform/forms/internal/qt.h"
#include "platform/system/ascii_case.h"

#include <QFontMetricsF>

#include <cmath>

namespace forms {

std::string hostFontFamily(const std::string& designName) {
    // Only the comparison uses the lowered name; an unmatched name is returned in its original
    // spelling.
    const std::string n = sys::lowerAscii(designName);
    // Families match by substring, so "Courier New" is caught by "courier"; the other names must
    // match whole.
    if (n.find("courier") != std::string::npos || n == "fixedsys" || n == "terminal" || n == "lucida console")
        return "Liberation Mono";
    if (n.find("times") != std::string::npos || n == "ms serif" || n == "serif" || n == "georgia")
        return "Liberation Serif";
    if (n.empty() || n == "ms sans serif" || n == "ms shell dlg" || n == "arial" || n == "tahoma" ||
        n == "verdana" || n == "system" || n == "small fonts" || n.find("lucida sans") != std::string::npos ||
        n == "sans serif")
        return "Liberation Sans";
    return designName;
}

int textWidthPixels(const Font& font, const std::string& text) {
    // Qt needs its application object before fonts can be measured.
    detail::ensureApplication();
    // The fractional width, rounded up, as a label that fits its caption takes it.
    return static_cast<int>(
        std::ceil(QFontMetricsF(detail::qfont(font)).horizontalAdvance(detail::qstr(text))));
}

} // namespace forms
