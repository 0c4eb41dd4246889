#include "platform/media/mp3_source.h"

#include "platform/media/host_path.h"
#include "platform/media/pending_sound.h"

#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace media {

namespace {

// Whether the MPEG audio frame starting with these bytes is the frame an encoder puts before its
// sound to say how long it is and what it padded (its "Xing" or "Info" tag stands where the
// frame's sound data would begin). It holds no sound.
bool isInfoFrame(const unsigned char* frame, std::size_t bytes) {
    if (bytes < 4 || frame[0] != 0xFF || (frame[1] & 0xE0) != 0xE0) return false;
    const int version = (frame[1] >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const bool layer3 = ((frame[1] >> 1) & 3) == 1;
    if (version == 1 || !layer3) return false;
    const bool crc = (frame[1] & 1) == 0;
    const bool mono = (frame[3] >> 6) == 3;
    const std::size_t sideInfo = version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const std::size_t at = 4 + (crc ? 2 : 0) + sideInfo;
    return bytes >= at + 4 &&
           (std::memcmp(frame + at, "Xing", 4) == 0 || std::memcmp(frame + at, "Info", 4) == 0);
}

} // namespace

// The song file as the decoder reads it, through a buffer of its own: the decoder's search for the
// next frame (past damage, through a file's tail) reads a byte at a time, and a system call for
// each byte made a megabyte of zeros after a song take seconds, while the next song waited. The
// buffer is small: a file cut while it plays ends near where it was cut, and what the buffer
// holds was read before the cut (4 KB are two seconds of the thinnest MP3).
struct BufferedFile {
    int file = -1;
    std::vector<unsigned char> buffer = std::vector<unsigned char>(std::size_t(4) << 10);
    off_t bufferAt = 0; // where the buffer's first byte is in the file
    std::size_t at = 0, end = 0;

    static ssize_t read(void* self, void* into, std::size_t bytes) {
        auto& f = *static_cast<BufferedFile*>(self);
        if (f.at == f.end) {
            f.bufferAt += off_t(f.end);
            f.at = f.end = 0;
            if (bytes >= f.buffer.size()) {
                const ssize_t got = ::read(f.file, into, bytes);
                if (got > 0) f.bufferAt += got;
                return got;
            }
            const ssize_t got = ::read(f.file, f.buffer.data(), f.buffer.size());
            if (got <= 0) return got;
            f.end = std::size_t(got);
        }
        const std::size_t taken = std::min(bytes, f.end - f.at);
        std::memcpy(into, f.buffer.data() + f.at, taken);
        f.at += taken;
        return ssize_t(taken);
    }
    static off_t seek(void* self, off_t offset, int whence) {
        auto& f = *static_cast<BufferedFile*>(self);
        off_t to = offset;
        if (whence == SEEK_CUR) to = f.bufferAt + off_t(f.at) + offset;
        if (whence == SEEK_END) {
            const off_t length = ::lseek(f.file, 0, SEEK_END);
            if (length < 0) return length;
            to = length + offset;
        } else if (whence != SEEK_SET && whence != SEEK_CUR) {
            return -1;
        }
        if (to < 0) return -1;
        if (whence != SEEK_END && to >= f.bufferAt && to <= f.bufferAt + off_t(f.end)) {
            f.at = std::size_t(to - f.bufferAt);
            return to;
        }
        const off_t landed = ::lseek(f.file, to, SEEK_SET);
        if (landed < 0) return landed;
        f.bufferAt = landed;
        f.at = f.end = 0;
        return landed;
    }
};

struct Mp3Source::Decoder {
    mpg123_handle* handle = nullptr;
    int file = -1; // the same file, to look at a frame's own bytes
    BufferedFile read;
    ~Decoder() {
        if (file >= 0) ::close(file);
        if (!handle) return;
        mpg123_close(handle);
        mpg123_delete(handle);
    }
    // Whether the frame just decoded is an encoder's frame of information, not sound.
    bool decodedInfoFrame() const {
        const off_t at = mpg123_framepos(handle);
        unsigned char frame[48];
        const ssize_t got = at >= 0 ? ::pread(file, frame, sizeof frame, at) : -1;
        return got > 0 && isInfoFrame(frame, std::size_t(got));
    }
};

Mp3Source::Mp3Source(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}
Mp3Source::~Mp3Source() = default;

std::unique_ptr<Mp3Source> Mp3Source::open(const std::string& hostPath) {
    auto decoder = std::make_unique<Decoder>();
    int error = MPG123_OK;
    decoder->handle = mpg123_new(nullptr, &error);
    mpg123_handle* h = decoder->handle;
    if (!h) return nullptr;
    // The library's own complaints about damaged frames would go to the program's stderr.
    (void)mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.);
    // Past damage of any length the next good frame is looked for to the end of the file (the
    // library gives up after a kilobyte otherwise, and the song would end at the damage).
    (void)mpg123_param(h, MPG123_RESYNC_LIMIT, -1, 0.);
    // Every frame decodes to floats, the output's samples, from the first on: the format the
    // decoder settles on at the first frame is the one read.
    if (mpg123_format_none(h) != MPG123_OK) return nullptr;
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    // Every song is stereo: a part in stereo after a mono one is heard in both its channels,
    // and a mono frame is heard in each channel at its own level.
    (void)mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO, 0.);
    for (std::size_t i = 0; i < rateCount; ++i)
        if (mpg123_format(h, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32) != MPG123_OK) return nullptr;
    decoder->file = openSongFile(hostPath);
    if (decoder->file < 0) return nullptr;
    decoder->read.file = decoder->file;
    if (mpg123_replace_reader_handle(h, &BufferedFile::read, &BufferedFile::seek, nullptr) != MPG123_OK ||
        mpg123_open_handle(h, &decoder->read) != MPG123_OK)
        return nullptr;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels != 2 ||
        encoding != MPG123_ENC_FLOAT_32)
        return nullptr;
    // The first frame's rate holds for the whole song: a later frame of another rate is turned
    // into it by the decoder rather than changing the output under the song.
    if (mpg123_format_none(h) != MPG123_OK ||
        mpg123_format(h, rate, MPG123_STEREO, MPG123_ENC_FLOAT_32) != MPG123_OK)
        return nullptr;
    std::unique_ptr<Mp3Source> source(new Mp3Source(std::move(decoder)));
    source->path_ = hostPath;
    source->bytesAtOpen_ = fileLengthOf(hostPath);
    source->rate_ = int(rate);
    source->channels_ = channels;
    // Every frame's header is read once, so that a file whose bit rate varies and that carries no
    // frame count is timed by its frames, and one whose encoder says what it padded is timed by the
    // sound it holds, as it is played.
    if (mpg123_scan(h) == MPG123_OK)
        if (const off_t frames = mpg123_length(h); frames > 0)
            source->lengthMs_ = std::int64_t(frames) * 1000 / rate;
    if (source->lengthMs_ <= 0) return nullptr;
    return source;
}

