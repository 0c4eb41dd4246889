#include "common/yenc/file_decoder.h"

#include "common/textscan/text_reader.h"
#include "common/yenc/byte_decoder.h"
#include "common/yenc/control_fields.h"
#include "common/yenc/hit_name_parts.h"
#include "common/yenc/part_check.h"
#include "platform/codec/file_names.h"
#include "platform/codec/side_worker.h"
#include "platform/system/atomic_file.h"
#include "platform/system/fd_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace yenc {

namespace {

constexpr std::size_t kChunk = 1 << 20;

} // namespace

StreamResult decodeStream(int inFd, std::int64_t yencOffset, int outFd, const StreamOptions& options) {
    StreamResult result;
    result.crc = static_cast<std::uint32_t>(::crc32(0L, Z_NULL, 0));
    struct stat st {};
    if (::fstat(inFd, &st) != 0) return result;
    std::uint64_t length = static_cast<std::uint64_t>(st.st_size);
    if (options.end >= 0) length = std::min(length, static_cast<std::uint64_t>(options.end));
    // Decoding starts only while the first data position lies before the input's last byte.
    if (yencOffset < 0 || static_cast<std::uint64_t>(yencOffset) + 1 >= length) return result;

    ByteDecoder decoder(options.dotStuffed, options.blanks);
    std::uint8_t before = 0;
    if (yencOffset > 0 && ::pread(inFd, &before, 1, yencOffset - 1) == 1) decoder.setPreviousByte(before);

    auto in = std::make_unique_for_overwrite<std::uint8_t[]>(kChunk);
    // Two output blocks: one is written and checked, each on a thread of its own, while the next is
    // decoded.
    std::unique_ptr<std::uint8_t[]> outs[2] = {std::make_unique_for_overwrite<std::uint8_t[]>(kChunk),
                                               std::make_unique_for_overwrite<std::uint8_t[]>(kChunk)};
    int current = 0;
    codec::SideWorker writer, checker;
    std::uint64_t filePos = static_cast<std::uint64_t>(yencOffset); // file position of in[held]
    std::size_t held = 0;
    bool last = false;
    while (!last && !decoder.trailerMet()) {
        if (options.progress)
            options.progress(filePos - held - static_cast<std::uint64_t>(yencOffset), length);
        while (held < kChunk) {
            const std::size_t want = static_cast<std::size_t>(
                std::min<std::uint64_t>(kChunk - held, length > filePos ? length - filePos : 0));
            const ssize_t got = want ? ::pread(inFd, in.get() + held, want, static_cast<off_t>(filePos)) : 0;
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                last = true;
                break;
            }
            held += static_cast<std::size_t>(got);
            filePos += static_cast<std::uint64_t>(got);
        }
        std::size_t produced = 0;
        std::uint8_t* out = outs[current].get();
        const std::size_t used = decoder.decode(in.get(), held, last, out, produced);
        // (Until they have been waited for, the writer's jobs alone touch the result's write fields
        // and the checker's its CRC-32.)
        auto write = [&result, outFd, out, produced] {
            if (!result.writeFailed && !sys::writeFully(outFd, out, produced)) result.writeFailed = true;
            result.bytesWritten += produced;
        };
        auto check = [&result, out, produced] {
            result.crc = static_cast<std::uint32_t>(::crc32(result.crc, out, static_cast<uInt>(produced)));
        };
        if (last || decoder.trailerMet()) {
            // The last block: written here, so that a small file starts no thread.
            writer.wait();
            checker.wait();
            write();
            check();
        } else {
            writer.hand(write);
            checker.hand(check);
        }
        current ^= 1;
        std::memmove(in.get(), in.get() + used, held - used);
        held -= used;
    }
    writer.wait();
    checker.wait();
    result.trailerMet = decoder.trailerMet();
    if (result.trailerMet) result.trailerAt = static_cast<std::int64_t>(filePos - held);
    result.lineEndBlankPairs = decoder.lineEndBlankPairs();
    return result;
}

