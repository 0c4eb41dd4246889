#include "common/part_merge/yenc_merge.h"

#include "common/part_merge/output_file.h"
#include "common/yenc/byte_decoder.h"
#include "common/yenc/control_fields.h"
#include "common/yenc/part_check.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>
#include <zlib.h>

namespace part_merge {
namespace {

constexpr std::size_t kBlock = std::size_t(1) << 20;
constexpr std::string_view kTrailer = "=yend";

// What the data of one part decoded to, and its trailer line.
struct PartSum {
    std::uint32_t crc = 0;
    std::uint64_t length = 0;
    bool trailerFound = false;
    std::string trailer;
};

// Decodes the data of a part as it streams past, keeping only its CRC-32 and length.
class DataCheck {
public:
    explicit DataCheck(PartSum& sum) : sum_(sum) {}
    void feed(const char* bytes, std::size_t n, bool last) {
        pending_.insert(pending_.end(), bytes, bytes + n);
        if (decoded_.size() < pending_.size()) decoded_.resize(pending_.size());
        std::size_t produced = 0;
        const std::size_t used =
            decoder_.decode(pending_.data(), pending_.size(), last, decoded_.data(), produced);
        sum_.crc = std::uint32_t(::crc32(sum_.crc, decoded_.data(), uInt(produced)));
        sum_.length += produced;
        pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(used));
    }

private:
    PartSum& sum_;
    yenc::ByteDecoder decoder_{false};
    std::vector<std::uint8_t> pending_, decoded_;
};

// Reads exactly what pread gives, retrying an interrupted call.
ssize_t readAt(int fd, char* buffer, std::size_t size, std::int64_t offset) {
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, size, offset);
        if (n >= 0 || errno != EINTR) return n;
    }
}

std::string trailerLineAt(int fd, std::int64_t at) {
    char line[1024];
    const ssize_t n = readAt(fd, line, sizeof line, at);
    if (n <= 0) return {};
    const std::string_view text(line, std::size_t(n));
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

// Copies one part from `copyStart` up to its first "=yend" (to its end when it is the last
// part), decoding the data from `dataOffset` to the trailer on the way.
Outcome copyPart(const ListedFile& part, int fd, std::int64_t length, std::int64_t copyStart,
                 std::int64_t dataOffset, bool lastPart, OutputFile& out, PartSum& sum,
                 const std::function<void(std::int64_t)>& step, std::uint64_t& written) {
    auto buffer = std::make_unique<char[]>(kBlock);
    DataCheck check(sum);
    std::int64_t trailerAt = -1;
    for (std::int64_t at = copyStart; at < length;) {
        step(at + 1);
        const ssize_t n = readAt(fd, buffer.get(), kBlock, at);
        if (n < 0) return failedCall(Stop::ReadFailed, part.name, errno);
        if (n == 0) break;
        const std::string_view view(buffer.get(), std::size_t(n));
        std::int64_t next = at + n;
        if (trailerAt < 0) {
            if (const auto k = view.find(kTrailer); k != std::string_view::npos)
                trailerAt = at + std::int64_t(k);
            else if (next < length && view.size() > kTrailer.size())
                next -= std::int64_t(kTrailer.size() - 1); // a trailer may straddle the block's end
        }
        const std::int64_t copyEnd = trailerAt >= 0 && !lastPart ? trailerAt : next;
        if (copyEnd > at) {
            if (Outcome o = out.write(view.substr(0, std::size_t(copyEnd - at))); !o.ok()) return o;
            written += std::uint64_t(copyEnd - at);
        }
        const std::int64_t dataFrom = std::max(at, dataOffset);
        const std::int64_t dataEnd = trailerAt >= 0 ? std::min(copyEnd, trailerAt) : copyEnd;
        if (dataFrom < dataEnd)
            check.feed(buffer.get() + (dataFrom - at), std::size_t(dataEnd - dataFrom), false);
        if (trailerAt >= 0 && !lastPart) break;
        at = next;
    }
    check.feed(nullptr, 0, true);
    if (trailerAt >= 0) {
        sum.trailerFound = true;
        sum.trailer = trailerLineAt(fd, trailerAt);
    }
    return {};
}

} // namespace

