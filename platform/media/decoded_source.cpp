#include "platform/media/decoded_source.h"

#include "platform/media/host_path.h"
#include "platform/media/pending_sound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <vector>

namespace media {
namespace {

// A layout the converter can mix from and to: channels a file names only by their count are
// taken in the usual order.
int layoutOf(const AVChannelLayout& given, AVChannelLayout& into) {
    av_channel_layout_uninit(&into);
    if (given.order == AV_CHANNEL_ORDER_UNSPEC || !av_channel_layout_check(&given)) {
        av_channel_layout_default(&into, given.nb_channels);
        return given.nb_channels > 0 ? 0 : AVERROR(EINVAL);
    }
    return av_channel_layout_copy(&into, &given);
}

// The song's channels for a first frame of these: stereo at the least, so that a stereo part
// after a mono one is heard in both its channels.
int songLayoutOf(const AVChannelLayout& first, AVChannelLayout& into) {
    if (first.nb_channels != 1) return av_channel_layout_copy(&into, &first);
    av_channel_layout_uninit(&into);
    into = AV_CHANNEL_LAYOUT_STEREO;
    return 0;
}

} // namespace

struct DecodedSource::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    SwrContext* convert = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    int rate = 0; // the song's, as its first frame has it: what the output takes
    int channels = 0;
    AVChannelLayout layout{}; // the song's channels
    // What the converter takes now: a frame of another kind sets it up again.
    int inRate = 0;
    AVSampleFormat inFormat = AV_SAMPLE_FMT_NONE;
    AVChannelLayout inLayout{};
    bool kindFromFirstFrame = false; // while opening: the next frame sets the song's kind
    bool flushing = false;           // the file is read to its end: the decoder gives what it holds
    bool ended = false;
    std::vector<float> pending;  // the sound last decoded
    std::int64_t dropUntil = -1; // after a seek: frames before this one are not heard
    std::int64_t nextStamp = -1; // while dropping: the frame the next decoded sound begins at

    ~Codec() {
        av_channel_layout_uninit(&layout);
        av_channel_layout_uninit(&inLayout);
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&convert);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
    }
    // Whether the converter is set up for frames of this rate, sample format and channels.
    bool takes(int fromRate, AVSampleFormat fromFormat, const AVChannelLayout& fromLayout) const {
        return convert && fromRate == inRate && fromFormat == inFormat &&
               av_channel_layout_compare(&fromLayout, &inLayout) == 0;
    }
    // Sets the converter up for frames of this rate, sample format and channels, to the song's;
    // false when it cannot be.
    bool convertFrom(int fromRate, AVSampleFormat fromFormat, const AVChannelLayout& fromLayout) {
        if (takes(fromRate, fromFormat, fromLayout)) return true;
        swr_free(&convert);
        av_channel_layout_uninit(&inLayout);
        if (av_channel_layout_copy(&inLayout, &fromLayout) < 0) return false;
        inRate = fromRate;
        inFormat = fromFormat;
        if (swr_alloc_set_opts2(&convert, &layout, AV_SAMPLE_FMT_FLT, rate, &inLayout, inFormat, inRate, 0,
                                nullptr) < 0)
            return false;
        // A mono part is heard in the front left and right at its own level, as a mono song is
        // (the converter's own mix puts it 3 dB lower, as a centre speaker shared by two).
        if (inLayout.nb_channels == 1 && layout.nb_channels > 1) {
            std::vector<double> gains(std::size_t(layout.nb_channels), 0.0);
            for (const AVChannel front : {AV_CHAN_FRONT_LEFT, AV_CHAN_FRONT_RIGHT})
                if (const int at = av_channel_layout_index_from_channel(&layout, front); at >= 0)
                    gains[std::size_t(at)] = 1.0;
            if (swr_set_matrix(convert, gains.data(), 1) < 0) return false;
        }
        return swr_init(convert) >= 0;
    }
    std::int64_t frameOf(std::int64_t timestamp) const {
        const AVRational base = format->streams[stream]->time_base;
        return av_rescale_q(timestamp, base, AVRational{1, rate});
    }
};

DecodedSource::DecodedSource() : codec_(std::make_unique<Codec>()) {}
DecodedSource::~DecodedSource() = default;

int DecodedSource::rate() const { return codec_->rate; }
int DecodedSource::channels() const { return codec_->channels; }

