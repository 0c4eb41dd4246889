// melvox: the media player. This executable needs little more than the sound server's client:
// a WAV or an MP3 named on the command line starts sounding at once (a WMA once the decoders'
// small module is loaded), and the program itself (toolkit, window) is loaded as a module
// meanwhile and takes the sound over.
#include "player/command_line.h"
#include "player/loading_end_watch.h"
#include "player/program_main.h"
#include "player/song_module.h"
#include "player/song_types.h"
#include "player/start_trace.h"

#include "common/short_path.h"
#include "platform/forms/display_check.h"
#include "platform/media/host_path.h"
#include "platform/system/command_line.h"
#include "platform/system/program_options.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <variant>

namespace {

// A module beside the executable (links to the executable are followed).
std::string besideExecutable(const std::string& module) {
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) return module;
    self.resize(std::size_t(n));
    return self.substr(0, self.rfind('/') + 1) + module;
}

// Starts a sound file other than a plain PCM WAV or an MP3 (a WMA, a WAV of another kind) at once,
// with the decoders' own small module, loaded for it alone.
media::PrestartedWave prestartDecoded(const std::string& element, int volume) {
    media::PrestartedWave early;
    early.hostPath = media::hostPathOf(element);
    if (early.hostPath.empty()) return early;
    const std::string path = besideExecutable("melvox_songs.so");
    void* songs = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto* open = songs ? reinterpret_cast<MelvoxOpenSong>(::dlsym(songs, "melvoxOpenSong")) : nullptr;
    if (!open) return early;
    early.device.reset(open(early.hostPath.c_str()));
    if (early.device) {
        (void)early.device->setVolume(volume);
        (void)early.device->play(std::nullopt, std::nullopt);
    }
    return early;
}

// Waits until the device has played its first fiftieth of a second, at most a third of a second.
void waitUntilSounding(media::Device& device) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(330);
    while (std::chrono::steady_clock::now() < until) {
        const auto position = device.positionMs();
        if (const auto* ms = std::get_if<std::int64_t>(&position); !ms || *ms >= 20) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A request to end that comes while the program is still loading waits until the window can
// close as its exit does (the settings are written); every thread started here inherits the hold.
void holdEndSignals() {
    sigset_t endSignals;
    sigemptyset(&endSignals);
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&endSignals, sig);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
}

} // namespace

constexpr const char* kUsage =
    "Usage: melvox [FILE]\n"
    "The media player: plays the song, film or playlist FILE names. FILE is a drive path, e.g.\n"
    "C:\\music\\mix.mp3; Z: is the host's root (Z:\\home\\you\\mix.mp3).\n";

int main(int argc, char** argv) {
    if (const std::optional<int> answered = sys::answerProgramOptions(argc, argv, kUsage)) return *answered;
    // Without a display nothing may start sounding before the program says so and ends.
    forms::endUnlessDisplay(argc > 0 ? argv[0] : nullptr);
    // However long loading takes, an end signal ends the player in time.
    player::watchEndWhileLoading(std::chrono::milliseconds(1800));
    holdEndSignals();
    player::traceStart("main");
    media::PrestartedWave early;
    const std::string commandLine = sys::joinedArguments(argc, argv);
    if (player::classifyCommandLine(commandLine).kind == player::StartKind::MediaFile) {
        const char* type = player::songDeviceType(commandLine);
        const std::string element = common::ShortFileName(commandLine);
        if (type && std::string(type) != "sequencer")
            early = media::prestartWave(element, player::kSongVolume);
        if (type && !early.device && std::string(type) != "sequencer")
            early = prestartDecoded(element, player::kSongVolume);
    }
    player::traceStart("prestart");

    // The program's libraries load once the song is heard: loading them beside its start holds
    // the first sound up on a busy machine. A song that stays silent holds them up a moment only.
    if (early.device) waitUntilSounding(*early.device);
    const std::string modulePath = besideExecutable("melvox_program.so");
    // Its symbols stay its own: nothing in it stands in for another library's.
    void* module = ::dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto* run = module ? reinterpret_cast<MelvoxProgramMain>(::dlsym(module, "melvoxProgramMain")) : nullptr;
    if (!run) {
        std::fprintf(stderr, "melvox: cannot load %s: %s\n", modulePath.c_str(), ::dlerror());
        return 1;
    }
    player::traceStart("loaded");
    return run(argc, argv, &early);
}