namespace {

// The trailer line from its "=" up to its line end (at most a few hundred bytes are read).
std::string trailerLine(int inFd, std::int64_t at) {
    if (at < 0) return {};
    char buf[1024];
    const ssize_t got = ::pread(inFd, buf, sizeof buf, at);
    if (got <= 0) return {};
    std::string line(buf, static_cast<std::size_t>(got));
    return line.substr(0, line.find_first_of("\r\n"));
}

// What the posting says the decoded part must be.
struct Expected {
    std::optional<std::uint64_t> size;
    std::optional<std::uint32_t> crc;
};

Expected expectedOf(const HeaderScan& scan, std::string_view trailer) {
    const auto total = decimalField(scan.headerLine, "size");
    const auto begin = decimalField(scan.partLine, "begin"), end = decimalField(scan.partLine, "end");
    const bool multipart = decimalField(scan.headerLine, "part").has_value() || !scan.partLine.empty();
    const bool range = begin && end && *end >= *begin;
    Expected e;
    e.size = decimalField(trailer, "size");
    if (!e.size && range) e.size = *end - *begin + 1;
    if (!e.size && !multipart) e.size = total;
    // crc32= is the whole file's: it speaks for this part only when the part is the whole file.
    e.crc = hexField(trailer, "pcrc32");
    if (!e.crc && (!multipart || (range && *begin == 1 && total && *end == *total)))
        e.crc = hexField(trailer, "crc32");
    return e;
}

// The parts of a posting joined into one block (the hub's merge) keep the first part's header and
// the last part's trailer; when the data decodes to the whole file's size from its first byte, the
// file's own size and CRC-32 speak for it instead of one part's.
std::optional<Expected> wholePostingExpected(const HeaderScan& scan, std::string_view trailer,
                                             std::uint64_t written) {
    const auto total = decimalField(scan.headerLine, "size");
    const auto begin = decimalField(scan.partLine, "begin"), end = decimalField(scan.partLine, "end");
    if (!total || !begin || !end || *begin != 1 || *end == *total || written != *total) return std::nullopt;
    return Expected{total, hexField(trailer, "crc32")};
}

// A file of one block is as long as its header says, whatever its trailer says: a header and a
// trailer that disagree leave the file damaged either way.
bool headerSizeAgrees(const HeaderScan& scan, std::uint64_t written, bool wholePosting) {
    const bool multipart = decimalField(scan.headerLine, "part").has_value() || !scan.partLine.empty();
    if (multipart && !wholePosting) return true;
    const auto size = decimalField(scan.headerLine, "size");
    return !size || *size == written;
}

// Blank pairs before line ends are padding when dropping exactly them gives the size expected.
bool blanksArePadding(const StreamResult& kept, const Expected& expected) {
    const std::uint64_t pairs = kept.lineEndBlankPairs;
    return pairs > 0 && expected.size && kept.bytesWritten != *expected.size &&
           kept.bytesWritten >= 2 * pairs && kept.bytesWritten - 2 * pairs == *expected.size;
}

// Decodes again without the padding into a file beside the output and puts it in its place;
// when that fails the first result stays.
bool redecodeWithoutPadding(int inFd, const HeaderScan& scan, bool dotStuffed, const std::string& outputPath,
                            StreamResult& result) {
    sys::StagedFile unpadded;
    if (!unpadded.open(outputPath, sys::Replacing::NewDocument)) return false;
    StreamOptions options;
    options.dotStuffed = dotStuffed;
    options.blanks = LineEndBlanks::Padding;
    const StreamResult again = decodeStream(inFd, scan.yencOffset, unpadded.fd(), options);
    if (again.writeFailed || !unpadded.commit(sys::Flush::Always)) return false;
    result = again;
    return true;
}

// The parts of one posting a file holds, in file order, and where every header line starts;
// the headers of other files in the article go to `others`.
struct PostingParts {
    std::vector<HeaderScan> parts;
    std::vector<std::int64_t> headerStarts;
    std::vector<HeaderScan> others;
};

std::optional<std::uint64_t> partNumberOf(const HeaderScan& scan) {
    return decimalField(scan.headerLine, "part");
}

// The later headers of a multi-part posting whose first header `first` has been read.
PostingParts laterParts(textscan::TextReader& reader, const std::vector<NewsreaderMarker>& markers,
                        const HeaderScan& first) {
    PostingParts posting{{first}, {first.headerAt}, {}};
    for (;;) {
        HeaderScan next = scanHeader(reader, markers);
        if (next.headerLine.empty()) break;
        posting.headerStarts.push_back(next.headerAt);
        if (!next.found) break;
        if (next.yencName == first.yencName && partNumberOf(next))
            posting.parts.push_back(std::move(next));
        else if (next.yencName != first.yencName)
            posting.others.push_back(std::move(next));
    }
    return posting;
}

// Where a part's data must stop at the latest: the next header line in the file (the header
// positions are in file order).
std::int64_t partEnd(const PostingParts& posting, const HeaderScan& part) {
    const auto next =
        std::upper_bound(posting.headerStarts.begin(), posting.headerStarts.end(), part.headerAt);
    return next == posting.headerStarts.end() ? -1 : *next;
}

// The size a part's own lines give: its trailer's "size=", else its range.
std::optional<std::uint64_t> partSize(const HeaderScan& part, std::string_view trailer) {
    if (const auto size = decimalField(trailer, "size")) return size;
    const auto begin = decimalField(part.partLine, "begin"), end = decimalField(part.partLine, "end");
    if (begin && end && *end >= *begin) return *end - *begin + 1;
    return std::nullopt;
}

// Every part in part order (the first of repeated numbers), appended to `outFd`; each is checked
// by its own lines, and when all are there and good the whole by the posting's size and CRC-32.
void decodeParts(int inFd, int outFd, PostingParts posting, bool dotStuffed, std::uint64_t inputLength,
                 const DecodeEvents& events, DecodeResult& result) {
    std::vector<HeaderScan>& parts = posting.parts;
    std::stable_sort(parts.begin(), parts.end(), [](const HeaderScan& a, const HeaderScan& b) {
        return *partNumberOf(a) < *partNumberOf(b);
    });
    std::vector<std::uint64_t> numbers;
    std::uint64_t total = 0;
    for (const HeaderScan& part : parts) {
        numbers.push_back(*partNumberOf(part));
        total = std::max(total, decimalField(part.headerLine, "total").value_or(0));
    }
    result.missingParts = missingPartNumbers(numbers, total);
    result.unlistedMissingParts = unlistedMissingParts(numbers, total);

    std::uint32_t wholeCrc = static_cast<std::uint32_t>(::crc32(0L, Z_NULL, 0));
    std::optional<std::uint32_t> postingCrc;
    std::uint64_t written = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0 && numbers[i] == numbers[i - 1]) continue;
        // A part given more than once: the first copy whose data agrees with its lines is taken
        // (each tried copy is cut off the output again); the copies not taken are named.
        std::size_t copies = 1;
        while (i + copies < parts.size() && numbers[i + copies] == numbers[i]) ++copies;
        if (copies > 1) {
            result.repeatedParts.push_back(numbers[i]);
            for (std::size_t k = 0; k < copies; ++k) {
                StreamOptions trial;
                trial.dotStuffed = dotStuffed;
                trial.end = partEnd(posting, parts[i + k]);
                const StreamResult tried = decodeStream(inFd, parts[i + k].yencOffset, outFd, trial);
                const bool agrees =
                    tried.trailerMet && partAgrees(parts[i + k].partLine, trailerLine(inFd, tried.trailerAt),
                                                   true, tried.crc, tried.bytesWritten);
                if (::ftruncate(outFd, static_cast<off_t>(written)) != 0) break;
                if (agrees) {
                    std::swap(parts[i], parts[i + k]);
                    break;
                }
            }
        }
        const HeaderScan& part = parts[i];
        StreamOptions options;
        options.dotStuffed = dotStuffed;
        options.end = partEnd(posting, part);
        if (events.progress)
            options.progress = [&](std::uint64_t done, std::uint64_t) {
                events.progress(static_cast<std::uint64_t>(part.yencOffset) + done, inputLength);
            };
        StreamResult stream = decodeStream(inFd, part.yencOffset, outFd, options);
        std::string trailer = trailerLine(inFd, stream.trailerAt);
        if (!stream.writeFailed && stream.trailerMet &&
            blanksArePadding(stream, Expected{partSize(part, trailer), std::nullopt}) &&
            ::ftruncate(outFd, static_cast<off_t>(written)) == 0) {
            options.blanks = LineEndBlanks::Padding;
            stream = decodeStream(inFd, part.yencOffset, outFd, options);
            result.paddingDropped = true;
        }
        if (stream.writeFailed) result.writeFailed = true;
        if (!stream.trailerMet || !partAgrees(part.partLine, trailer, true, stream.crc, stream.bytesWritten))
            result.damagedParts.push_back(numbers[i]);
        wholeCrc = static_cast<std::uint32_t>(
            ::crc32_combine(wholeCrc, stream.crc, static_cast<z_off_t>(stream.bytesWritten)));
        written += stream.bytesWritten;
        if (const auto crc = hexField(trailer, "crc32")) postingCrc = crc;
    }
    result.bytesWritten = written;
    result.trailerMet = true; // a part that breaks off is named among the damaged ones
    if (result.missingParts.empty() && result.unlistedMissingParts == 0 && result.damagedParts.empty()) {
        const auto size = decimalField(parts.front().headerLine, "size");
        result.damaged = (size && *size != written) || (postingCrc && *postingCrc != wholeCrc);
    }
}