PartCheck checkPartData(const std::string& hostPath) {
    PartCheck checked;
    const PartHeader header = readPartHeader(hostPath);
    InputFile in(hostPath);
    if (header.dataOffset < 0 || in.fd < 0) return checked;
    PartSum sum;
    DataCheck check(sum);
    auto buffer = std::make_unique<char[]>(kBlock);
    const std::int64_t length = lengthOf(in.fd);
    std::int64_t trailerAt = -1;
    for (std::int64_t at = header.dataOffset; at < length && trailerAt < 0;) {
        const ssize_t n = readAt(in.fd, buffer.get(), kBlock, at);
        if (n <= 0) return checked;
        const std::string_view view(buffer.get(), std::size_t(n));
        std::int64_t next = at + n;
        std::size_t dataEnd = view.size();
        if (const auto k = view.find(kTrailer); k != std::string_view::npos) {
            trailerAt = at + std::int64_t(k);
            dataEnd = k;
        } else if (next < length && view.size() > kTrailer.size()) {
            next -= std::int64_t(kTrailer.size() - 1); // a trailer may straddle the block's end
            dataEnd = std::size_t(next - at);
        }
        check.feed(buffer.get(), dataEnd, false);
        at = next;
    }
    check.feed(nullptr, 0, true);
    checked.crc = sum.crc;
    checked.length = sum.length;
    // A copy without its trailer cannot show its checksum: it is not one whose checks pass.
    if (trailerAt < 0) return checked;
    const std::string trailer = trailerLineAt(in.fd, trailerAt);
    checked.wholeCrc = yenc::hexField(trailer, "crc32");
    checked.agrees = yenc::partAgrees(header.partLine, trailer, true, sum.crc, sum.length);
    return checked;
}

bool partDataAgrees(const std::string& hostPath) { return checkPartData(hostPath).agrees; }

// At most this many choices of copies are tried against the posting's CRC-32.
constexpr std::size_t kMostCopyChoices = 256;

std::optional<std::vector<std::size_t>>
orderFittingWholeCrc(const std::vector<std::uint64_t>& numbers, const std::vector<std::size_t>& order,
                     const std::function<PartCheck(std::size_t)>& check) {
    // The posting's CRC-32, as a trailer gives it, and the copies of each part whose own checks
    // pass (all of them where none does).
    std::optional<std::uint32_t> whole;
    std::vector<std::vector<std::size_t>> copies;
    std::size_t combinations = 1;
    for (const std::size_t chosen : order) {
        std::vector<std::size_t> all, passing;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            if (numbers[i] == numbers[chosen]) all.push_back(i);
        for (const std::size_t i : all) {
            const PartCheck c = check(i);
            if (c.wholeCrc) whole = c.wholeCrc;
            if (c.agrees) passing.push_back(i);
        }
        // Copies of the same data are one choice.
        std::vector<std::size_t> distinct;
        for (const std::size_t i : passing.empty() ? all : passing)
            if (std::none_of(distinct.begin(), distinct.end(), [&](std::size_t k) {
                    return check(k).crc == check(i).crc && check(k).length == check(i).length;
                }))
                distinct.push_back(i);
        copies.push_back(distinct);
        combinations *= copies.back().size();
        if (combinations > kMostCopyChoices) return std::nullopt;
    }
    if (!whole || combinations < 2) return std::nullopt;
    // Each choice of one copy a part, in turn; the first whose data gives the posting's CRC-32.
    std::vector<std::size_t> pick(copies.size(), 0);
    for (std::size_t round = 0; round < combinations; ++round) {
        std::uint32_t crc = 0;
        for (std::size_t k = 0; k < copies.size(); ++k) {
            const PartCheck c = check(copies[k][pick[k]]);
            crc = std::uint32_t(::crc32_combine(crc, c.crc, z_off_t(c.length)));
        }
        if (crc == *whole) {
            std::vector<std::size_t> fitting;
            for (std::size_t k = 0; k < copies.size(); ++k) fitting.push_back(copies[k][pick[k]]);
            return fitting;
        }
        for (std::size_t k = 0; k < pick.size() && ++pick[k] == copies[k].size(); ++k) pick[k] = 0;
    }
    return std::nullopt;
}

