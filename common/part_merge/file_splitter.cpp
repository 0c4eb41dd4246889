#include "common/part_merge/file_splitter.h"

#include "common/part_merge/output_file.h"
#include "common/textscan/text_reader.h"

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
    const std::int64_t announced = announcedCount(length, pieceSize);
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
        if (!isPlainFileName(plan.outputName))
            plan.outcome = {Stop::UnsafeName, found ? plan.outputName : line2, {}};
    } else {
        plan.mode = JoinMode::Plain;
        plan.outputName = first.name.size() > 4 ? first.name.substr(0, first.name.size() - 4) : std::string{};
        if (!isPlainFileName(plan.outputName)) plan.outcome = {Stop::UnsafeName, plan.outputName, {}};
    }
    return plan;
}

Outcome joinFiles(const std::vector<ListedFile>& files, JoinMode mode, const std::string& outputHostPath,
                  const std::string& outputName) {
    for (const ListedFile& file : files)
        if (sameFile(outputHostPath, file.hostPath)) return {Stop::UnsafeName, outputName, {}};
    OutputFile out;
    if (Outcome made = out.create(outputHostPath, outputName); !made.ok()) return made;
    for (std::size_t i = 0; i < files.size(); ++i) {
        InputFile in(files[i].hostPath);
        if (in.fd < 0) return failedCall(Stop::CannotOpen, files[i].name, errno);
        const std::int64_t length = lengthOf(in.fd);
        const std::int64_t skip = mode == JoinMode::Pieces ? pieceHeaderBytes(files[i].hostPath) : 0;
        // Only split pieces carry a surplus byte at the end of the last one.
        const std::int64_t end = mode == JoinMode::Pieces && i + 1 == files.size() ? length - 1 : length;
        if (end > skip)
            if (Outcome copied = out.copyFrom(in.fd, skip, end - skip); !copied.ok()) return copied;
    }
    return out.commit();
}

} // namespace part_merge
