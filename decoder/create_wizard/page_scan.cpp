/*
 * Collects picture and page links from HTML text by looking for "=" signs rather than parsing
 * tags. scanText cuts out each target and passes it to consider, which sorts it by its ending,
 * tests it once and adds it to the image or page list. spyderHunt feeds on that page list: a page
 * it reads can lengthen the list, and the new entries join its queue. The sets of listed names are
 * views into tested_'s keys, so entries must not be erased from tested_ while they are listed.
 */
#include "decoder/create_wizard/page_scan.h"

#include <cstring>
#include <deque>

namespace decoder {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The five characters before an "=" that make a keyword: " href", "g src", "round".
bool keywordBefore(const char* equals) {
    const char a = lower(equals[-5]), b = lower(equals[-4]), c = lower(equals[-3]), d = lower(equals[-2]),
               e = lower(equals[-1]);
    return (a == ' ' && b == 'h' && c == 'r' && d == 'e' && e == 'f') ||
           (a == 'g' && b == ' ' && c == 's' && d == 'r' && e == 'c') ||
           (a == 'r' && b == 'o' && c == 'u' && d == 'n' && e == 'd');
}

} // namespace

TargetKind targetKind(std::string_view target) {
    if (target.size() < 3) return TargetKind::Other;
    const char tail[3] = {lower(target[target.size() - 3]), lower(target[target.size() - 2]),
                          lower(target[target.size() - 1])};
    const std::string_view t(tail, 3);
    if (t == "peg" || t == "jpg" || t == "gif" || t == "bmp") return TargetKind::Image;
    if (t == "htm" || t == "tml") return TargetKind::Page;
    return TargetKind::Other;
}

bool staysInFolder(std::string_view target) {
    if (target.empty() || target.front() == '/' || target.front() == '\\') return false;
    std::size_t start = 0;
    // With "a/../b" the second part is "..", which refuses the target; a name such as "..a"
    // passes.
    while (start <= target.size()) {
        std::size_t end = target.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = target.size();
        const std::string_view part = target.substr(start, end - start);
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    // The cast keeps bytes from 0x80 up, negative where char is signed, from counting as control
    // characters.
    for (const char c : target)
        if (c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

void PageScan::scanText(std::string_view text) {
    // One pass over the whole text, as the line-by-line rule reads it: a target ends at the next
    // quote or the line's end.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // keywordBefore reads five characters back, so the search starts at index 5; with a text of
    // five characters or fewer the loop does not run.
    const char* at = begin + std::min<std::size_t>(5, text.size());
    while (at < end) {
        const char* equals =
            static_cast<const char*>(std::memchr(at, '=', static_cast<std::size_t>(end - at)));
        if (!equals) break;
        at = equals + 1;
        if (!keywordBefore(equals)) continue; // no keyword holds a line end, so it lies in one line
        const char* from = equals + 2;
        // An "=" that ends the text gives from == end + 1; testing that first keeps equals[1] from
        // being read past the end.
        if (from > end || equals[1] == '\r' || equals[1] == '\n') continue; // the line ends first
        const char* stop = from;
        while (stop < end && *stop != '"' && *stop != '\r' && *stop != '\n') ++stop;
        consider(std::string_view(from, static_cast<std::size_t>(stop - from)));
    }
}

void PageScan::consider(std::string_view target) {
    const TargetKind kind = targetKind(target);
    if (kind == TargetKind::Other) return;
    auto known = tested_.find(target);
    if (known == tested_.end()) {
        std::string key(target);
        // staysInFolder runs first, so valid_ is not called for a target that leaves the folder; a
        // refusal is remembered too.
        const bool valid = staysInFolder(target) && valid_(key);
        known = tested_.emplace(std::move(key), valid).first;
    }
    if (!known->second) return;
    if (kind == TargetKind::Image) {
        // The view must come from the stored key, since the text behind target can be gone after
        // the scan.
        if (listedImages_.insert(known->first).second) images_.push_back(known->first);
    } else {
        if (listedPages_.insert(known->first).second) pages_.push_back(known->first);
    }
}

void PageScan::clearImages() {
    images_.clear();
    // Without this, a target listed before would not be listed again by a later scan.
    listedImages_.clear();
}

void PageScan::clearPages() {
    pages_.clear();
    listedPages_.clear();
}

void spyderHunt(PageScan& scan, const std::function<std::string(const std::string&)>& readPage,
                const std::vector<std::string>& alreadyScanned, int maxPages) {
    std::unordered_set<std::string> seen(alreadyScanned.begin(), alreadyScanned.end());
    std::deque<std::string> queue;
    std::size_t queuedUpTo = 0;
    const auto queueNewPages = [&] {
        const std::vector<std::string>& pages = scan.pages();
        // An index rather than an iterator, because scanText appends to this vector and may move
        // its storage.
        for (; queuedUpTo < pages.size(); ++queuedUpTo)
            if (seen.insert(pages[queuedUpTo]).second) queue.push_back(pages[queuedUpTo]);
    };
    queueNewPages();
    int scanned = 0;
    while (!queue.empty() && scanned < maxPages) {
        const std::string page = std::move(queue.front());
        queue.pop_front();
        ++scanned;
        scan.scanText(readPage(page));
        queueNewPages();
    }
}

} // namespace decoder