YencMergeResult mergeYencParts(const std::vector<ListedFile>& files, const std::string& outputHostPath,
                               const std::string& outputName, const YencMergeHooks& hooks) {
    YencMergeResult result;
    const PartNumbers numbers = collectPartNumbers(files);
    if (!numbers.outcome.ok()) {
        result.outcome = numbers.outcome;
        return result;
    }
    // Each file's check is made once, and only for parts given more than once (and, where two
    // copies of a part both pass, for the parts beside them too).
    std::map<std::size_t, PartCheck> checked;
    const auto check = [&](std::size_t i) {
        const auto known = checked.find(i);
        return known != checked.end() ? known->second : (checked[i] = checkPartData(files[i].hostPath));
    };
    const PartChecks partChecks = [&](std::size_t i) { return check(i).agrees; };
    std::vector<std::size_t> order = partOrder(files.size(), numbers.numbers, partChecks);
    if (order.empty()) {
        result.outcome = {Stop::NotEnoughFiles, {}, {}};
        return result;
    }
    // Copies that pass their own checks alike: the ones that give the posting's CRC-32 together.
    // A copy passed over for that is told as not fitting the whole.
    std::set<std::size_t> misfits;
    if (const auto fitting = orderFittingWholeCrc(numbers.numbers, order, check)) {
        for (const std::size_t chosen : *fitting)
            for (std::size_t i = 0; i < numbers.numbers.size(); ++i)
                if (i != chosen && numbers.numbers[i] == numbers.numbers[chosen] && check(i).agrees &&
                    (check(i).crc != check(chosen).crc || check(i).length != check(chosen).length))
                    misfits.insert(i);
        order = *fitting;
    }
    const PartGaps gaps = gapsOf(files, numbers, order, partChecks, misfits);
    if (!gaps.empty() && hooks.acceptGaps && !hooks.acceptGaps(gaps)) {
        result.outcome = {Stop::Declined, {}, {}};
        return result;
    }
    OutputFile out;
    if (result.outcome = out.create(outputHostPath, outputName); !result.outcome.ok()) return result;
    std::uint32_t wholeCrc = 0;
    std::string lastTrailer;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ListedFile& part = files[order[i]];
        const int fileNumber = int(i) + 1;
        const bool lastPart = i + 1 == order.size() && i > 0;
        const PartHeader header = readPartHeader(part.hostPath);
        InputFile in(part.hostPath);
        if (header.dataOffset < 0 || in.fd < 0) {
            result.outcome = failedCall(Stop::CannotOpen, part.name, errno);
            return result;
        }
        const std::int64_t length = lengthOf(in.fd);
        const auto step = [&](std::int64_t position) {
            if (hooks.progress) hooks.progress({position, length, fileNumber, int(order.size())});
        };
        PartSum sum;
        result.outcome = copyPart(part, in.fd, length, i == 0 ? 0 : header.dataOffset, header.dataOffset,
                                  lastPart, out, sum, step, result.bytesWritten);
        if (!result.outcome.ok()) return result;
        result.lastProgress = {length - 1, fileNumber};
        if (!yenc::partAgrees(header.partLine, sum.trailer, sum.trailerFound, sum.crc, sum.length))
            result.damagedParts.push_back(part.name);
        wholeCrc = std::uint32_t(::crc32_combine(wholeCrc, sum.crc, z_off_t(sum.length)));
        lastTrailer = sum.trailer;
    }
    if (gaps.missing.empty() && gaps.unlistedMissing == 0)
        if (const auto crc = yenc::hexField(lastTrailer, "crc32"))
            result.whole = *crc == wholeCrc ? WholeCheck::Good : WholeCheck::Damaged;
    if (result.bytesWritten == 0) {
        result.outcome = {Stop::Empty, outputName, {}};
        return result;
    }
    result.outcome = out.commit();
    return result;
}

} // namespace part_merge
