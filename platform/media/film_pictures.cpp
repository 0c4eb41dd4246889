#include "platform/media/film_pictures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace media {
namespace {

// A clock this far past the frame showing is a leap (a seek or a stall made up): the pictures
// seek there instead of decoding every frame between.
constexpr std::int64_t kLeapMs = 2000;

} // namespace

// The film's streams and the decoder's state, used on the pictures' own thread only (and by
// open before it starts).
struct FilmPictures::Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* held = nullptr; // the frame showing
    AVFrame* next = nullptr; // the one after it, once decoded
    bool heldValid = false, nextValid = false;
    bool heldIsFirst = false; // nothing before it could be shown: the first frame after a seek
    bool drained = false;     // every packet read, and the decoder told so
    int stream = -1;
    AVRational timeBase{1, 1};
    std::int64_t startPts = 0; // the film's time 0 in the stream's units
    std::int64_t frameMs = 40;
    std::int64_t lastMs = 0; // the time of the frame decoded last, for frames that carry none

    ~Decoder() {
        sws_freeContext(scaler);
        av_frame_free(&held);
        av_frame_free(&next);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    std::int64_t msOf(const AVFrame* f) const { return f->pts; } // set by decodeInto

    // The next frame in decoding order, its pts turned into milliseconds of the film's clock;
    // false once the film has no more.
    bool decodeInto(AVFrame* into) {
        for (;;) {
            const int got = avcodec_receive_frame(codec, into);
            if (got == 0) {
                const std::int64_t stamp = into->best_effort_timestamp;
                lastMs = stamp == AV_NOPTS_VALUE
                             ? lastMs + frameMs
                             : av_rescale_q(stamp - startPts, timeBase, AVRational{1, 1000});
                into->pts = lastMs;
                return true;
            }
            if (got != AVERROR(EAGAIN) || drained) return false;
            const int read = av_read_frame(format, packet);
            if (read < 0) {
                drained = true;
                (void)avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) (void)avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
    }

    void seek(std::int64_t ms) {
        const std::int64_t start = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
        const std::int64_t to = start + std::max<std::int64_t>(ms, 0) * 1000;
        (void)avformat_seek_file(format, -1, INT64_MIN, to, to, 0);
        avcodec_flush_buffers(codec);
        heldValid = nextValid = drained = false;
    }

    // Decodes forward to the frame due at `ms`; true when another frame shows now.
    bool advanceTo(std::int64_t ms) {
        const bool back = heldValid && !heldIsFirst && ms < msOf(held) - frameMs;
        const bool leap = heldValid && nextValid && ms > msOf(held) + kLeapMs && msOf(next) <= ms;
        if (back || leap) seek(ms);
        bool changed = false;
        if (!heldValid) {
            if (!nextValid) nextValid = decodeInto(next);
            if (!nextValid) return false;
            std::swap(held, next);
            heldValid = heldIsFirst = changed = true;
            nextValid = false;
        }
        for (;;) {
            if (!nextValid) nextValid = decodeInto(next);
            if (!nextValid || msOf(next) > ms) break;
            std::swap(held, next);
            nextValid = heldIsFirst = false;
            changed = true;
        }
        return changed;
    }

    FilmPicture picture(int width, int height) {
        if (width <= 0 || height <= 0) width = held->width, height = held->height;
        scaler =
            sws_getCachedContext(scaler, held->width, held->height, static_cast<AVPixelFormat>(held->format),
                                 width, height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
        FilmPicture p{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height),
                      msOf(held)};
        if (!scaler) return p;
        std::uint8_t* rows[4] = {reinterpret_cast<std::uint8_t*>(p.pixels.data()), nullptr, nullptr, nullptr};
        const int strides[4] = {width * 4, 0, 0, 0};
        sws_scale(scaler, held->data, held->linesize, 0, held->height, rows, strides);
        for (std::uint32_t& pixel : p.pixels) pixel |= 0xFF000000u; // opaque whatever the source
        return p;
    }
};

// What the callers tell the pictures' thread.
struct FilmPictures::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<std::int64_t> target;
    bool targetNew = false;
    int width = 0, height = 0;
    bool sizeNew = false;
    bool quit = false;
    std::atomic<std::uint64_t> shown{0};
    Show show;
    std::thread thread;
};

