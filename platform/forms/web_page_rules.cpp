#include "platform/forms/web_page_rules.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <map>

namespace forms::web {

namespace {

using Attributes = std::map<std::string, std::string>;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A tag of the page: its attributes, names lower-cased, and where it lies ('<' to past '>').
struct Tag {
    Attributes attributes;
    std::size_t begin = 0, end = 0;
};

// Every tag of that name (lower case), in page order. Read by hand in one pass: a page from
// outside may hold tags of any length.
std::vector<Tag> tagsAt(const std::string& html, const std::string& name) {
    std::vector<Tag> tags;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string::npos) {
        const std::size_t begin = at;
        ++at;
        if (lower(html.substr(at, name.size())) != name) continue;
        at += name.size();
        if (at < html.size() && !blank(html[at]) && html[at] != '>' && html[at] != '/') continue;
        Attributes attributes;
        while (at < html.size() && html[at] != '>') {
            if (blank(html[at]) || html[at] == '/') {
                ++at;
                continue;
            }
            const std::size_t start = at;
            while (at < html.size() && !blank(html[at]) && html[at] != '=' && html[at] != '>') ++at;
            const std::string key = lower(html.substr(start, at - start));
            while (at < html.size() && blank(html[at])) ++at;
            std::string value;
            if (at < html.size() && html[at] == '=') {
                ++at;
                while (at < html.size() && blank(html[at])) ++at;
                if (at < html.size() && (html[at] == '"' || html[at] == '\'')) {
                    const std::size_t end = html.find(html[at], at + 1);
                    const std::size_t stop = end == std::string::npos ? html.size() : end;
                    value = html.substr(at + 1, stop - at - 1);
                    at = end == std::string::npos ? html.size() : end + 1;
                } else {
                    const std::size_t from = at;
                    while (at < html.size() && !blank(html[at]) && html[at] != '>') ++at;
                    value = html.substr(from, at - from);
                }
            }
            attributes.emplace(key, std::move(value));
        }
        tags.push_back({std::move(attributes), begin, std::min(at + 1, html.size())});
    }
    return tags;
}

std::vector<Attributes> tagsNamed(const std::string& html, const std::string& name) {
    std::vector<Attributes> out;
    for (Tag& tag : tagsAt(html, name)) out.push_back(std::move(tag.attributes));
    return out;
}

// A size in pixels ("240", "240px"); 0 for a share ("50%") or anything else.
int pixels(const Attributes& tag, const std::string& key) {
    const auto it = tag.find(key);
    if (it == tag.end()) return 0;
    const std::string& value = it->second;
    std::size_t digits = 0;
    while (digits < value.size() && digits < 6 && std::isdigit(static_cast<unsigned char>(value[digits])))
        ++digits;
    if (digits == 0 || (digits < value.size() && lower(value.substr(digits)) != "px")) return 0;
    return std::stoi(value.substr(0, digits));
}

// Where the tag that starts at `at` ends (its '>', or the end of the page): a comment runs to
// "-->", a quoted value may hold a '>'.
std::size_t endOfTag(const std::string& html, std::size_t at) {
    if (html.compare(at, 4, "<!--") == 0) {
        const std::size_t end = html.find("-->", at + 4);
        return end == std::string::npos ? html.size() : end + 2;
    }
    char quote = 0;
    for (std::size_t k = at + 1; k < html.size(); ++k) {
        const char c = html[k];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            // Only a value's quotes count: after "=".
            std::size_t before = k;
            while (before > at && blank(html[before - 1])) --before;
            if (before > at && html[before - 1] == '=') quote = c;
        } else if (c == '>') {
            return k;
        }
    }
    return html.size();
}

