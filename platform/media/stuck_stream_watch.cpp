#include "platform/media/stuck_stream_watch.h"

#include <algorithm>

namespace media {
namespace {

// Answers further apart than this are a silence of the server's, after which it starts
// answering anew: answers come every few tens of milliseconds while a stream plays.
constexpr auto kSilence = std::chrono::milliseconds(500);

} // namespace

void StuckStreamWatch::answered(Clock::time_point at, std::int64_t readFrame) {
    if (!answeredOnce_ || at - lastAnswer_ > kSilence) answeringSince_ = at;
    if (!answeredOnce_ || readFrame != readFrame_) movedAt_ = at;
    answeredOnce_ = true;
    lastAnswer_ = at;
    readFrame_ = readFrame;
}

void StuckStreamWatch::restart(Clock::time_point at) { movedAt_ = at; }

bool StuckStreamWatch::stuck(Clock::time_point now, bool holdsSamples, bool wantsMore, bool held) const {
    if (!answeredOnce_ || held || !holdsSamples || wantsMore) return false;
    if (now - lastAnswer_ > kSilence) return false; // silent: a stall, not this
    return lastAnswer_ - std::max(movedAt_, answeringSince_) >= patience_;
}

} // namespace media