bool Mp3Source::seek(std::int64_t ms) {
    ended_ = false;
    pending_.clear();
    held_.clear();
    heldFrames_ = 0;
    nextFrameAt_ = -1;
    return mpg123_seek(decoder_->handle, off_t(ms * rate_ / 1000), SEEK_SET) >= 0;
}

std::int64_t Mp3Source::read(float* into, std::int64_t frames) {
    return handOverDecoded(into, frames, channels_, pending_, [this] { return decodeMore(); });
}

bool Mp3Source::decodeMore() {
    const std::size_t frameBytes = std::size_t(channels_) * sizeof(float);
    int emptyReads = 0;
    while (!ended_) {
        off_t number = 0;
        unsigned char* audio = nullptr;
        std::size_t done = 0;
        const int result = mpg123_decode_frame(decoder_->handle, &number, &audio, &done);
        // A format other than the song's would be read as what it is not: the song ends there.
        const bool goesOn = result == MPG123_OK || (result == MPG123_NEW_FORMAT && formatHolds());
        // A decode that gives nothing and says nothing is not waited on for ever.
        if (goesOn && (done > 0 || ++emptyReads < 4)) {
            // The decoder takes such a frame as sound only where a part of the file begins that
            // was encoded apart (files joined end to end), and it would add a frame of silence
            // there; at the file's start it is left out already.
            const off_t at = mpg123_framepos(decoder_->handle);
            mpg123_frameinfo info{};
            const bool known = at >= 0 && mpg123_info(decoder_->handle, &info) == MPG123_OK;
            // Where no frame was decoded before (the start, a seek), the frame follows on.
            const bool followsOn = nextFrameAt_ == -1 || (known && at == nextFrameAt_);
            nextFrameAt_ = known ? std::int64_t(at) + info.framesize : -2;
            if (done > 0 && !decoder_->decodedInfoFrame())
                takeFrame(audio, done - done % frameBytes, followsOn);
            if (pending_.bytes > 0) return true;
            continue;
        }
        // The end of the data, or data that breaks off past any frame found again: the song
        // ends there. Frames of a new kind still unconfirmed are left out.
        ended_ = true;
    }
    return false;
}

void Mp3Source::takeFrame(const unsigned char* audio, std::size_t bytes, bool followsOn) {
    mpg123_frameinfo info{};
    const FrameKind kind = mpg123_info(decoder_->handle, &info) == MPG123_OK
                               ? FrameKind{int(info.version), info.layer, info.rate}
                               : lastKind_;
    if (lastKind_.layer == 0) lastKind_ = kind; // the song's first frame
    // Damaged data holds what look like frame headers of every kind, one after another, and
    // decoded they are loud noise. A frame of another MPEG version, layer or rate than the one
    // before is held until a run of its kind confirms it: then the run is heard whole (a file
    // joined from parts of other kinds loses nothing where they join), while false frames and a
    // stray one at the end of the file are left out.
    // Only frames that follow one another directly, each starting where the one before ended, make
    // a run: random bytes hold false frames of the song's own kind too, and some of every kind
    // with junk between them, but seldom two in a row. A frame after junk (damage, a tag between
    // joined files) is held like a change of kind until its run confirms it.
    if (kind == lastKind_ && followsOn && heldFrames_ == 0) {
        pending_.hold(audio, bytes);
        return;
    }
    if (heldFrames_ == 0 || kind != heldKind_ || !followsOn) {
        held_.clear();
        heldFrames_ = 0;
        heldKind_ = kind;
    }
    held_.insert(held_.end(), audio, audio + bytes);
    if (++heldFrames_ < kFramesConfirmingAChange) return;
    lastKind_ = kind;
    heldFrames_ = 0;
    heard_.swap(held_);
    held_.clear();
    pending_.hold(heard_.data(), heard_.size());
}

bool Mp3Source::cutShort() const { return fileLengthOf(path_) < bytesAtOpen_; }

bool Mp3Source::formatHolds() const {
    long rate = 0;
    int channels = 0, encoding = 0;
    return mpg123_getformat(decoder_->handle, &rate, &channels, &encoding) == MPG123_OK && rate == rate_ &&
           channels == channels_ && encoding == MPG123_ENC_FLOAT_32;
}

bool isMp3Name(const std::string& hostPath) {
    std::string ext = std::filesystem::path(hostPath).extension().string();
    for (char& ch : ext) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return ext == ".mp3";
}

} // namespace media
