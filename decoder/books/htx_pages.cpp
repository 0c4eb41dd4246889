/*
 * Pure text building with no file access: callers get names and page text back and do the writing
 * themselves. A page is a one-column table of caption slot, picture and caption slot, and only one
 * of the two slots is filled. The style's markup comes from fontSizeTag and hexcolor.
 */
#include "decoder/books/htx_pages.h"

#include <cctype>

namespace decoder::books {

namespace {

constexpr const char* kLineEnd = "\r\n";

} // namespace

std::string htxPageName(int pageNumber) {
    // The range keeps the number at one to four digits, so the unsigned subtraction below cannot
    // wrap. Page 12 gets two zeros and becomes "0012.htm"; zero and negative numbers give an empty
    // name.
    if (pageNumber < 1 || pageNumber > 9999) return {};
    std::string digits = std::to_string(pageNumber);
    return std::string(4 - digits.size(), '0') + digits + ".htm";
}

std::string htxFileName(const std::string& typed) {
    if (typed.size() >= 3) {
        std::string tail = typed.substr(typed.size() - 3);
        // Only the copied tail is lowered, so "Trip.HTX" comes back as typed. The cast matters
        // because tolower is undefined for negative char values.
        for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (tail == "htx") return typed;
    }
    return typed + ".htx";
}

std::string captionBlock(const std::vector<std::string>& captionLines, const PageStyle& style) {
    const std::string sizeTag = fontSizeTag(style.fontSize);
    std::string block = sizeTag;
    if (style.bold) block += "<B>";
    if (style.italic) block += "<i>";
    for (std::size_t i = 0; i < captionLines.size(); ++i) {
        if (i > 0) block += std::string("<br>") + kLineEnd;
        block += captionLines[i];
    }
    if (style.italic) block += "</i>";
    if (style.bold) block += "</B>";
    // An empty size tag opened nothing, so nothing is closed and the markup stays balanced.
    if (!sizeTag.empty()) block += "</font>";
    return block;
}

std::string htxPageText(const HtxPage& page, const PageStyle& style) {
    std::string text;
    auto line = [&text](const std::string& piece) { text += piece + kLineEnd; };
    line("<html><head><title>");
    line(page.title);
    line("</title></head>");
    // The chosen colours go on a body tag of their own ahead of the plain one.
    if (style.colorsChosen)
        text += "<body text=\"#" + hexcolor(style.letterColour) + "\" bgcolor=\"#" +
                hexcolor(style.backgroundColour) + "\">";
    line("<body>&nbsp;<br>&nbsp;");
    line("<center><table COLS=1 WIDTH=\"80%\" >");
    line("<tr><td><center>");
    if (page.captionAbove) text += captionBlock(page.captionLines, style);
    line("</center><BR><p></td></tr>");
    line("<tr><td><center><img SRC=");
    line("\"" + page.pictureName + "\"");
    line("BORDER=0></center></td></tr>");
    line("<tr><td><p><BR><p><center>");
    if (!page.captionAbove) text += captionBlock(page.captionLines, style);
    line("</center></td></tr></table></center>");
    line("<br>&nbsp;<br>&nbsp;</body></html>");
    return text;
}

std::string readerGeometryText(int widthTwips, int heightTwips, int topTwips, int leftTwips) {
    std::string text;
    for (int value : {widthTwips, heightTwips, topTwips, leftTwips}) text += std::to_string(value) + kLineEnd;
    return text;
}

} // namespace decoder::books