// A lone part of a longer posting: the parts its count names that are not here, or, without a
// count, whether its range leaves part of the posting's size uncovered. Parts joined into one
// block (the first part's header, the last part's trailer) that do not make the whole file lack
// parts that cannot be named.
void checkLonePart(const HeaderScan& scan, std::string_view trailer, DecodeResult& result) {
    const auto number = partNumberOf(scan);
    if (!number) {
        // A block whose number was lost but whose range is a part's: only part of the file.
        const auto size = decimalField(scan.headerLine, "size");
        const auto begin = decimalField(scan.partLine, "begin"), end = decimalField(scan.partLine, "end");
        result.partOnly = size && begin && end && (*begin != 1 || *end != *size);
        return;
    }
    if (const auto last = decimalField(trailer, "part"); last && *last != *number) {
        result.partOnly = true;
        return;
    }
    const std::uint64_t total = decimalField(scan.headerLine, "total").value_or(0);
    result.missingParts = missingPartNumbers({*number}, total);
    result.unlistedMissingParts = unlistedMissingParts({*number}, total);
    const auto size = decimalField(scan.headerLine, "size");
    const auto begin = decimalField(scan.partLine, "begin"), end = decimalField(scan.partLine, "end");
    result.partOnly = result.missingParts.empty() && result.unlistedMissingParts == 0 && size && begin &&
                      end && (*begin != 1 || *end != *size);
}

} // namespace

