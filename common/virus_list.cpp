/*
 * Streams the list once and sorts each item by its first character: "=" makes it a size, otherwise
 * it is a name. The items are pulled by the runtime's reader through a small peek/get source over
 * the open file. Matches are gathered as they come, so duplicates in the list give duplicate
 * matches.
 */
#include "common/virus_list.h"

#include "common/list_file.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text_reading.h"
#include "platform/system/drives.h"

#include <cstdio>
#include <memory>

namespace common {

namespace {

// The list's bytes through a buffer of its own: a list of 100,000 items is read in a few
// milliseconds, item by item by the runtime's own rules.
class BufferedSource {
public:
    explicit BufferedSource(std::FILE* file) : file_(file) {}
    int peek() {
        if (at_ == size_ && !refill()) return -1;
        return static_cast<unsigned char>(buffer_[at_]);
    }
    int get() {
        const int c = peek();
        if (c >= 0) ++at_;
        return c;
    }

private:
    bool refill() {
        size_ = std::fread(buffer_, 1, sizeof buffer_, file_);
        at_ = 0;
        return size_ > 0;
    }
    std::FILE* file_;
    char buffer_[1 << 16];
    std::size_t size_ = 0;
    std::size_t at_ = 0;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

std::optional<double> sizeOfItem(const std::string& item) {
    if (item.empty() || item[0] != '=') return std::nullopt;
    // Ties go to the even number: "=2.5" gives 2 and "=3.5" gives 4. A bare "=" gives 0, which
    // equals the length of an empty file.
    return rt::roundHalfEven(rt::val(std::string_view(item).substr(1)));
}

std::vector<VirusMatch> virusListMatches(const std::string& listPath, const std::string& lowerName,
                                         std::optional<std::uint64_t> fileLength, SizeItems sizes) {
    // Comes before the open, so that a missing list exists by then.
    touchFile(listPath);
    std::vector<VirusMatch> matches;
    const std::string host = sys::toHostPath(sys::absolutePath(listPath));
    const std::unique_ptr<std::FILE, FileCloser> file(host.empty() ? nullptr
                                                                   : std::fopen(host.c_str(), "rb"));
    if (!file) return matches;
    // On the heap, since the object holds a 64 KB buffer.
    auto source = std::make_unique<BufferedSource>(file.get());
    for (std::string item; rt::readTextItem(*source, item);) {
        // Size items are caught here even when sizes are skipped, so they are never compared as
        // names.
        if (const std::optional<double> size = sizeOfItem(item)) {
            if (sizes == SizeItems::Checked && fileLength && *size == static_cast<double>(*fileLength))
                matches.push_back(VirusMatch::Size);
        } else if (item == lowerName) {
            matches.push_back(VirusMatch::Name);
        }
    }
    return matches;
}

} // namespace common
