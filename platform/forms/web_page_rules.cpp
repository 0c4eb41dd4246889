#include "platform/forms/web_page_rules.h"

#include <algorithm>
#include <cctype>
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
    for (const char c : html) {
        run = blank(c) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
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
