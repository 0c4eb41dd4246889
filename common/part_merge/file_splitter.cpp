#include "common/part_merge/file_splitter.h"

#include "common/part_merge/output_file.h"
#include "common/textscan/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace part_merge {
namespace {

constexpr std::int64_t kBlock = 500;

std::string upperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

// The bytes of a piece's own header: both lines with their line ends and the filler byte.
std::int64_t pieceHeaderBytes(const std::string& hostPath) {
    textscan::TextReader reader;
    if (!reader.open(hostPath, textscan::LineEnds::CrOrCrLf)) return 5;
    std::string_view line;
    std::int64_t bytes = 5;
    for (int i = 0; i < 2 && reader.nextLine(line); ++i) bytes += std::int64_t(reader.lastLength());
    return bytes;
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (a == b) return true;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace

std::string pieceName(const std::string& sourceName, std::int64_t number) {
    const std::string stem = sourceName.substr(0, sourceName.size() >= 3 ? sourceName.size() - 3 : 0);
    return stem + (number < 10 ? "#0" : "#") + std::to_string(number);
}

std::string pieceHeader(const std::string& sourceName, std::int64_t number, std::int64_t announced) {
    return "<>This file was partitioned using KRVX Strov2 2006\r\n<>" + upperAscii(sourceName) + "<> Part " +
           std::to_string(number) + " of " + std::to_string(announced) + "\r\n";
}

std::int64_t pieceThreshold(std::int64_t pieceSize, std::size_t nameLength) {
    return pieceSize - 58 - std::int64_t(nameLength);
}

std::int64_t announcedCount(std::int64_t length, std::int64_t pieceSize) {
    return pieceSize > 0 ? (length + pieceSize - 1) / pieceSize : 0;
}

std::vector<PiecePlan> planPieces(std::int64_t length, std::int64_t threshold) {
    std::vector<PiecePlan> pieces;
    if (length <= 0 || threshold <= 0) return pieces;
    // Blocks cover bytes 1 .. 500 * blocks; every byte after them is read on its own.
    const std::int64_t blocks = length > kBlock + 1 ? (length - kBlock - 1 + kBlock - 1) / kBlock : 0;
    const std::int64_t blockEnd = blocks * kBlock;
    PiecePlan current;
    for (;;) {
        // The first read that ends at least T bytes into the piece closes it.
        const std::int64_t due = current.begin + threshold;
        std::int64_t closeAt = 0; // the last byte (from 1) of the piece, 0 when the source ends first
        if (due <= blockEnd)
            closeAt = (due + kBlock - 1) / kBlock * kBlock;
        else if (due <= length)
            closeAt = due;
        if (closeAt == 0) break;
        current.end = closeAt;
        pieces.push_back(current);
        // The filler is the byte last read on its own, 0 while there was none.
        current = {closeAt, closeAt, closeAt > blockEnd ? closeAt - 1 : -1};
    }
    // The rest goes into the last piece with the surplus byte. When the source ended exactly at a
    // piece's close, the next piece holds the surplus byte alone.
    current.end = length;
    pieces.push_back(current);
    return pieces;
}

SplitResult splitIntoPieces(const ListedFile& source, std::int64_t pieceSize,
                            const std::function<std::string(const std::string&)>& pieceHostPath) {
    SplitResult result;
    InputFile in(source.hostPath);
    if (in.fd < 0) {
        result.outcome = failedCall(Stop::CannotOpen, source.name, errno);
        return result;
    }
    const std::int64_t length = lengthOf(in.fd);
    const std::vector<PiecePlan> plan = planPieces(length, pieceThreshold(pieceSize, source.name.size()));
    // Each header tells how many pieces there are, so a merge can see that none is missing.
    const std::int64_t announced = std::int64_t(plan.size());
    std::vector<OutputFile> pieces(plan.size());
    for (std::size_t k = 0; k < plan.size(); ++k) {
        const std::string name = pieceName(source.name, std::int64_t(k) + 1);
        const std::string host = pieceHostPath(name);
        if (sameFile(host, source.hostPath)) {
            result.outcome = {Stop::UnsafeName, name, {}};
            return result;
        }
        char filler = 0;
        if (plan[k].fillerAt >= 0 && ::pread(in.fd, &filler, 1, plan[k].fillerAt) != 1) filler = 0;
        OutputFile& out = pieces[k];
        Outcome step = out.create(host, name);
        if (step.ok()) step = out.write(pieceHeader(source.name, std::int64_t(k) + 1, announced));
        if (step.ok()) step = out.write(std::string_view(&filler, 1));
        if (step.ok()) step = out.copyFrom(in.fd, plan[k].begin, plan[k].end - plan[k].begin);
        if (step.ok() && k + 1 == plan.size()) step = out.copyFrom(in.fd, length - 1, 1);
        if (!step.ok()) {
            result.outcome = step;
            return result;
        }
        result.pieceNames.push_back(name);
    }
    for (OutputFile& out : pieces)
        if (Outcome committed = out.commit(); !committed.ok()) {
            result.outcome = committed;
            return result;
        }
    return result;
}

std::optional<PieceLabel> parsePieceLabel(std::string_view line) {
    // "<>" name "<> Part " k " of " n
    constexpr std::string_view kPart = "<> Part ";
    constexpr std::string_view kOf = " of ";
    if (line.substr(0, 2) != "<>") return std::nullopt;
    const std::size_t part = line.rfind(kPart);
    if (part == std::string_view::npos || part < 3) return std::nullopt;
    const std::size_t of = line.find(kOf, part + kPart.size());
    if (of == std::string_view::npos) return std::nullopt;
    const auto number = [](std::string_view digits, std::int64_t& value) {
        if (digits.empty() || digits.size() > 12) return false;
        value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return value > 0;
    };
    PieceLabel label;
    label.sourceName = std::string(line.substr(2, part - 2));
    if (!number(line.substr(part + kPart.size(), of - part - kPart.size()), label.part) ||
        !number(line.substr(of + kOf.size()), label.count))
        return std::nullopt;
    return label;
}

namespace {

constexpr std::size_t kPartsNamed = 10;

// "part 4", "parts 4, 7" or "parts 1, 2, ... and 90 more" of `total` parts, the first of them given.
std::string partsText(const std::vector<std::int64_t>& first, std::int64_t total) {
    std::string text = total == 1 ? "part " : "parts ";
    for (std::size_t i = 0; i < first.size(); ++i) text += (i ? ", " : "") + std::to_string(first[i]);
    if (total > std::int64_t(first.size()))
        text += " and " + std::to_string(total - std::int64_t(first.size())) + " more";
    return text;
}

// Puts pieces into their part order and checks that they are one whole set.
void orderPieces(const std::vector<ListedFile>& files, const PieceLabel& first, JoinPlan& plan) {
    std::vector<std::pair<std::int64_t, const ListedFile*>> parts;
    for (const ListedFile& file : files) {
        textscan::TextReader reader;
        std::string line1, line2;
        if (!reader.open(file.hostPath, textscan::LineEnds::CrOrCrLf)) {
            plan.outcome = failedCall(Stop::CannotOpen, file.name, errno);
            return;
        }
        reader.readLine(line1);
        reader.readLine(line2);
        const std::optional<PieceLabel> label =
            line1.compare(0, kPieceMark.size(), kPieceMark) == 0 ? parsePieceLabel(line2) : std::nullopt;
        if (!label || label->sourceName != first.sourceName || label->count != first.count) {
            plan.outcome = {Stop::PiecesIncomplete, file.name,
                            file.name + " is not one of its pieces (part 1 to " +
                                std::to_string(first.count) + " of " + first.sourceName + ")"};
            return;
        }
        parts.emplace_back(label->part, &file);
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::int64_t last = std::max(first.count, parts.back().first);
    // The parts not listed and those listed more than once, the first few of each by number.
    std::vector<std::int64_t> missing, twice;
    std::int64_t distinct = 0, twiceCount = 0, next = 1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::int64_t part = parts[i].first;
        if (i > 0 && part == parts[i - 1].first) {
            const bool firstRepeat = i < 2 || parts[i - 2].first != part;
            if (firstRepeat) {
                ++twiceCount;
                if (twice.size() < kPartsNamed) twice.push_back(part);
            }
            continue;
        }
        ++distinct;
        for (; next < part && missing.size() < kPartsNamed; ++next) missing.push_back(next);
        next = part + 1;
    }
    for (; next <= last && missing.size() < kPartsNamed; ++next) missing.push_back(next);
    const std::int64_t missingCount = last - distinct;
    if (missingCount > 0 || twiceCount > 0) {
        std::string reason;
        if (missingCount > 0)
            reason = partsText(missing, missingCount) + " of " + std::to_string(last) +
                     (missingCount == 1 ? " is" : " are") + " not on the list";
        if (twiceCount > 0)
            reason += std::string(reason.empty() ? "" : "; ") + partsText(twice, twiceCount) +
                      (twiceCount == 1 ? " is" : " are") + " listed more than once";
        plan.outcome = {Stop::PiecesIncomplete, first.sourceName, reason};
        return;
    }
    for (const auto& [part, file] : parts) plan.files.push_back(*file);
}

std::int64_t fileLength(const std::string& hostPath) {
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 ? std::int64_t(st.st_size) : 0;
}

// The bytes the output gets: every file whole, or each piece without its header and the last
// one without its surplus byte.
std::int64_t joinedLength(const std::vector<ListedFile>& files, JoinMode mode) {
    std::int64_t length = 0;
    for (const ListedFile& file : files)
        length +=
            fileLength(file.hostPath) - (mode == JoinMode::Pieces ? pieceHeaderBytes(file.hostPath) : 0);
    return mode == JoinMode::Pieces ? length - 1 : length;
}

} // namespace

JoinPlan planJoin(const std::vector<ListedFile>& files) {
    JoinPlan plan;
    if (files.size() < 2) {
        plan.outcome = {Stop::NotEnoughFiles, {}, {}};
        return plan;
    }
    const ListedFile& first = files.front();
    textscan::TextReader reader;
    if (!reader.open(first.hostPath, textscan::LineEnds::CrOrCrLf)) {
        plan.outcome = failedCall(Stop::CannotOpen, first.name, errno);
        return plan;
    }
    std::string line1, line2;
    reader.readLine(line1);
    if (line1.compare(0, kPieceMark.size(), kPieceMark) == 0) {
        plan.mode = JoinMode::Pieces;
        reader.readLine(line2);
        // The name stands after the leading "<>", up to the next "<" before the line's last two
        // characters.
        const std::size_t close = line2.find('<', 1);
        const bool found = close != std::string::npos && close >= 2 && close + 3 <= line2.size();
        plan.outputName = found ? line2.substr(2, close - 2) : std::string{};
        if (!isPlainFileName(plan.outputName)) {
            plan.outcome = {Stop::UnsafeName, found ? plan.outputName : line2, {}};
            return plan;
        }
        const std::optional<PieceLabel> label = parsePieceLabel(line2);
        if (!label) {
            plan.outcome = {Stop::PiecesIncomplete, first.name,
                            first.name + " does not say which part it is"};
            return plan;
        }
        orderPieces(files, *label, plan);
    } else {
        plan.mode = JoinMode::Plain;
        plan.outputName = first.name.size() > 4 ? first.name.substr(0, first.name.size() - 4) : std::string{};
        if (!isPlainFileName(plan.outputName)) plan.outcome = {Stop::UnsafeName, plan.outputName, {}};
        plan.files = files;
    }
    if (plan.outcome.ok()) plan.length = joinedLength(plan.files, plan.mode);
    return plan;
}

Outcome joinFiles(const std::vector<ListedFile>& files, JoinMode mode, const std::string& outputHostPath,
                  const std::string& outputName) {
    for (const ListedFile& file : files)
        if (sameFile(outputHostPath, file.hostPath)) return {Stop::UnsafeName, outputName, {}};
    OutputFile out;
    if (Outcome made = out.create(outputHostPath, outputName); !made.ok()) return made;
    std::int64_t promised = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        InputFile in(files[i].hostPath);
        if (in.fd < 0) return failedCall(Stop::CannotOpen, files[i].name, errno);
        const std::int64_t length = lengthOf(in.fd);
        const std::int64_t skip = mode == JoinMode::Pieces ? pieceHeaderBytes(files[i].hostPath) : 0;
        // Only split pieces carry a surplus byte at the end of the last one: their source's last
        // byte once more, which a piece cut short does not end in.
        const bool surplus = mode == JoinMode::Pieces && i + 1 == files.size();
        if (surplus) {
            char tail[2] = {0, 1};
            if (length < skip + 1 || ::pread(in.fd, tail, 2, length - 2) != 2 || tail[0] != tail[1])
                return {Stop::PiecesIncomplete, outputName,
                        "the last piece, " + files[i].name + ", is cut short"};
        }
        const std::int64_t end = surplus ? length - 1 : length;
        if (end > skip) {
            if (Outcome copied = out.copyFrom(in.fd, skip, end - skip); !copied.ok()) return copied;
            promised += end - skip;
        }
    }
    // A file that shrank while it was read gives fewer bytes than it held.
    if (out.written() != promised) return {Stop::ReadFailed, outputName, {}};
    return out.commit();
}

} // namespace part_merge
