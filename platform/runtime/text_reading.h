#pragma once
// The two ways the programs read text: whole lines (Line Input) and items (Input #). Written
// over any byte source with get() and peek() that return a byte (0..255) or -1 at the end, so
// the rules live in one place whatever the text comes from.
#include <string>

namespace rt {

// Line Input: the bytes up to a CR or a CR LF pair, which is consumed. A lone LF stays in the
// line. False (line unchanged) when the source is already at its end.
template <typename Source>
bool readTextLine(Source& in, std::string& line) {
    int c = in.get();
    if (c < 0) return false;
    std::string text;
    for (; c >= 0; c = in.get()) {
        if (c == '\r') {
            if (in.peek() == '\n') in.get();
            break;
        }
        text += static_cast<char>(c);
    }
    line = std::move(text);
    return true;
}

// Input #: one item. An item ends at a comma or at a line end (CR, CR LF or LF), which is
// consumed; blanks at its start and end are dropped and double quotes are dropped. A comma or
// a blank inside a quoted stretch ("a,b", " a ") belongs to the item. An empty line is one empty item. False
// (item unchanged) when the source is already at its end.
template <typename Source>
bool readTextItem(Source& in, std::string& item) {
    if (in.peek() < 0) return false;
    auto isBlank = [](int c) { return c == ' ' || c == '\t'; };
    while (isBlank(in.peek())) in.get();
    std::string text;
    bool quoted = false;
    size_t keep = 0; // blanks inside quotes are part of the item
    for (;;) {
        int c = in.peek();
        if (c < 0) break;
        if (c == '\r' || c == '\n') {
            in.get();
            if (c == '\r' && in.peek() == '\n') in.get();
            break;
        }
        in.get();
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (c == ',' && !quoted) break;
        text += static_cast<char>(c);
        if (quoted) keep = text.size();
    }
    while (text.size() > keep && isBlank(static_cast<unsigned char>(text.back()))) text.pop_back();
    item = std::move(text);
    return true;
}

} // namespace rt
