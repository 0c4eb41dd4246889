// Mends to the toolkit's sound output (its PulseAudio sink), which these functions reach by
// standing in for the sound library's own: the program's module is searched before the library.
//
// The lock: the sink locks the library's main loop to write, and returns without unlocking it
// when the write fails, as every write does once the server has gone. The library's own thread
// then waits for that lock for good, and with it the toolkit's reconnection and every later song
// on its output. Here a failed write gives back the lock its caller took, and the caller's own
// unlock that may follow is then taken as already done.
//
// The connection: the toolkit drops its connection when the server goes and tries a new one a
// few seconds later, only once should no server take it then. An output made without a
// connection has no device and fails on the toolkit's audio thread. So its connection is watched
// here and told to toolkitSoundReady(), which asks the toolkit to try again once a server takes
// connections after it gave up.
//
// The wake-up: the toolkit waits on its main loop for the answers to its requests (the server's
// devices, as it connects) for as long as they run, and only their answers wake it. A connection
// that fails meanwhile ends its requests without a word, and the toolkit would wait for good,
// holding the thread it connects on (and the program's end behind it). So the failure of one of
// its connections wakes its main loop here.
//
// The let-go: the toolkit lets a connection go (as the server fails, and as the program ends)
// without its main loop's lock, while the loop's own thread may still be reading from it, and
// the library then frees what that thread uses (it aborts, or the program crashes). The let-go
// takes the lock here.
//
// The outputs: each one the toolkit asks for is counted (toolkitOutputsMade), so that the player
// knows a song whose backend never made one.
#include "platform/media/media_thread.h"
#include "platform/media/toolkit_sound.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <dlfcn.h>
#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// The library's own function of that name: the next one after these, else the loaded library's.
template <typename Function>
Function library(const char* name) {
    void* function = dlsym(RTLD_NEXT, name);
    if (!function) function = dlsym(dlopen("libpulse.so.0", RTLD_LAZY | RTLD_NOLOAD), name);
    return reinterpret_cast<Function>(function);
}

using LoopCall = void (*)(pa_threaded_mainloop*);

struct Held {
    pa_threaded_mainloop* loop;
    int depth;     // locks this thread took and has not given back
    int givenBack; // unlocks done on the caller's behalf that it has not made yet
};

// The main loops this thread has locked, in the order it first locked them. Nothing here has a
// destructor: the toolkit still locks and lets go of its connections as the program ends, after
// the objects of this thread and of the program that had one are gone.
struct HeldLoops {
    std::array<Held, 8> entries; // more than the toolkit ever locks at once
    std::size_t count;
    Held overflow; // an entry past those is not kept
};
thread_local HeldLoops held{};

Held* heldBegin() { return held.entries.data(); }
Held* heldEnd() { return held.entries.data() + held.count; }

Held& entryOf(pa_threaded_mainloop* loop) {
    for (Held* h = heldBegin(); h != heldEnd(); ++h)
        if (h->loop == loop) return *h;
    Held& added = held.count < held.entries.size() ? held.entries[held.count++] : held.overflow;
    added = {loop, 0, 0};
    return added;
}

void forgetIfSettled(pa_threaded_mainloop* loop) {
    Held* end = std::remove_if(heldBegin(), heldEnd(), [loop](const Held& h) {
        return h.loop == loop && h.depth == 0 && h.givenBack == 0;
    });
    held.count = static_cast<std::size_t>(end - heldBegin());
}

// After a failed write: the lock the caller holds for it is given back now.
void giveBackAfterFailure() {
    static const auto unlock = library<LoopCall>("pa_threaded_mainloop_unlock");
    for (Held* h = heldEnd(); h != heldBegin();) {
        --h;
        if (h->depth == 0) continue;
        --h->depth;
        ++h->givenBack;
        unlock(h->loop);
        return;
    }
}

// The toolkit's connections, named after it: other users of the library name theirs otherwise.
// The toolkit keeps more than one object that connects; each is tracked by itself.
constexpr const char* kToolkitConnection = "QtPulseAudio";
// Its outputs' and inputs' streams are named after it too.
constexpr const char* kToolkitStream = "QtmPulseStream";

struct Connector {
    QObject* owner;      // the toolkit's object that connects (it lasts as long as the program)
    pa_context* context; // its connection, until it drops it
    bool givenUp;        // its last try found no server, and it tries no more
    std::chrono::steady_clock::time_point dropped{}; // when it last had no connection
    pa_context* failureTold = nullptr;               // the failed connection it was told of
};

struct Connections {
    std::mutex mutex;
    std::vector<pa_context*> made; // the toolkit's connections not yet claimed by their owner
    std::vector<Connector> connectors;