// The lower-case name of a tag whose name begins at `at`; "" when none begins there.
std::string tagName(const std::string& html, std::size_t at) {
    std::string name;
    while (at < html.size() && name.size() < 32 && std::isalnum(static_cast<unsigned char>(html[at])))
        name += char(std::tolower(static_cast<unsigned char>(html[at++])));
    return !name.empty() && std::isalpha(static_cast<unsigned char>(name[0])) ? name : std::string();
}

std::size_t findNoCase(const std::string& html, const std::string& wanted, std::size_t from) {
    const auto it = std::search(html.begin() + std::ptrdiff_t(std::min(from, html.size())), html.end(),
                                wanted.begin(), wanted.end(), [](char a, char b) {
                                    return std::tolower(static_cast<unsigned char>(a)) ==
                                           std::tolower(static_cast<unsigned char>(b));
                                });
    return it == html.end() ? std::string::npos : std::size_t(it - html.begin());
}

bool isVoidElement(const std::string& name) {
    static const char* const names[] = {"area",     "base",  "br",      "col",    "embed",  "hr",    "img",
                                        "input",    "link",  "meta",    "param",  "source", "track", "wbr",
                                        "basefont", "frame", "isindex", "keygen", "spacer", "nextid"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool isRawText(const std::string& name) {
    return name == "script" || name == "style" || name == "title" || name == "textarea" || name == "xmp";
}

// The open tags a new tag of this name ends (the nearest, above any of the `stops`), when any.
struct ImplicitEnd {
    std::vector<std::string> ends, stops;
};
const ImplicitEnd* implicitEnd(const std::string& name) {
    static const std::map<std::string, ImplicitEnd> rules = {
        {"p",
         {{"p"},
          {"div", "blockquote", "center", "li", "td", "th", "dd", "form", "table", "ul", "ol", "body"}}},
        {"li", {{"li"}, {"ul", "ol", "menu", "dir"}}},
        {"dt", {{"dt", "dd"}, {"dl"}}},
        {"dd", {{"dt", "dd"}, {"dl"}}},
        {"td", {{"td", "th"}, {"tr", "table"}}},
        {"th", {{"td", "th"}, {"tr", "table"}}},
        {"tr", {{"tr"}, {"table", "thead", "tbody", "tfoot"}}},
        {"option", {{"option"}, {"select"}}},
    };
    const auto found = rules.find(name);
    return found == rules.end() ? nullptr : &found->second;
}

} // namespace

std::vector<PictureTag> pictureTags(const std::string& html) {
    std::vector<PictureTag> out;
    for (const Attributes& tag : tagsNamed(html, "img"))
        if (const auto src = tag.find("src"); src != tag.end())
            out.push_back({src->second, pixels(tag, "width"), pixels(tag, "height")});
    return out;
}

std::optional<std::string> bodyTextColour(const std::string& html) {
    for (const Attributes& tag : tagsNamed(html, "body")) {
        const auto text = tag.find("text");
        if (text == tag.end()) continue;
        const std::string& colour = text->second;
        // Only a colour: a hex number or a name, nothing that could reach past the rule.
        const bool plain = !colour.empty() && std::all_of(colour.begin(), colour.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '#';
        });
        if (!plain) return std::nullopt;
        return colour;
    }
    return std::nullopt;
}

StyleLinks takeStyleLinks(const std::string& html) {
    StyleLinks out;
    std::size_t kept = 0;
    for (const Tag& tag : tagsAt(html, "link")) {
        out.html.append(html, kept, tag.begin - kept);
        kept = tag.end;
        const auto rel = tag.attributes.find("rel");
        const auto href = tag.attributes.find("href");
        if (rel != tag.attributes.end() && lower(rel->second).find("stylesheet") != std::string::npos &&
            href != tag.attributes.end() && !href->second.empty())
            out.sheets.push_back(href->second);
    }
    out.html.append(html, kept, std::string::npos);
    return out;
}

