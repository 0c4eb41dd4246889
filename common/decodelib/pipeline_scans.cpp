#include "common/decodelib/pipeline_scans.h"

#include "common/fallback/text_rules.h"
#include "common/textscan/line_writer.h"
#include "common/textscan/text_reader.h"
#include "common/yenc/header_scan.h"

#include <algorithm>
#include <utility>

namespace decodelib {

namespace {
constexpr int kYencScanItems = 50;
constexpr std::uint64_t kLongHeaderLine = 70;
} // namespace

bool startsAsYenc(const std::string& hostPath) {
    textscan::TextReader reader(hostPath);
    std::string item;
    for (int i = 0; i < kYencScanItems && reader.readItem(item); ++i)
        if (item.size() > 6 && item.compare(0, 6, "=ybegi") == 0) return true;
    return false;
}

namespace {

// A yEnc header line (one a transport hit too), or a trailer, which says so as well: the yEnc
// readers find its header where a transport hit it.
bool isYencControlLine(std::string_view line) {
    return line.substr(0, 8) == "=ybegin " || line.substr(0, 6) == "=yend " || yenc::isHeaderLine(line);
}

} // namespace

bool holdsYencHeader(const std::string& hostPath) {
    textscan::TextReader reader(hostPath);
    std::string_view line;
    while (reader.skipToLineStartingWith('=') && reader.nextLine(line))
        if (isYencControlLine(line)) return true;
    return false;
}

bool holdsEncodingHeader(const std::string& hostPath) {
    textscan::TextReader reader(hostPath);
    std::string_view line;
    while (reader.skipToLineStartingWith('c') && reader.nextLine(line))
        if (fallback::startsWithNoCase(line, "content-transf")) return true;
    return false;
}

std::future<bool> otherFormsBesideYenc(std::function<int()> libraryCount, const std::string& hostPath) {
    return std::async(std::launch::async, [libraryCount = std::move(libraryCount), hostPath] {
        std::future<bool> header =
            std::async(std::launch::async, [&hostPath] { return holdsEncodingHeader(hostPath); });
        const bool counted = libraryCount() > 0;
        return header.get() || counted;
    });
}

namespace {

// The header scan; with `yenc` given, yEnc control lines are looked for in the same pass.
EncodingHeaders scanHeaders(const std::string& hostPath,
                            const std::function<bool(const std::string& header)>& quitForLongName,
                            bool* yenc) {
    EncodingHeaders found;
    textscan::TextReader reader(hostPath);
    std::string_view line;
    std::string item;
    // Lines are looked at where they lie in the reader's buffer; only a header line is copied, and
    // lines that cannot be one are passed over without being read one by one.
    while (reader.skipToLineStartingWith('c', yenc ? '=' : 'c') && reader.nextLine(line)) {
        if (yenc && !line.empty() && line[0] == '=') {
            *yenc = *yenc || isYencControlLine(line);
            continue;
        }
        if (!fallback::startsWithNoCase(line, "content-transf")) continue;
        const std::string header(line);
        const bool longLine = reader.lastLength() > kLongHeaderLine;
        for (int i = 0; i < 4; ++i) {
            reader.readItem(item);
            // (The items are the lines after the header, unless commas cut them.)
            if (yenc && !item.empty() && item[0] == '=') *yenc = *yenc || isYencControlLine(item);
        }
        if (longLine && quitForLongName && quitForLongName(header)) {
            found.quit = true;
            return found;
        }
        if (item.size() == 60) ++found.partCount;
    }
    return found;
}

} // namespace

EncodingHeaders scanEncodingHeaders(const std::string& hostPath,
                                    const std::function<bool(const std::string& header)>& quitForLongName) {
    return scanHeaders(hostPath, quitForLongName, nullptr);
}

InputScan scanInput(const std::string& hostPath) {
    InputScan scan;
    scan.headers.partCount = scanHeaders(
                                 hostPath,
                                 [&scan](const std::string& header) {
                                     scan.headers.longLines.push_back(header);
                                     return false;
                                 },
                                 &scan.yencHeader)
                                 .partCount;
    return scan;
}

std::string copyWithoutDispositions(const std::string& hostPath, fallback::WorkingFiles& files,
                                    CopyUnit unit) {
    std::string copyPath;
    std::FILE* file = files.create("tempz", ".txt", copyPath);
    if (!file) return {};
    textscan::LineWriter writer;
    writer.adopt(file);
    textscan::TextReader reader(hostPath);
    // A unit goes out in pieces once its first 14 characters have shown what it is.
    std::string head;
    bool dropped = false;
    auto piece = [&](std::string_view bytes) {
        if (head.size() < 14) {
            const std::size_t take = std::min<std::size_t>(14 - head.size(), bytes.size());
            head.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (head.size() < 14) return;
            dropped = fallback::startsWithNoCase(head, "content-dispos");
            if (!dropped) writer.write(head);
        }
        if (!dropped) writer.write(bytes);
    };
    for (;;) {
        head.clear();
        dropped = false;
        const bool more = unit == CopyUnit::Items ? reader.streamItem(piece) : reader.streamLine(piece);
        if (!more) break;
        if (head.size() < 14) writer.write(head);
        if (!dropped) writer.endLine();
    }
    return writer.close() ? copyPath : std::string();
}

} // namespace decodelib