std::variant<std::unique_ptr<DecodedSource>, MciError> DecodedSource::open(const std::string& hostPath) {
    av_log_set_level(AV_LOG_QUIET);
    std::unique_ptr<DecodedSource> source(new DecodedSource);
    Codec& c = *source->codec_;
    if (avformat_open_input(&c.format, hostPath.c_str(), nullptr, nullptr) < 0) return MciError::CannotLoad;
    if (avformat_find_stream_info(c.format, nullptr) < 0) return MciError::CannotLoad;
    const AVCodec* codec = nullptr;
    c.stream = av_find_best_stream(c.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (c.stream < 0 || !codec) return MciError::CannotLoad;
    for (unsigned i = 0; i < c.format->nb_streams; ++i)
        if (int(i) != c.stream) c.format->streams[i]->discard = AVDISCARD_ALL;
    c.decoder = avcodec_alloc_context3(codec);
    if (!c.decoder || avcodec_parameters_to_context(c.decoder, c.format->streams[c.stream]->codecpar) < 0 ||
        avcodec_open2(c.decoder, codec, nullptr) < 0)
        return MciError::CannotLoad;
    c.rate = c.decoder->sample_rate;
    AVChannelLayout fileLayout{};
    const bool known = c.decoder->ch_layout.nb_channels > 0 && c.decoder->ch_layout.nb_channels <= 32 &&
                       layoutOf(c.decoder->ch_layout, fileLayout) == 0 &&
                       songLayoutOf(fileLayout, c.layout) == 0;
    c.channels = c.layout.nb_channels;
    // At first only the sample format changes: every channel goes to the server as the file
    // holds it.
    const bool converts = known && c.rate > 0 && c.convertFrom(c.rate, c.decoder->sample_fmt, fileLayout);
    av_channel_layout_uninit(&fileLayout);
    if (!converts) return MciError::CannotLoad;
    c.packet = av_packet_alloc();
    c.frame = av_frame_alloc();
    if (!c.packet || !c.frame) return MciError::CannotLoad;
    if (c.format->duration > 0) {
        source->lengthMs_ = c.format->duration / (AV_TIME_BASE / 1000);
    } else if (const AVStream* s = c.format->streams[c.stream]; s->duration > 0) {
        source->lengthMs_ = av_rescale_q(s->duration, s->time_base, AVRational{1, 1000});
    }
    if (source->lengthMs_ <= 0) return MciError::CannotLoad;
    // The song takes the kind its first frame has: what the file's header and the probe say may
    // be a later part's (a short file whose kind changes is probed to its end).
    c.kindFromFirstFrame = true;
    (void)source->decodeMore();
    c.kindFromFirstFrame = false;
    source->path_ = hostPath;
    source->bytesAtOpen_ = fileLengthOf(hostPath);
    return source;
}

bool DecodedSource::cutShort() const { return fileLengthOf(path_) < bytesAtOpen_; }

bool DecodedSource::seek(std::int64_t ms) {
    Codec& c = *codec_;
    const AVRational base = c.format->streams[c.stream]->time_base;
    const std::int64_t target = av_rescale_q(ms, AVRational{1, 1000}, base);
    c.pending.clear();
    unread_.clear();
    c.flushing = false;
    c.ended = false;
    if (av_seek_frame(c.format, c.stream, target, AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(c.format, c.stream, target, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
        return false;
    avcodec_flush_buffers(c.decoder);
    swr_free(&c.convert); // nor what the converter held back: it is set up again at the next frame
    c.dropUntil = ms * c.rate / 1000;
    c.nextStamp = -1;
    return true;
}

bool DecodedSource::decodeMore() {
    Codec& c = *codec_;
    c.pending.clear();
    while (!c.ended) {
        const int got = avcodec_receive_frame(c.decoder, c.frame);
        if (got == 0) {
            const std::int64_t stamp = c.frame->best_effort_timestamp;
            // A frame of another kind than the last (the sound turns from stereo to mono, or
            // changes its rate, as joined files do) is converted to the song's. Its rate is the
            // decoder's: the MPEG audio decoder stamps the first frame after a change of rate
            // with the rate before it, which would play that frame at twice or half its speed.
            const int frameRate = c.decoder->sample_rate > 0 ? c.decoder->sample_rate : c.frame->sample_rate;
            const auto frameFormat = AVSampleFormat(c.frame->format);
            AVChannelLayout frameLayout{};
            bool known =
                layoutOf(c.frame->ch_layout.nb_channels > 0 ? c.frame->ch_layout : c.decoder->ch_layout,
                         frameLayout) == 0 &&
                frameRate > 0;
            if (known && c.kindFromFirstFrame && frameLayout.nb_channels <= 32) {
                c.kindFromFirstFrame = false;
                c.rate = frameRate;
                known = songLayoutOf(frameLayout, c.layout) == 0;
                c.channels = c.layout.nb_channels;
                swr_free(&c.convert); // it was set up for the header's kind
            }
            if (known && !c.takes(frameRate, frameFormat, frameLayout)) {
                // What the converter holds back of the kind before is heard before the new kind.
                (void)takeConverted(nullptr, 0, AV_NOPTS_VALUE);
                known = c.convertFrom(frameRate, frameFormat, frameLayout);
            }
            av_channel_layout_uninit(&frameLayout);
            if (!known) {
                av_frame_unref(c.frame);
                c.ended = true; // sound the song's output cannot take: the song ends here
                break;
            }
            (void)takeConverted(const_cast<const std::uint8_t**>(c.frame->extended_data), c.frame->nb_samples,
                                stamp);
            av_frame_unref(c.frame);
            if (!c.pending.empty()) break;
            continue;
        }
        if (got == AVERROR_EOF) {
            c.ended = true;
            // What the converter holds back to change the rate comes last.
            (void)takeConverted(nullptr, 0, AV_NOPTS_VALUE);
            break;
        }
        if (got != AVERROR(EAGAIN)) {
            c.ended = true; // data that breaks off ends the song there
            break;
        }
        if (c.flushing) {
            c.ended = true;
            break;
        }
        const int read = av_read_frame(c.format, c.packet);
        if (read < 0) {
            c.flushing = true;
            avcodec_send_packet(c.decoder, nullptr);
            continue;
        }
        if (c.packet->stream_index == c.stream) {
            if (c.dropUntil >= 0 && c.nextStamp < 0 && c.packet->pts != AV_NOPTS_VALUE)
                c.nextStamp = c.frameOf(c.packet->pts);
            (void)avcodec_send_packet(c.decoder, c.packet);
        }
        av_packet_unref(c.packet);
    }
    unread_.hold(c.pending.data(), c.pending.size() * sizeof(float));
    return !c.pending.empty();
}

bool DecodedSource::takeConverted(const std::uint8_t** in, int samples, std::int64_t stamp) {
    Codec& c = *codec_;
    if (!c.convert) return false; // a seek dropped it and no frame came since
    const int room = swr_get_out_samples(c.convert, samples);
    if (room <= 0) return false;
    std::vector<float> converted(std::size_t(room) * std::size_t(c.channels));
    auto* out = reinterpret_cast<std::uint8_t*>(converted.data());
    const int made = swr_convert(c.convert, &out, room, in, samples);
    std::int64_t skip = 0;
    if (c.dropUntil >= 0) {
        // After a seek the decoder starts at the key frame before the place: what comes
        // before it is dropped, so that the sound starts where asked. The sound is counted
        // from the first packet's time on, as decoders that need a packet or two to start
        // give the first one's sound under a later packet's time.
        const std::int64_t first = c.nextStamp >= 0          ? c.nextStamp
                                   : stamp != AV_NOPTS_VALUE ? c.frameOf(stamp)
                                                             : -1;
        if (first >= 0) {
            skip = std::clamp<std::int64_t>(c.dropUntil - first, 0, std::max(made, 0));
            if (first + made > c.dropUntil) c.dropUntil = -1;
            c.nextStamp = first + std::max(made, 0);
        } else {
            c.dropUntil = -1;
        }
    }
    if (made <= skip) return false;
    converted.resize(std::size_t(made) * std::size_t(c.channels));
    c.pending.insert(c.pending.end(), converted.begin() + skip * c.channels, converted.end());
    return true;
}

std::int64_t DecodedSource::read(float* into, std::int64_t frames) {
    return handOverDecoded(into, frames, codec_->channels, unread_, [this] { return decodeMore(); });
}

} // namespace media
