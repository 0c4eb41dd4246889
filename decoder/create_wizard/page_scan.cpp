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
    std::string tail(target.substr(target.size() - 3));
    for (char& c : tail) c = lower(c);
    if (tail == "peg" || tail == "jpg" || tail == "gif" || tail == "bmp") return TargetKind::Image;
    if (tail == "htm" || tail == "tml") return TargetKind::Page;
    return TargetKind::Other;
}

bool staysInFolder(std::string_view target) {
    if (target.empty() || target.front() == '/' || target.front() == '\\') return false;
    std::size_t start = 0;
    while (start <= target.size()) {
        std::size_t end = target.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = target.size();
        const std::string_view part = target.substr(start, end - start);
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    for (const char c : target)
        if (c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

void forEachLinkTarget(std::string_view line, const std::function<void(std::string_view)>& found) {
    const char* begin = line.data();
    const char* end = begin + line.size();
    // The keyword takes the six characters before and with the "="; the first one cannot start
    // before the line.
    const char* at = begin + std::min<std::size_t>(5, line.size());
    while (at < end) {
        const char* equals =
            static_cast<const char*>(std::memchr(at, '=', static_cast<std::size_t>(end - at)));
        if (!equals) break;
        at = equals + 1;
        if (!keywordBefore(equals)) continue;
        // The opening quote is expected right after the "="; the target starts after it.
        const char* from = equals + 2;
        if (from >= end) {
            found({});
            continue;
        }
        const char* quote =
            static_cast<const char*>(std::memchr(from, '"', static_cast<std::size_t>(end - from)));
        found(std::string_view(from, static_cast<std::size_t>((quote ? quote : end) - from)));
    }
}

void PageScan::scanText(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        forEachLinkTarget(text.substr(start, end - start), [this](std::string_view t) { consider(t); });
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

void PageScan::consider(std::string_view target) {
    const TargetKind kind = targetKind(target);
    if (kind == TargetKind::Other) return;
    std::string key(target);
    auto known = tested_.find(key);
    if (known == tested_.end()) known = tested_.emplace(key, staysInFolder(target) && valid_(key)).first;
    if (!known->second) return;
    if (kind == TargetKind::Image) {
        if (listedImages_.insert(key).second) images_.push_back(std::move(key));
    } else {
        if (listedPages_.insert(key).second) pages_.push_back(std::move(key));
    }
}

void PageScan::clearImages() {
    images_.clear();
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