Answer<std::unique_ptr<FilmPictures>> FilmPictures::open(const std::string& hostPath, Show show) {
    auto d = std::make_unique<Decoder>();
    // Named as a file, so that nothing in the name is taken for a protocol of the library's.
    const std::string url = "file:" + hostPath;
    if (avformat_open_input(&d->format, url.c_str(), nullptr, nullptr) < 0) return MciError::CannotLoad;
    if (avformat_find_stream_info(d->format, nullptr) < 0) return MciError::CannotLoad;
    const bool sound = av_find_best_stream(d->format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    const AVCodec* decoder = nullptr;
    d->stream = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    // A cover picture in a sound file is no film.
    if (d->stream < 0 || (d->format->streams[d->stream]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        return sound ? MciError::NoPicture : MciError::CannotLoad;
    AVStream* video = d->format->streams[d->stream];
    d->codec = avcodec_alloc_context3(decoder);
    if (!d->codec || avcodec_parameters_to_context(d->codec, video->codecpar) < 0)
        return MciError::CannotLoad;
    // A few threads: each one more is a frame more to decode before the first after a seek.
    d->codec->thread_count = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    if (avcodec_open2(d->codec, decoder, nullptr) < 0) return MciError::CannotLoad;
    d->packet = av_packet_alloc();
    d->held = av_frame_alloc();
    d->next = av_frame_alloc();
    if (!d->packet || !d->held || !d->next) return MciError::CannotLoad;
    d->timeBase = video->time_base;
    const std::int64_t start = d->format->start_time == AV_NOPTS_VALUE ? 0 : d->format->start_time;
    d->startPts = av_rescale_q(start, AV_TIME_BASE_Q, video->time_base);

    std::unique_ptr<FilmPictures> pictures(new FilmPictures);
    pictures->natural_ = VideoSize{video->codecpar->width, video->codecpar->height};
    const AVRational rate = av_guess_frame_rate(d->format, video, nullptr);
    pictures->framesPerSecond_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    if (pictures->framesPerSecond_ > 0)
        d->frameMs = std::max<std::int64_t>(1, static_cast<std::int64_t>(1000 / pictures->framesPerSecond_));
    if (d->format->duration != AV_NOPTS_VALUE)
        pictures->lengthMs_ = av_rescale(d->format->duration, 1000, AV_TIME_BASE);
    else if (video->duration != AV_NOPTS_VALUE)
        pictures->lengthMs_ = av_rescale_q(video->duration, video->time_base, AVRational{1, 1000});
    pictures->hasSound_ = sound;
    pictures->decoder_ = std::move(d);
    pictures->shared_ = std::make_unique<Shared>();
    pictures->shared_->show = std::move(show);
    pictures->shared_->thread = std::thread([p = pictures.get()] { p->run(); });
    return pictures;
}

FilmPictures::~FilmPictures() {
    if (!shared_) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->quit = true;
    }
    shared_->wake.notify_all();
    if (shared_->thread.joinable()) shared_->thread.join();
}

void FilmPictures::showAt(std::int64_t ms) {
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->target == ms) return;
        shared_->target = ms;
        shared_->targetNew = true;
    }
    shared_->wake.notify_all();
}

void FilmPictures::setSize(int width, int height) {
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->width == width && shared_->height == height) return;
        shared_->width = width;
        shared_->height = height;
        shared_->sizeNew = true;
    }
    shared_->wake.notify_all();
}

std::uint64_t FilmPictures::shown() const { return shared_->shown.load(); }

void FilmPictures::run() {
    Decoder& d = *decoder_;
    Shared& s = *shared_;
    for (;;) {
        std::int64_t ms = 0;
        int width = 0, height = 0;
        bool resized = false;
        {
            std::unique_lock lock(s.mutex);
            s.wake.wait(lock, [&s] { return s.quit || s.targetNew || (s.sizeNew && s.target); });
            if (s.quit) return;
            ms = s.target.value_or(0);
            width = s.width, height = s.height;
            resized = std::exchange(s.sizeNew, false);
            s.targetNew = false;
        }
        const bool changed = d.advanceTo(ms);
        if ((changed || resized) && d.heldValid) {
            s.show(d.picture(width, height));
            ++s.shown;
        }
    }
}

} // namespace media
