// A stream the server answers about but no longer plays, told apart from one that plays, from a
// server that stalls and from a stream held or fed: timelines of the server's answers.
#include "platform/media/stuck_stream_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using media::StuckStreamWatch;

// Replays timelines of server answers into a StuckStreamWatch and asks it once, at the end of
// each, whether the stream is stuck. Runs of answers are built by a helper, joined with + and fed
// in order; the state of the stream goes in only with the final question. A row expects true only
// when answers kept coming up to the look with the read place unmoved for two seconds, and nothing
// about the stream explains the standing.
struct Event {
    std::chrono::milliseconds at;
    // A restart carries only its time; the loop below passes no read place for it.
    enum Kind { Answer, Restart } kind = Answer;
    std::int64_t readFrame = 0; // for an answer
};

// Answers every 40 ms from `from` up to `to`, the read place moving by `step` each time.
std::vector<Event> answers(std::chrono::milliseconds from, std::chrono::milliseconds to,
                           std::int64_t readFrom, std::int64_t step) {
    // Both ends count. From 0 ms to 1 s that makes 26 answers, and with a step of 1764 the last
    // one reads 25 * 1764 = 44100, which is why the standing runs that follow begin at 44100.
    std::vector<Event> events;
    for (auto t = from; t <= to; t += 40ms, readFrom += step) events.push_back({t, Event::Answer, readFrom});
    return events;
}

// The parts must be joined in order of time, since nothing sorts them afterwards.
std::vector<Event> operator+(std::vector<Event> a, const std::vector<Event>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(StuckStreamWatch, TellsAStreamTheServerAnswersAboutButDoesNotPlay) {
    struct Look {
        // The defaults are the state in which a standing stream counts as stuck. Three rows stand
        // for three seconds and change one flag each, so that flag alone makes them false.
        bool holds = true, wantsMore = false, held = false;
    };
    // The place last moves at 1 s, so standing until 3200 ms is 2.2 s and stuck, and until 2800 ms
    // is 1.8 s and not. Time without answers does not count as standing: after the stall, the
    // patience runs from 21 s.
    const struct {
        const char* name;
        std::vector<Event> events;
        std::chrono::milliseconds lookAt;
        Look look;
        bool stuck;
    } cases[] = {
        {"playing: the place moves", answers(0ms, 5s, 0, 1764), 5s, {}, false},
        {"standing with answers for the whole patience",
         answers(0ms, 1s, 0, 1764) + answers(1040ms, 3200ms, 44100, 0),
         3200ms,
         {},
         true},
        {"standing, but not yet for the whole patience",
         answers(0ms, 1s, 0, 1764) + answers(1040ms, 2800ms, 44100, 0),
         2800ms,
         {},
         false},
        {"a stall: no answers at all", answers(0ms, 1s, 0, 1764), 21s, {}, false},
        {"back from a stall, standing only a moment",
         answers(0ms, 1s, 0, 1764) + answers(21s, 22s, 44100, 0),
         22s,
         {},
         false},
        {"back from a stall, standing for the patience",
         answers(0ms, 1s, 0, 1764) + answers(21s, 23100ms, 44100, 0),
         23100ms,
         {},
         true},
        {"back from a stall, playing on",
         answers(0ms, 1s, 0, 1764) + answers(21s, 25s, 44100, 1764),
         25s,
         {},
         false},
        {"silent again after standing",
         answers(0ms, 1s, 0, 1764) + answers(1040ms, 3200ms, 44100, 0),
         4s,
         {},
         false},
        {"held", answers(0ms, 1s, 0, 1764) + answers(1040ms, 4s, 44100, 0), 4s, {.held = true}, false},
        {"let go a moment ago",
         answers(0ms, 1s, 0, 1764) + answers(1040ms, 4s, 44100, 0) +
             std::vector<Event>{{4s, Event::Restart}} + answers(4040ms, 5s, 44100, 0),
         5s,
         {},
         false},
        {"holding nothing: the player has no more to give",
         answers(0ms, 1s, 0, 1764) + answers(1040ms, 4s, 44100, 0),
         4s,
         {.holds = false},
         false},
        {"the server wants more: the player is behind",
         answers(0ms, 1s, 0, 1764) + answers(1040ms, 4s, 44100, 0),
         4s,
         {.wantsMore = true},
         false},
        {"never answered", {}, 10s, {}, false},
        {"answers slower than a silence, never standing long enough",
         answers(0ms, 1s, 0, 0) + answers(1600ms, 1700ms, 0, 0),
         1700ms,
         {},
         false},
    };
    const auto start = StuckStreamWatch::Clock::time_point{} + 1h;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The patience, which the times in the rows are chosen around.
        StuckStreamWatch watch(2s);
        for (const Event& e : c.events) {
            if (e.kind == Event::Answer)
                watch.answered(start + e.at, e.readFrame);
            else
                watch.restart(start + e.at);
        }
        EXPECT_EQ(watch.stuck(start + c.lookAt, c.look.holds, c.look.wantsMore, c.look.held), c.stuck);
    }
}

} // namespace