    Connector* of(pa_context* context) {
        for (Connector& c : connectors)
            if (c.context == context) return &c;
        return nullptr;
    }
};

Connections& connections() {
    static Connections& c = *new Connections; // never destroyed: see HeldLoops
    return c;
}

void forgetConnection(pa_context* context) {
    Connections& c = connections();
    std::lock_guard lock(c.mutex);
    if (Connector* connector = c.of(context)) {
        connector->context = nullptr;
        connector->dropped = std::chrono::steady_clock::now();
    }
    std::erase(c.made, context);
}

const auto contextState = library<pa_context_state_t (*)(const pa_context*)>("pa_context_get_state");

// The main loop of each of the toolkit's connections, and the toolkit's own word on its state.
struct Watched {
    pa_context* context;
    pa_threaded_mainloop* loop;
    pa_context_notify_cb_t callback = nullptr;
    void* userdata = nullptr;
};

struct Wakes {
    std::mutex mutex;
    std::vector<std::pair<pa_mainloop_api*, pa_threaded_mainloop*>> loops; // each loop by its interface
    std::vector<Watched> watched;

    Watched* of(pa_context* context) {
        for (Watched& w : watched)
            if (w.context == context) return &w;
        return nullptr;
    }
};

Wakes& wakes() {
    static Wakes& w = *new Wakes; // never destroyed: see HeldLoops
    return w;
}

// The toolkit's state callback, passed on; a connection that has failed or ended wakes whoever
// waits on its loop, once the library has ended its requests (it does so as this returns, under
// the loop's lock, which any waiter takes back before it looks).
void passOnState(pa_context* context, void*) {
    Watched seen{nullptr, nullptr};
    {
        Wakes& w = wakes();
        std::lock_guard lock(w.mutex);
        if (Watched* found = w.of(context)) seen = *found;
    }
    if (seen.callback) seen.callback(context, seen.userdata);
    const pa_context_state_t state = contextState(context);
    if (seen.loop && (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)) {
        static const auto signal =
            library<void (*)(pa_threaded_mainloop*, int)>("pa_threaded_mainloop_signal");
        signal(seen.loop, 0);
    }
}

// One of the toolkit's own steps, run for it on the media thread. Its object may belong to a
// thread of the toolkit's that has ended and so runs nothing queued to it (its retry included).
// The step runs only if it is still due when its turn comes (`due`, asked with the watch's lock
// held): the toolkit may have taken it by itself meanwhile, and a step taken twice makes two
// connections, of which the toolkit keeps one and its outputs may still use the other.
void runFor(QObject* owner, const char* step, std::function<bool(Connector&)> due) {
    media::MediaThread* thread = media::MediaThread::get();
    if (!thread) return;
    thread->post([owner, step, due = std::move(due)] {
        {
            Connections& c = connections();
            std::lock_guard lock(c.mutex);
            auto it = std::find_if(c.connectors.begin(), c.connectors.end(),
                                   [owner](const Connector& k) { return k.owner == owner; });
            if (it == c.connectors.end() || !due(*it)) return;
        }
        QMetaObject::invokeMethod(owner, step, Qt::DirectConnection);
    });
}

bool livesOnMediaThread(QObject* owner) {
    media::MediaThread* thread = media::MediaThread::get();
    return thread && owner->thread() == thread->context()->thread();
}

// How long the toolkit's own retry is given before it is made for it.
constexpr std::chrono::seconds kOwnRetry{4};

// Asked only while a server takes connections.
media::ToolkitSound connectionsState() {
    Connections& c = connections();
    std::lock_guard lock(c.mutex);
    const auto now = std::chrono::steady_clock::now();
    // Before the toolkit's first output, which connects as it is made, it counts as ready.
    media::ToolkitSound answer = media::ToolkitSound::Ready;
    for (Connector& connector : c.connectors) {
        if (connector.context) {
            const pa_context_state_t state = contextState(connector.context);
            if (state == PA_CONTEXT_READY) continue;
            if (PA_CONTEXT_IS_GOOD(state)) {
                // On its way up: not ready yet, not failed either.
                if (answer == media::ToolkitSound::Ready) answer = media::ToolkitSound::Connecting;
                continue;
            }
            answer = media::ToolkitSound::Down;
            if (connector.failureTold != connector.context) {
                // Its own word of the failure reaches it only on a thread that still runs: on
                // the media thread it does (and a second word would make it try twice); on one
                // of its own that has ended, it is given here, and it lets the connection go.
                connector.failureTold = connector.context;
                if (!livesOnMediaThread(connector.owner))
                    runFor(connector.owner, "onContextFailed",
                           [failed = connector.context](Connector& k) { return k.context == failed; });
            }
            continue;
        }
        answer = media::ToolkitSound::Down;
        if (connector.givenUp || now - connector.dropped > kOwnRetry) {
            connector.givenUp = false;
            connector.dropped = now;
            runFor(connector.owner, "prepare", [](Connector& k) { return k.context == nullptr; });
        }
    }
    return answer;
}

