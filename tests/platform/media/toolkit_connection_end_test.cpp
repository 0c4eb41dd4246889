// The toolkit lets its connection to the sound server go (as the server fails, and at the
// program's end) without its main loop's lock, while the loop's own thread may be in the middle of
// reading from that very connection: the library then frees what its thread still uses and ends
// the program (its own assertions, or a crash). With the program's mends linked in, that let-go
// waits for the loop's thread to be out of the connection. Here a connection named as the
// toolkit names its own is kept busy with requests on its loop's thread and let go as the toolkit
// does, many times over.
#include "media_fixtures.h"

#include <gtest/gtest.h>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/thread-mainloop.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace {

struct Busy {
    pa_threaded_mainloop* loop = nullptr;
    std::atomic<int> answers{0};
};
Busy busy; // the state callback is given no data of its own: the toolkit's mends take its data for its object

void onState(pa_context*, void*) { pa_threaded_mainloop_signal(busy.loop, 0); }

// Every answer asks again at once, so that the loop's thread is always reading or writing.
void onServerInfo(pa_context* context, const pa_server_info*, void*) {
    ++busy.answers;
    if (pa_context_get_state(context) != PA_CONTEXT_READY) return;
    if (pa_operation* again = pa_context_get_server_info(context, onServerInfo, nullptr))
        pa_operation_unref(again);
}

TEST(ToolkitConnectionEnd, ALetGoWithoutTheLoopsLockWaitsForTheLoopsThread) {
    REQUIRE_SOUND_SERVER();
    std::mt19937 random(7);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        busy.loop = pa_threaded_mainloop_new();
        busy.answers = 0;
        pa_context* context = pa_context_new(pa_threaded_mainloop_get_api(busy.loop), "QtPulseAudio:ending");
        ASSERT_NE(context, nullptr);
        pa_context_set_state_callback(context, onState, nullptr);
        ASSERT_EQ(pa_threaded_mainloop_start(busy.loop), 0);
        pa_threaded_mainloop_lock(busy.loop);
        ASSERT_EQ(pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr), 0);
        while (PA_CONTEXT_IS_GOOD(pa_context_get_state(context)) &&
               pa_context_get_state(context) != PA_CONTEXT_READY)
            pa_threaded_mainloop_wait(busy.loop);
        ASSERT_EQ(pa_context_get_state(context), PA_CONTEXT_READY);
        for (int i = 0; i < 4; ++i)
            pa_operation_unref(pa_context_get_server_info(context, onServerInfo, nullptr));
        pa_threaded_mainloop_unlock(busy.loop);
        while (busy.answers < 2) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 300));
        // As the toolkit lets it go: no lock taken.
        pa_context_disconnect(context);
        pa_context_unref(context);
        pa_threaded_mainloop_stop(busy.loop);
        pa_threaded_mainloop_free(busy.loop);
    }
}

} // namespace