std::string partsTroubleText(const DecodeResult& result) {
    std::string text;
    if (!result.missingParts.empty() || result.unlistedMissingParts > 0)
        text = "missing: " + partNumbersText(result.missingParts, result.unlistedMissingParts);
    if (!result.damagedParts.empty())
        text += (text.empty() ? "" : "; ") + std::string("damaged: ") + partNumbersText(result.damagedParts);
    if (text.empty() && result.partOnly) text = "only part of the posting is here";
    return text;
}

namespace {

// One file of an article from its first header: the whole posting when it has several parts,
// else the data up to its trailer or `stopAt` (the next header's start; -1: none).
DecodeResult decodeOneFile(const std::string& inputHostPath, std::uint64_t length,
                           const std::string& outputHostFolder, const DecodeSettings& settings,
                           const DecodeEvents& events, const HeaderScan& scan, PostingParts posting,
                           std::int64_t stopAt) {
    DecodeResult result;
    result.dotStuffed = scan.dotStuffed || settings.forceDotStuffed;
    if (events.inputLength) events.inputLength(length);

    const NamePolicy policy = result.dotStuffed ? settings.dotStuffedReaderNames : settings.plainReaderNames;
    const std::string plain = codec::plainNameFromEncoded(scan.yencName, codec::EdgeBlanks::Keep);
    auto name = chooseOutputName(outputHostFolder, plain, policy);
    if (!name) {
        result.outcome = DecodeOutcome::NameUnavailable;
        result.outputName = plain;
        return result;
    }
    result.outputName = *name;
    if (events.outputName) events.outputName(*name);

    const std::string outputPath = hostPathIn(outputHostFolder, *name);
    int inFd = ::open(inputHostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int outFd = ::open(outputPath.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    result.outcome = DecodeOutcome::Decoded;
    if (inFd >= 0 && outFd >= 0 && posting.parts.size() > 1) {
        decodeParts(inFd, outFd, std::move(posting), result.dotStuffed, length, events, result);
    } else if (inFd >= 0 && outFd >= 0) {
        StreamOptions options;
        options.dotStuffed = result.dotStuffed;
        options.progress = events.progress;
        options.end = stopAt;
        StreamResult stream = decodeStream(inFd, scan.yencOffset, outFd, options);
        const std::string trailer = trailerLine(inFd, stream.trailerAt);
        Expected expected = expectedOf(scan, trailer);
        const auto whole = wholePostingExpected(scan, trailer, stream.bytesWritten);
        if (whole) expected = *whole;
        if (!stream.writeFailed && blanksArePadding(stream, expected))
            result.paddingDropped = redecodeWithoutPadding(inFd, scan, result.dotStuffed, outputPath, stream);
        result.trailerMet = stream.trailerMet;
        result.trailerAt = stream.trailerAt;
        result.bytesWritten = stream.bytesWritten;
        result.writeFailed = stream.writeFailed;
        result.damaged =
            stream.trailerMet && ((expected.size && *expected.size != stream.bytesWritten) ||
                                  (expected.crc && *expected.crc != stream.crc) ||
                                  !headerSizeAgrees(scan, stream.bytesWritten, whole.has_value()));
        if (!whole) checkLonePart(scan, trailer, result);
        // A part that fails its own check is named beside the parts that are missing.
        if (result.damaged && (!result.missingParts.empty() || result.unlistedMissingParts > 0)) {
            result.damagedParts.push_back(partNumberOf(scan).value_or(1));
            result.damaged = false;
        }
    } else {
        result.writeFailed = true;
    }
    if (inFd >= 0) ::close(inFd);
    if (outFd >= 0) ::close(outFd);
    return result;
}

// One part decoded into nothing, for the checks that tie a part of a hit name to its posting.
PartFacts readPart(const std::string& inputHostPath, const PostingParts& posting, const HeaderScan& part,
                   bool dotStuffed) {
    PartFacts facts;
    const int inFd = ::open(inputHostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int nullFd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (inFd >= 0 && nullFd >= 0) {
        StreamOptions options;
        options.dotStuffed = dotStuffed;
        options.end = partEnd(posting, part);
        const StreamResult stream = decodeStream(inFd, part.yencOffset, nullFd, options);
        facts = PartFacts{stream.trailerMet, trailerLine(inFd, stream.trailerAt), stream.crc,
                          stream.bytesWritten};
    }
    if (inFd >= 0) ::close(inFd);
    if (nullFd >= 0) ::close(nullFd);
    return facts;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The files that headers met after a posting of several parts name: each posting of parts once,
// and each block without a part number up to the next header (one of a name already written is a
// file of its own, as after a trailer).
void decodeOthers(const std::string& inputHostPath, std::uint64_t length, const std::string& outputHostFolder,
                  const DecodeSettings& settings, const DecodeEvents& events, const PostingParts& posting,
                  std::vector<std::string>& done, std::vector<DecodeResult>& results) {
    for (const HeaderScan& other : posting.others) {
        if (!other.found || (partNumberOf(other) && contains(done, other.yencName))) continue;
        done.push_back(other.yencName);
        PostingParts own{{other}, posting.headerStarts, {}};
        if (partNumberOf(other))
            for (const HeaderScan& later : posting.others)
                if (&later != &other && later.found && later.yencName == other.yencName &&
                    partNumberOf(later) && later.headerAt > other.headerAt)
                    own.parts.push_back(later);
        const std::int64_t stopAt = partEnd(posting, other);
        results.push_back(decodeOneFile(inputHostPath, length, outputHostFolder, settings, events, other,
                                        std::move(own), stopAt));
    }
}

} // namespace

std::vector<DecodeResult> decodeArticle(const std::string& inputHostPath, const std::string& outputHostFolder,
                                        const DecodeSettings& settings, const DecodeEvents& events) {
    std::vector<DecodeResult> results;
    textscan::TextReader reader(inputHostPath);
    if (!reader.isOpen()) return {DecodeResult{}};
    HeaderScan scan = scanHeader(reader, settings.markers);
    if (!scan.found) return {DecodeResult{}};
    struct stat st {};
    const std::uint64_t length =
        ::stat(inputHostPath.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;

    std::vector<std::string> done;
    for (;;) {
        done.push_back(scan.yencName);
        if (partNumberOf(scan)) {
            // The rest of the article is read for the parts; every later header is known then.
            PostingParts posting = laterParts(reader, settings.markers, scan);
            const std::string name =
                joinPartsOfHitNames(posting.parts, posting.others, [&](const HeaderScan& part) {
                    return readPart(inputHostPath, posting, part,
                                    scan.dotStuffed || settings.forceDotStuffed);
                });
            // The posting's name is its parts' (where the first one's name was hit, the others').
            HeaderScan lead = *std::find_if(posting.parts.begin(), posting.parts.end(),
                                            [&](const HeaderScan& part) { return part.yencName == name; });
            lead.dotStuffed = scan.dotStuffed;
            done.push_back(lead.yencName);
            results.push_back(decodeOneFile(inputHostPath, length, outputHostFolder, settings, events, lead,
                                            posting, partEnd(posting, lead)));
            decodeOthers(inputHostPath, length, outputHostFolder, settings, events, posting, done, results);
            break;
        }
        results.push_back(
            decodeOneFile(inputHostPath, length, outputHostFolder, settings, events, scan, {}, -1));
        // Another file may follow this one's trailer; one without a trailer ran to the end.
        const std::int64_t trailerAt = results.back().trailerAt;
        if (trailerAt < 0 || !reader.seek(static_cast<std::uint64_t>(trailerAt))) break;
        // A further file of the same name is a file of its own (it gets a free name); only the
        // parts of a posting already decoded are passed over.
        do scan = scanHeader(reader, settings.markers);
        while (scan.found && partNumberOf(scan) && contains(done, scan.yencName));
        if (!scan.found) break;
    }
    return results;
}

DecodeResult decodeFile(const std::string& inputHostPath, const std::string& outputHostFolder,
                        const DecodeSettings& settings, const DecodeEvents& events) {
    return decodeArticle(inputHostPath, outputHostFolder, settings, events).front();
}

} // namespace yenc
