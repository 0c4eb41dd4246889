#pragma once
// The page scan of a new HTX book: the pictures and pages an HTML page links to that lie in the
// chooser's folder or below it. A target is what stands after " href=", "g src=" (img src=) or
// "round=" (background=), from the character after the expected opening quote to the next double
// quote or the line's end. Only relative targets that stay inside the folder are offered, so a
// page cannot pull a file from elsewhere into a book.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace decoder {

enum class TargetKind { Image, Page, Other };

// By the last three characters, lower-cased: "peg", "jpg", "gif", "bmp" an image, "htm" or "tml"
// a page.
TargetKind targetKind(std::string_view target);

// True for a relative path inside the folder: not empty, no drive, URL scheme or other ":", no
// leading separator, no "." or ".." part, no control character.
bool staysInFolder(std::string_view target);

// The valid images and pages of the pages scanned, each listed once, in the order found.
class PageScan {
public:
    // `valid` says whether a target names a readable file in the folder; each distinct target
    // is asked once.
    explicit PageScan(std::function<bool(const std::string&)> valid) : valid_(std::move(valid)) {}

    // Scans a page's text; lines end at CR, LF or CR LF.
    void scanText(std::string_view text);

    const std::vector<std::string>& images() const { return images_; }
    const std::vector<std::string>& pages() const { return pages_; }
    void clearImages();
    void clearPages();

private:
    void consider(std::string_view target);

    std::function<bool(const std::string&)> valid_;
    // Looked up by the target's text in the page, without a copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, bool, TextHash, std::equal_to<>> tested_;
    std::vector<std::string> images_, pages_;
    std::unordered_set<std::string_view> listedImages_, listedPages_; // views of tested_'s keys
};

// The spyder hunt: the valid pages found are scanned in turn, breadth first, and the pages they
// link to after them, each page once, at most `maxPages` pages; everything valid they link to
// lands in `scan`'s lists. `readPage` gives a page's text ("" when it cannot be read);
// `alreadyScanned` are pages whose links are in the lists already.
inline constexpr int kMaxHuntedPages = 1000;
void spyderHunt(PageScan& scan, const std::function<std::string(const std::string&)>& readPage,
                const std::vector<std::string>& alreadyScanned, int maxPages = kMaxHuntedPages);

// The largest page the scan reads; the rest of a bigger file is not looked at.
inline constexpr std::uint64_t kMaxPageBytes = 64ull << 20;

} // namespace decoder