std::size_t longestUnbrokenRun(const std::string& html) {
    std::size_t longest = 0, run = 0;
    for (std::size_t at = 0; at < html.size(); ++at) {
        const char c = html[at];
        if (c == '<') {
            // A tag is no text: its length counts for nothing, and the words either side of an
            // inline tag run on.
            at = endOfTag(html, at);
            continue;
        }
        run = blank(c) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

PageShape pageShape(const std::string& html, std::size_t depthLimit) {
    PageShape shape;
    std::vector<std::string> open;
    std::vector<std::size_t> held;             // for each open list its items, for each row its cells
    std::map<std::string, std::size_t> opened; // how many of each name are open
    std::size_t looseItems = 0;                // list items outside any list
    const auto pop = [&] {
        --opened[open.back()];
        open.pop_back();
        held.pop_back();
    };
    // A list item counts for the list it stands in, a cell for its row.
    const auto countIn = [&](const std::string& name) {
        const bool item = name == "li";
        if (!item && name != "td" && name != "th") return;
        if (!item) ++shape.tableCells;
        // The n-th item of a list adds 2n - 1, so a list of n items weighs n squared.
        const auto addItem = [&](std::size_t& count) {
            shape.listWork += 2 * std::uint64_t(count) + 1;
            shape.longestList = std::max(shape.longestList, ++count);
        };
        for (std::size_t k = open.size(), looked = 0; k > 0 && looked < 64; --k, ++looked) {
            const std::string& o = open[k - 1];
            if (item && (o == "ul" || o == "ol" || o == "menu" || o == "dir")) {
                addItem(held[k - 1]);
                return;
            }
            if (!item && o == "tr") {
                shape.widestRow = std::max(shape.widestRow, ++held[k - 1]);
                return;
            }
            if (!item && o == "table") break;
        }
        if (item) addItem(looseItems);
    };
    const auto weigh = [&](std::size_t characters) {
        const std::size_t tables = std::min<std::size_t>(opened["table"], 40);
        const std::uint64_t work = std::uint64_t(characters) << tables;
        shape.tableWork = work > UINT64_MAX - shape.tableWork ? UINT64_MAX : shape.tableWork + work;
    };
    std::size_t text = 0; // where the text after the last tag begins
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at)) {
        weigh(at - text);
        const std::size_t end = endOfTag(html, at);
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        const std::string name = tagName(html, at + (closing ? 2 : 1));
        const bool selfClosing = end > at + 1 && end - 1 < html.size() && html[end - 1] == '/';
        at = text = std::min(end + 1, html.size());
        if (name.empty()) continue; // a comment, a declaration or a stray "<"
        if (!closing && name == "img") ++shape.pictures;
        if (closing) {
            if (opened[name] > 0) {
                while (open.back() != name) pop();
                pop();
            }
            continue;
        }
        if (selfClosing || isVoidElement(name)) continue;
        if (isRawText(name)) {
            // Its text holds no tags: it runs to its own end tag.
            const std::size_t close = findNoCase(html, "</" + name, at);
            at = text = close == std::string::npos ? html.size() : close;
            continue;
        }
        // A paragraph, list item, row or cell ends the open one of its kind that stands above any
        // list or table begun since.
        if (const ImplicitEnd* rule = implicitEnd(name)) {
            const auto among = [](const std::vector<std::string>& names, const std::string& n) {
                return std::find(names.begin(), names.end(), n) != names.end();
            };
            for (std::size_t k = open.size(), looked = 0; k > 0 && looked < 64; --k, ++looked) {
                if (among(rule->stops, open[k - 1])) break;
                if (among(rule->ends, open[k - 1])) {
                    while (open.size() >= k) pop();
                    break;
                }
            }
        }
        countIn(name);
        open.push_back(name);
        held.push_back(0);
        ++opened[name];
        shape.depth = std::max(shape.depth, open.size());
        if (shape.depth > depthLimit) return shape;
    }
    weigh(html.size() - std::min(text, html.size()));
    return shape;
}

std::string collapseBlanks(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace forms::web
