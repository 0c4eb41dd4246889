#include "platform/media/sound_server_stream.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

namespace media {

using namespace sound_server;

namespace {

// A server that says nothing this long is taken for gone.
constexpr int kPatienceMs = 10000;
// A server too busy to take the connection at once is given this long to take it.
constexpr std::chrono::milliseconds kBusyPatience{1000};
// Samples go out in pieces of at most this size, as the server's memory pool holds them.
constexpr std::size_t kLargestPiece = 64 * 1024;
constexpr std::uint32_t kUnchangedVolume = 0x10000; // the server's 100 %
constexpr std::uint32_t kServerDefault = 0xffffffffu;
constexpr std::uint32_t kVersionMask = 0xffffu;

std::string envOr(const char* name, const std::string& fallback = {}) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

// The login cookie, for a server that asks for one; a server that knows the caller by its
// credentials (the usual case on a local socket) reads no further.
std::array<std::uint8_t, kCookieBytes> loginCookie() {
    std::array<std::uint8_t, kCookieBytes> cookie{};
    std::vector<std::string> places;
    if (const std::string named = envOr("PULSE_COOKIE"); !named.empty()) places.push_back(named);
    const std::string home = envOr("HOME");
    const std::string config = envOr("XDG_CONFIG_HOME", home.empty() ? std::string() : home + "/.config");
    if (!config.empty()) places.push_back(config + "/pulse/cookie");
    if (!home.empty()) places.push_back(home + "/.pulse-cookie");
    for (const std::string& place : places) {
        const int fd = ::open(place.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        const ssize_t got = ::read(fd, cookie.data(), cookie.size());
        ::close(fd);
        if (got == ssize_t(cookie.size())) return cookie;
        cookie.fill(0);
    }
    return cookie;
}

bool sendAll(int fd, iovec* parts, int count, const void* control = nullptr, std::size_t controlSize = 0) {
    while (count > 0) {
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = std::size_t(count);
        message.msg_control = const_cast<void*>(control);
        message.msg_controllen = controlSize;
        const ssize_t sent = ::sendmsg(fd, &message, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        control = nullptr; // the credentials go with the first bytes only
        controlSize = 0;
        std::size_t left = std::size_t(sent);
        while (count > 0 && left >= parts->iov_len) {
            left -= parts->iov_len;
            ++parts;
            --count;
        }
        if (count > 0) {
            parts->iov_base = static_cast<char*>(parts->iov_base) + left;
            parts->iov_len -= left;
        }
    }
    return true;
}

} // namespace

std::vector<std::uint8_t> defaultChannelMap(int channels) {
    // Mono; front left and right; then the server's own default orders up to six channels.
    switch (channels) {
    case 1: return {0};
    case 2: return {1, 2};
    case 3: return {1, 2, 3};
    case 4: return {1, 3, 2, 4};
    case 5: return {1, 2, 3, 5, 6};
    case 6: return {1, 8, 3, 2, 9, 4};
    default: return {};
    }
}

std::vector<std::uint8_t> createPlaybackRequest(std::uint32_t tag, std::uint32_t version,
                                                const StreamFormat& format, std::uint32_t targetBytes,
                                                const std::string& streamName) {
    TagWriter request(Command::CreatePlaybackStream, tag);
    request.sampleSpec(std::uint8_t(format.format), format.channels, format.rate)
        .channelMap(defaultChannelMap(format.channels))
        .u32(kNoIndex)   // the default output
        .string(nullptr) // named by no name either
        .u32(kServerDefault)
        .boolean(false) // not held at the start
        .u32(targetBytes)
        .u32(kServerDefault) // start level: the server's, which follows the target
        .u32(kServerDefault)
        .u32(0) // no synchronised group
        .volumes(format.channels, kUnchangedVolume);
    // No remapping or remixing limits, no fixed format, rate or channels, movable, fixed rate.
    for (int i = 0; i < 7; ++i) request.boolean(false);
    request
        .boolean(false) // not muted at the start
        .boolean(true)  // the server fits its own latency to the target
        .properties({{"media.name", streamName}});
    request.boolean(false).boolean(false); // volume not set; requests at the usual times
    if (version >= 15) request.boolean(false).boolean(false).boolean(false);
    if (version >= 17) request.boolean(false);
    if (version >= 18) request.boolean(false);
    request.u8(0); // no list of formats: the sample format above holds
    return request.fields();
}

std::optional<std::uint64_t> playbackLatencyOf(const std::vector<std::uint8_t>& reply,
                                               const StreamFormat& format) {
    // The output's own delay, the source's (none), whether it plays, the two clocks, then how
    // far the server has been written and read.
    TagReader fields(reply.data(), reply.size());
    const auto outputUsec = fields.usec();
    const bool readOn = fields.usec() && fields.boolean() && fields.skipTimeval() && fields.skipTimeval();
    const auto written = fields.s64();
    const auto read = fields.s64();
    if (!outputUsec || !readOn || !written || !read || format.frameBytes <= 0 || format.rate == 0)
        return std::nullopt;
    const std::int64_t queued = std::max<std::int64_t>(0, *written - *read);
    const std::uint64_t queuedUsec =
        std::uint64_t(queued / format.frameBytes) * 1000000u / std::uint64_t(format.rate);
    return *outputUsec + queuedUsec;
}

std::unique_ptr<SoundServerStream> SoundServerStream::connect(const StreamFormat& format) {
    if (defaultChannelMap(format.channels).empty() || format.frameBytes <= 0 || format.rate == 0)
        return nullptr;
    for (const std::string& path : soundServerSockets()) {
        const int fd = connectToSoundServer(path, kBusyPatience);
        if (fd >= 0) return std::unique_ptr<SoundServerStream>(new SoundServerStream(fd, format));
    }
    return nullptr;
}

std::unique_ptr<SoundServerStream> SoundServerStream::open(const StreamFormat& format,
                                                           std::uint32_t targetBytes,
                                                           const std::string& clientName,
                                                           const std::string& streamName) {
    // A server that answered and refused is not tried again at the next socket: that would be
    // another server.
    auto stream = connect(format);
    if (!stream || !stream->start(targetBytes, clientName, streamName)) return nullptr;
    return stream;
}

bool SoundServerStream::start(std::uint32_t targetBytes, const std::string& clientName,
                              const std::string& streamName) {
    return handshake(clientName, streamName, targetBytes);
}

void SoundServerStream::interrupt() { ::shutdown(socket_, SHUT_RDWR); }

SoundServerStream::~SoundServerStream() { ::close(socket_); }

bool SoundServerStream::handshake(const std::string& clientName, const std::string& streamName,
                                  std::uint32_t targetBytes) {
    // The login, the client's name and the stream go out together: the stream request as this
    // client's level lays it out, which every server since the format lists reads the same way.
    const std::uint32_t authTag = nextTag_++;
    const auto cookie = loginCookie();
    const auto login =
        TagWriter(Command::Auth, authTag).u32(kProtocolVersion).bytes(cookie.data(), cookie.size());
    if (!send(login.packet(), true)) return false;
    const std::uint32_t nameTag = nextTag_++;
    auto rest = TagWriter(Command::SetClientName, nameTag)
                    .properties({{"application.name", clientName},
                                 {"application.process.id", std::to_string(::getpid())}})
                    .packet();
    const std::uint32_t streamTag = nextTag_++;
    const auto create = createPlaybackRequest(streamTag, kProtocolVersion, format_, targetBytes, streamName);
    const auto createHeader = frameHeader(std::uint32_t(create.size()), kControlChannel);
    rest.insert(rest.end(), createHeader.begin(), createHeader.end());
    rest.insert(rest.end(), create.begin(), create.end());
    if (!send(rest)) return false;

    const auto loggedIn = awaitReply(authTag);
    if (!loggedIn) return false;
    TagReader serverLevel(loggedIn->data(), loggedIn->size());
    const auto level = serverLevel.u32();
    if (!level || (*level & kVersionMask) < kOldestServer) return false;
    version_ = std::min(kProtocolVersion, *level & kVersionMask);
    if (!awaitReply(nameTag)) return false;
    const auto created = awaitReply(streamTag);
    if (!created) return false;
    TagReader stream(created->data(), created->size());
    const auto channel = stream.u32();
    const auto index = stream.u32();
    const auto missing = stream.u32();
    if (!channel || !index || !missing) return false;
    channel_ = *channel;
    requested_ = *missing;
    return true;
}

bool SoundServerStream::send(const std::vector<std::uint8_t>& bytes, bool withCredentials) {
    if (broken_) return false;
    iovec part{const_cast<std::uint8_t*>(bytes.data()), bytes.size()};
    bool sent;
    if (withCredentials) {
        // Who is calling, for a server that lets its own user in without a cookie.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))] = {};
        auto* header = reinterpret_cast<cmsghdr*>(control);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_CREDENTIALS;
        header->cmsg_len = CMSG_LEN(sizeof(ucred));
        const ucred self{::getpid(), ::getuid(), ::getgid()};
        std::memcpy(CMSG_DATA(header), &self, sizeof self);
        sent = sendAll(socket_, &part, 1, control, sizeof control);
    } else {
        sent = sendAll(socket_, &part, 1);
    }
    broken_ = !sent;
    return sent;
}

bool SoundServerStream::readExactly(std::uint8_t* into, std::size_t size) {
    while (size > 0) {
        pollfd wait{socket_, POLLIN, 0};
        const int ready = ::poll(&wait, 1, kPatienceMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t got = ::read(socket_, into, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        into += got;
        size -= std::size_t(got);
    }
    return true;
}

bool SoundServerStream::readPacket(std::vector<std::uint8_t>& answer, std::uint32_t& answerTag,
                                   bool& isAnswer) {
    isAnswer = false;
    std::uint8_t head[kFrameHeaderBytes];
    if (!readExactly(head, sizeof head)) return false;
    const FrameHeader frame = readFrameHeader(head);
    if (frame.length > kLargestPacket) return false;
    std::vector<std::uint8_t> payload(frame.length);
    if (!readExactly(payload.data(), payload.size())) return false;
    if (frame.channel != kControlChannel) return true; // samples for a recording: none are asked for
    TagReader fields(payload.data(), payload.size());
    const auto command = fields.u32();
    const auto tag = fields.u32();
    if (!command || !tag) return false;
    constexpr std::size_t kCommandAndTag = 10; // two marked 32-bit numbers
    switch (Command(*command)) {
    case Command::Reply:
    case Command::Error:
        isAnswer = true;
        answerTag = *tag;
        if (Command(*command) == Command::Error)
            answer.clear();
        else
            answer.assign(payload.begin() + kCommandAndTag, payload.end());
        answer.insert(answer.begin(), Command(*command) == Command::Reply ? 1 : 0);
        return true;
    case Command::Request: {
        const auto channel = fields.u32();
        const auto bytes = fields.u32();
        if (channel && bytes && *channel == channel_) requested_ += *bytes;
        return true;
    }
    case Command::PlaybackStreamKilled: return false;
    default: return true; // news this stream does not act on (started, moved, underrun …)
    }
}

std::optional<std::vector<std::uint8_t>> SoundServerStream::awaitReply(std::uint32_t tag) {
    std::vector<std::uint8_t> answer;
    std::uint32_t answerTag = 0;
    bool isAnswer = false;
    while (!broken_) {
        if (!readPacket(answer, answerTag, isAnswer)) {
            broken_ = true;
            break;
        }
        if (!isAnswer || answerTag != tag) continue;
        if (answer.empty() || answer.front() != 1) return std::nullopt; // the server refused
        answer.erase(answer.begin());
        return answer;
    }
    return std::nullopt;
}

bool SoundServerStream::write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::size_t frame = std::size_t(format_.frameBytes);
    while (size > 0 && !broken_) {
        // The server asks for samples as it plays: none are sent beyond what it asked for.
        while (requested_ == 0 && !broken_) {
            std::vector<std::uint8_t> answer;
            std::uint32_t answerTag = 0;
            bool isAnswer = false;
            if (!readPacket(answer, answerTag, isAnswer)) broken_ = true;
        }
        if (broken_) break;
        std::size_t piece = std::min({size, kLargestPiece, std::size_t(requested_)});
        piece -= piece % frame;
        if (piece == 0) piece = std::min(size, frame); // a request smaller than a frame
        auto header = frameHeader(std::uint32_t(piece), channel_);
        iovec parts[2] = {{header.data(), header.size()}, {const_cast<std::uint8_t*>(bytes), piece}};
        if (!sendAll(socket_, parts, 2)) broken_ = true;
        requested_ -= std::min<std::uint64_t>(requested_, piece);
        bytes += piece;
        size -= piece;
    }
    return !broken_;
}

std::optional<std::vector<std::uint8_t>> SoundServerStream::simpleCommand(Command command) {
    const std::uint32_t tag = nextTag_++;
    if (!send(TagWriter(command, tag).u32(channel_).packet())) return std::nullopt;
    return awaitReply(tag);
}

bool SoundServerStream::flush() { return simpleCommand(Command::FlushPlaybackStream).has_value(); }

bool SoundServerStream::drain() { return simpleCommand(Command::DrainPlaybackStream).has_value(); }

std::optional<std::uint64_t> SoundServerStream::latencyUsec() {
    const std::uint32_t tag = nextTag_++;
    timeval now{};
    ::gettimeofday(&now, nullptr);
    const auto ask = TagWriter(Command::GetPlaybackLatency, tag)
                         .u32(channel_)
                         .timeval(std::uint32_t(now.tv_sec), std::uint32_t(now.tv_usec))
                         .packet();
    if (!send(ask)) return std::nullopt;
    const auto reply = awaitReply(tag);
    if (!reply) return std::nullopt;
    return playbackLatencyOf(*reply, format_);
}

} // namespace media