const bool probeSet = (media::setToolkitSoundProbe(connectionsState), true);

// The main loop of one of the toolkit's connections, when the thread at hand neither runs that
// loop nor holds its lock.
pa_threaded_mainloop* loopToLock(pa_context* context) {
    pa_threaded_mainloop* loop = nullptr;
    {
        Wakes& w = wakes();
        std::lock_guard lock(w.mutex);
        if (Watched* found = w.of(context)) loop = found->loop;
    }
    static const auto inThread = library<int (*)(pa_threaded_mainloop*)>("pa_threaded_mainloop_in_thread");
    if (!loop || inThread(loop)) return nullptr;
    for (const Held* h = heldBegin(); h != heldEnd(); ++h)
        if (h->loop == loop && h->depth > 0) return nullptr;
    return loop;
}

// The toolkit lets a connection go without its loop's lock, as the server fails and as the
// program ends, while the loop's thread may be reading from it: the library would free what that
// thread still uses. The let-go takes the lock here (taken after the watch's own locks, never
// under them: the loop's thread takes those while it holds its lock).
class LoopLockForLetGo {
public:
    explicit LoopLockForLetGo(pa_context* context) : loop_(loopToLock(context)) {
        if (loop_) pa_threaded_mainloop_lock(loop_);
    }
    ~LoopLockForLetGo() {
        if (loop_) pa_threaded_mainloop_unlock(loop_);
    }
    LoopLockForLetGo(const LoopLockForLetGo&) = delete;
    LoopLockForLetGo& operator=(const LoopLockForLetGo&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

void noteIfToolkitStream(const char* name) {
    if (name && std::strncmp(name, kToolkitStream, std::strlen(kToolkitStream)) == 0)
        media::noteToolkitOutputMade();
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void pa_threaded_mainloop_lock(pa_threaded_mainloop* m) {
    static const auto lock = library<LoopCall>("pa_threaded_mainloop_lock");
    lock(m);
    ++entryOf(m).depth;
}

__attribute__((visibility("default"))) void pa_threaded_mainloop_unlock(pa_threaded_mainloop* m) {
    static const auto unlock = library<LoopCall>("pa_threaded_mainloop_unlock");
    Held& h = entryOf(m);
    if (h.depth == 0 && h.givenBack > 0) {
        --h.givenBack; // already given back when its write failed
    } else {
        if (h.depth > 0) --h.depth;
        unlock(m);
    }
    forgetIfSettled(m);
}

__attribute__((visibility("default"))) int pa_stream_begin_write(pa_stream* p, void** data, size_t* nbytes) {
    static const auto beginWrite = library<int (*)(pa_stream*, void**, size_t*)>("pa_stream_begin_write");
    const int result = beginWrite(p, data, nbytes);
    if (result < 0) giveBackAfterFailure();
    return result;
}

__attribute__((visibility("default"))) int pa_stream_write(pa_stream* p, const void* data, size_t nbytes,
                                                           pa_free_cb_t freeCb, int64_t offset,
                                                           pa_seek_mode_t seek) {
    static const auto write =
        library<int (*)(pa_stream*, const void*, size_t, pa_free_cb_t, int64_t, pa_seek_mode_t)>(
            "pa_stream_write");
    const int result = write(p, data, nbytes, freeCb, offset, seek);
    if (result < 0) giveBackAfterFailure();
    return result;
}

__attribute__((visibility("default"))) pa_mainloop_api*
pa_threaded_mainloop_get_api(pa_threaded_mainloop* m) {
    static const auto get =
        library<pa_mainloop_api* (*)(pa_threaded_mainloop*)>("pa_threaded_mainloop_get_api");
    pa_mainloop_api* api = get(m);
    Wakes& w = wakes();
    std::lock_guard lock(w.mutex);
    std::erase_if(w.loops, [api](const auto& known) { return known.first == api; });
    w.loops.emplace_back(api, m);
    return api;
}

// A loop that goes takes its connections' entries with it.
__attribute__((visibility("default"))) void pa_threaded_mainloop_free(pa_threaded_mainloop* m) {
    static const auto free = library<LoopCall>("pa_threaded_mainloop_free");
    {
        Wakes& w = wakes();
        std::lock_guard lock(w.mutex);
        std::erase_if(w.loops, [m](const auto& known) { return known.second == m; });
        std::erase_if(w.watched, [m](const Watched& old) { return old.loop == m; });
    }
    free(m);
}

__attribute__((visibility("default"))) pa_context* pa_context_new(pa_mainloop_api* api, const char* name) {
    static const auto make = library<pa_context* (*)(pa_mainloop_api*, const char*)>("pa_context_new");
    pa_context* context = make(api, name);
    const bool toolkits =
        context && name && std::strncmp(name, kToolkitConnection, std::strlen(kToolkitConnection)) == 0;
    if (context) {
        Wakes& w = wakes();
        std::lock_guard lock(w.mutex);
        std::erase_if(w.watched, [context](const Watched& old) { return old.context == context; });
        const auto loop = std::find_if(w.loops.begin(), w.loops.end(),
                                       [api](const auto& known) { return known.first == api; });
        if (toolkits && loop != w.loops.end()) w.watched.push_back({context, loop->second});
    }
    if (toolkits) {
        Connections& c = connections();
        std::lock_guard lock(c.mutex);
        c.made.push_back(context);
    }
    return context;
}

__attribute__((visibility("default"))) pa_stream*
pa_stream_new(pa_context* c, const char* name, const pa_sample_spec* spec, const pa_channel_map* map) {
    static const auto make =
        library<pa_stream* (*)(pa_context*, const char*, const pa_sample_spec*, const pa_channel_map*)>(
            "pa_stream_new");
    noteIfToolkitStream(name);
    return make(c, name, spec, map);
}

__attribute__((visibility("default"))) pa_stream* pa_stream_new_with_proplist(pa_context* c, const char* name,
                                                                              const pa_sample_spec* spec,
                                                                              const pa_channel_map* map,
                                                                              pa_proplist* properties) {
    static const auto make =
        library<pa_stream* (*)(pa_context*, const char*, const pa_sample_spec*, const pa_channel_map*,
                               pa_proplist*)>("pa_stream_new_with_proplist");
    noteIfToolkitStream(name);
    return make(c, name, spec, map, properties);
}

// The toolkit names its object as the callback's data: that is how its connection finds its owner.
__attribute__((visibility("default"))) void
pa_context_set_state_callback(pa_context* context, pa_context_notify_cb_t callback, void* userdata) {
    static const auto set =
        library<void (*)(pa_context*, pa_context_notify_cb_t, void*)>("pa_context_set_state_callback");
    {
        Connections& c = connections();
        std::lock_guard lock(c.mutex);
        if (userdata && std::erase(c.made, context) > 0) {
            auto* owner = static_cast<QObject*>(userdata);
            auto it = std::find_if(c.connectors.begin(), c.connectors.end(),
                                   [owner](const Connector& k) { return k.owner == owner; });
            if (it == c.connectors.end())
                c.connectors.push_back({owner, context, false});
            else {
                it->context = context;
                it->givenUp = false;
            }
        }
    }
    {
        Wakes& w = wakes();
        std::lock_guard lock(w.mutex);
        if (Watched* watched = w.of(context)) {
            watched->callback = callback;
            watched->userdata = userdata;
            callback = passOnState;
            userdata = nullptr;
        }
    }
    set(context, callback, userdata);
}

__attribute__((visibility("default"))) int pa_context_connect(pa_context* context, const char* server,
                                                              pa_context_flags_t flags,
                                                              const pa_spawn_api* api) {
    static const auto connect =
        library<int (*)(pa_context*, const char*, pa_context_flags_t, const pa_spawn_api*)>(
            "pa_context_connect");
    QObject* owner = nullptr;
    {
        Connections& c = connections();
        std::lock_guard lock(c.mutex);
        if (Connector* connector = c.of(context)) owner = connector->owner;
    }
    const int result = connect(context, server, flags, api);
    if (result < 0 && owner) {
        // The toolkit lets this connection go at once and does not try again by itself.
        Connections& c = connections();
        std::lock_guard lock(c.mutex);
        for (Connector& connector : c.connectors)
            if (connector.owner == owner) {
                connector.context = nullptr;
                connector.givenUp = true;
            }
    }
    return result;
}

__attribute__((visibility("default"))) void pa_context_disconnect(pa_context* c) {
    static const auto disconnect = library<void (*)(pa_context*)>("pa_context_disconnect");
    forgetConnection(c);
    LoopLockForLetGo lock(c);
    disconnect(c);
}

// The library's streams drop their hold on a connection through here too: only a connection
// that has failed or ended is forgotten, before its last hold goes.
__attribute__((visibility("default"))) void pa_context_unref(pa_context* c) {
    static const auto unref = library<void (*)(pa_context*)>("pa_context_unref");
    if (!PA_CONTEXT_IS_GOOD(contextState(c))) forgetConnection(c);
    LoopLockForLetGo lock(c);
    unref(c);
}

} // extern "C"
