#include "common/part_merge/yenc_merge.h"

#include "common/part_merge/output_file.h"
#include "common/textscan/text_reader.h"
#include "platform/runtime/numbers.h"

#include <cctype>
#include <cerrno>
#include <unistd.h>

namespace part_merge {
namespace {

constexpr std::int64_t kProgressStep = std::int64_t(4) << 20;

// Characters `from` to `to` (1-based, inclusive) of the line; "" when the range is empty.
std::string columns(std::string_view line, std::size_t from, std::size_t to) {
    if (to < from || from > line.size()) return {};
    return std::string(line.substr(from - 1, std::min(to, line.size()) - from + 1));
}

// The first column in [from, to] holding one of `stops`, 0 when none does.
std::size_t firstColumnOf(std::string_view line, std::string_view stops, std::size_t from, std::size_t to) {
    for (std::size_t c = from; c <= to && c <= line.size(); ++c)
        if (stops.find(line[c - 1]) != std::string_view::npos) return c;
    return 0;
}

} // namespace

std::optional<std::string> partNumberText(std::string_view line) {
    // "=ybegin part=12 ...": the number starts at column 14 and runs to the next blank.
    const std::size_t n = line.size();
    if (n >= 13 && line[12] == ' ') {
        if (n < 32) return std::nullopt;
        const std::size_t stop = firstColumnOf(line, "l ", 16, n - 16);
        return columns(line, 17, stop ? stop - 1 : n - 16);
    }
    if (n < 26) return std::nullopt;
    const std::size_t stop = firstColumnOf(line, " ", 13, n - 13);
    return columns(line, 14, stop ? stop - 1 : n - 13);
}

bool isPartMarker(std::string_view line) {
    static constexpr std::string_view kMarker = "=ypart beg";
    if (line.size() <= kMarker.size()) return false;
    for (std::size_t i = 0; i < kMarker.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != kMarker[i]) return false;
    return true;
}

PartNumbers collectPartNumbers(const std::vector<ListedFile>& files) {
    PartNumbers found;
    for (const ListedFile& file : files) {
        textscan::TextReader reader;
        if (!reader.open(file.hostPath, textscan::LineEnds::CrOrCrLf)) {
            found.outcome = failedCall(Stop::CannotOpen, file.name, errno);
            return found;
        }
        std::string previous;
        bool marked = false;
        std::string_view line;
        while (reader.nextLine(line)) {
            if (isPartMarker(line)) {
                marked = true;
                const auto text = partNumberText(previous);
                if (!text) return found; // a line too short for the columns ends the collection
                found.texts.push_back(*text);
            }
            previous.assign(line);
        }
        if (!marked) {
            found.outcome = {Stop::NotMultipartYenc, file.name, {}};
            return found;
        }
    }
    return found;
}

std::vector<std::size_t> partOrder(std::size_t count, const std::vector<std::string>& texts) {
    std::vector<std::size_t> order;
    for (std::size_t n = 1; n <= count; ++n) {
        for (std::size_t j = 0; j < texts.size(); ++j) {
            if (rt::fixPart(rt::val(texts[j])) == double(n)) {
                if (j < count) order.push_back(j);
                break;
            }
        }
    }
    return order;
}

std::int64_t partHeaderBytes(const std::string& hostPath) {
    textscan::TextReader reader;
    if (!reader.open(hostPath, textscan::LineEnds::CrOrCrLf)) return -1;
    std::int64_t bytes = 0;
    std::string_view line;
    while (reader.nextLine(line)) {
        bytes += std::int64_t(reader.lastLength()) + 2;
        if (reader.lastLength() > 7 && line.substr(0, 6) == "=ybegi") {
            if (reader.nextLine(line) && line.substr(0, 6) == "=ypart")
                bytes += std::int64_t(reader.lastLength()) + 2;
            break;
        }
    }
    return bytes;
}

std::string progressText(std::int64_t position, int fileNumber) {
    return std::to_string(position) + " of file #" + std::to_string(fileNumber) + " done.";
}

YencMergeResult mergeYencParts(const std::vector<ListedFile>& files, const std::string& outputHostPath,
                               const std::string& outputName, const MergeProgress& progress) {
    YencMergeResult result;
    const PartNumbers numbers = collectPartNumbers(files);
    if (!numbers.outcome.ok()) {
        result.outcome = numbers.outcome;
        return result;
    }
    const std::vector<std::size_t> order = partOrder(files.size(), numbers.texts);
    if (order.empty()) {
        result.outcome = {Stop::NotEnoughFiles, {}, {}};
        return result;
    }
    OutputFile out;
    if (result.outcome = out.create(outputHostPath, outputName); !result.outcome.ok()) return result;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ListedFile& part = files[order[i]];
        const int fileNumber = int(i) + 1;
        const bool lastPart = i + 1 == order.size() && i > 0;
        std::int64_t start = 0;
        if (i > 0) {
            start = partHeaderBytes(part.hostPath);
            if (start < 0) {
                result.outcome = failedCall(Stop::CannotOpen, part.name, errno);
                return result;
            }
        }
        InputFile in(part.hostPath);
        if (in.fd < 0) {
            result.outcome = failedCall(Stop::CannotOpen, part.name, errno);
            return result;
        }
        const std::int64_t length = lengthOf(in.fd);
        // Reading stops where the next byte would be the file's last one or beyond.
        if (start + 1 >= length) continue;
        std::int64_t end = length;
        if (!lastPart) {
            const std::int64_t trailer = findMarker(in.fd, start, "=yend");
            if (trailer >= 0) end = trailer;
        }
        for (std::int64_t at = start; at < end;) {
            const std::int64_t step = std::min(kProgressStep, end - at);
            if (progress) progress(at + 1, fileNumber);
            if (result.outcome = out.copyFrom(in.fd, at, step); !result.outcome.ok()) return result;
            at += step;
        }
        result.lastProgress = {length - 1, fileNumber};
    }
    result.outcome = out.commit();
    return result;
}

} // namespace part_merge
