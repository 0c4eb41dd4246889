#include "common/yenc/file_decoder.h"

#include "common/textscan/text_reader.h"
#include "common/yenc/byte_decoder.h"
#include "platform/codec/file_names.h"
#include "platform/system/fd_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace yenc {

namespace {

constexpr std::size_t kChunk = 1 << 20;

} // namespace

StreamResult decodeStream(int inFd, std::int64_t yencOffset, int outFd, bool dotStuffed,
                          const std::function<void(std::uint64_t, std::uint64_t)>& progress) {
    StreamResult result;
    struct stat st {};
    if (::fstat(inFd, &st) != 0) return result;
    const std::uint64_t length = static_cast<std::uint64_t>(st.st_size);
    // Decoding starts only while the first data position lies before the input's last byte.
    if (yencOffset < 0 || static_cast<std::uint64_t>(yencOffset) + 1 >= length) return result;

    ByteDecoder decoder(dotStuffed);
    std::uint8_t before = 0;
    if (yencOffset > 0 && ::pread(inFd, &before, 1, yencOffset - 1) == 1) decoder.setPreviousByte(before);

    auto in = std::make_unique<std::uint8_t[]>(kChunk);
    auto out = std::make_unique<std::uint8_t[]>(kChunk);
    std::uint64_t filePos = static_cast<std::uint64_t>(yencOffset); // file position of in[held]
    std::size_t held = 0;
    bool last = false;
    while (!last && !decoder.trailerMet()) {
        if (progress) progress(filePos - held - static_cast<std::uint64_t>(yencOffset), length);
        ssize_t got = 0;
        while (held < kChunk) {
            got = ::pread(inFd, in.get() + held, kChunk - held, static_cast<off_t>(filePos));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            held += static_cast<std::size_t>(got);
            filePos += static_cast<std::uint64_t>(got);
        }
        last = got <= 0;
        std::size_t produced = 0;
        const std::size_t used = decoder.decode(in.get(), held, last, out.get(), produced);
        if (!sys::writeFully(outFd, out.get(), produced)) result.writeFailed = true;
        result.bytesWritten += produced;
        std::memmove(in.get(), in.get() + used, held - used);
        held -= used;
    }
    result.trailerMet = decoder.trailerMet();
    return result;
}

DecodeResult decodeFile(const std::string& inputHostPath, const std::string& outputHostFolder,
                        const DecodeSettings& settings, const DecodeEvents& events) {
    DecodeResult result;
    HeaderScan scan;
    {
        textscan::TextReader reader(inputHostPath);
        if (!reader.isOpen()) return result;
        scan = scanHeader(reader, settings.markers);
    }
    if (!scan.found) return result;

    result.dotStuffed = scan.dotStuffed || settings.forceDotStuffed;
    struct stat st {};
    const std::uint64_t length = ::stat(inputHostPath.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    if (events.inputLength) events.inputLength(length);

    const NamePolicy policy = result.dotStuffed ? settings.dotStuffedReaderNames : settings.plainReaderNames;
    auto name = chooseOutputName(outputHostFolder, codec::plainName(scan.yencName), policy);
    if (!name) {
        result.outcome = DecodeOutcome::NameUnavailable;
        result.outputName = codec::plainName(scan.yencName);
        return result;
    }
    result.outputName = *name;
    if (events.outputName) events.outputName(*name);

    int inFd = ::open(inputHostPath.c_str(), O_RDONLY | O_CLOEXEC);
    int outFd = ::open(hostPathIn(outputHostFolder, *name).c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    result.outcome = DecodeOutcome::Decoded;
    if (inFd >= 0 && outFd >= 0) {
        StreamResult stream = decodeStream(inFd, scan.yencOffset, outFd, result.dotStuffed, events.progress);
        result.trailerMet = stream.trailerMet;
        result.bytesWritten = stream.bytesWritten;
    }
    if (inFd >= 0) ::close(inFd);
    if (outFd >= 0) ::close(outFd);
    return result;
}

} // namespace yenc
