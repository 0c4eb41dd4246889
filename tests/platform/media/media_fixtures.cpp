#include "media_fixtures.h"

#include <gtest/gtest.h>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace media_test {

bool runTool(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool makeGreyFilm(const std::string& path, bool sound) {
    std::vector<std::string> args = {"-v",
                                     "error",
                                     "-f",
                                     "lavfi",
                                     "-i",
                                     "color=size=64x48:rate=25:duration=4,format=rgb24,"
                                     "geq=r='N*2+20':g='N*2+20':b='N*2+20'"};
    // MP2 sound: the MP3 encoder's delay would shift every frame but the first by one.
    if (sound) args.insert(args.end(), {"-f", "lavfi", "-i", "sine=duration=4", "-shortest", "-c:a", "mp2"});
    args.insert(args.end(), {"-c:v", "mpeg4", "-q:v", "2", "-y", path});
    return runTool("ffmpeg", args);
}

std::vector<int> greyFilmFrames(const std::string& path) {
    const std::string raw = path + ".rgb";
    // Every frame the film holds, none added to fill its sound's length.
    if (!runTool("ffmpeg", {"-v", "error", "-i", path, "-fps_mode", "passthrough", "-f", "rawvideo",
                            "-pix_fmt", "rgb24", "-y", raw}))
        return {};
    std::ifstream in(raw, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<int> greys;
    const std::size_t frame = std::size_t(kGreyFilmWidth) * kGreyFilmHeight * 3;
    const std::size_t middle = (std::size_t(kGreyFilmHeight) / 2 * kGreyFilmWidth + kGreyFilmWidth / 2) * 3;
    for (std::size_t at = 0; at + frame <= bytes.size(); at += frame)
        greys.push_back(static_cast<unsigned char>(bytes[at + middle]));
    return greys;
}

int nearestFrame(const std::vector<int>& frames, int grey) {
    int best = 0;
    for (int n = 1; n < static_cast<int>(frames.size()); ++n)
        if (std::abs(frames[n] - grey) < std::abs(frames[best] - grey)) best = n;
    return best;
}

namespace {

void put32(std::string& s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
}
void putVar(std::string& s, std::uint32_t v) {
    std::string bytes(1, static_cast<char>(v & 0x7F));
    while (v >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (v & 0x7F)));
    s += bytes;
}

std::string var(std::uint32_t v) {
    std::string out;
    putVar(out, v);
    return out;
}

// A file of one track from its events (delta time already in each), at `division`.
std::string oneTrack(std::uint16_t division, const std::string& events) {
    std::string file = "MThd";
    put32(file, 6);
    file += std::string("\0\0\0\x01", 4);
    file += static_cast<char>(division >> 8);
    file += static_cast<char>(division & 0xFF);
    file += "MTrk";
    put32(file, static_cast<std::uint32_t>(events.size()));
    return file + events;
}

std::string tempo(std::uint32_t usPerQuarter) {
    return std::string("\xFF\x51\x03", 3) + static_cast<char>(usPerQuarter >> 16) +
           static_cast<char>((usPerQuarter >> 8) & 0xFF) + static_cast<char>(usPerQuarter & 0xFF);
}

const std::string kNoteOn("\x90\x45\x70", 3), kNoteOff("\x80\x45\x00", 3), kEnd("\xFF\x2F\x00", 3);

} // namespace

std::vector<MidiSong> troublesomeMidiSongs() {
    std::vector<MidiSong> out;
    // An escape event (F7) between the notes: 480 ticks a quarter at 120 a minute.
    out.push_back({"escape event",
                   oneTrack(480, var(0) + kNoteOn + var(480) + std::string("\xF7\x02\xF3\x01", 4) + var(480) +
                                     kNoteOff + var(0) + kEnd),
                   1000});
    // Time code: 25 frames of 40 ticks, a thousand ticks a second; tempo changes count for nothing.
    out.push_back(
        {"SMPTE timing",
         oneTrack(0xE728, var(0) + tempo(100000) + var(0) + kNoteOn + var(1500) + kNoteOff + var(0) + kEnd),
         1500});
    // Tempo swinging between a quarter in 16.8 s and one in a microsecond, 50 times over.
    std::string swings = var(0) + kNoteOn + var(0);
    for (int i = 0; i < 50; ++i) swings += tempo(i % 2 ? 1 : 0xFFFFFF) + var(2);
    swings += kNoteOff + var(0) + kEnd; // the last swing's two ticks lead to the note's end
    // 50 ticks at 16.777215 s a quarter and 50 at a microsecond, 480 ticks a quarter.
    out.push_back(
        {"extreme tempo changes", oneTrack(480, swings), std::llround(50 * 16777215.0 / 480 / 1000)});
    return out;
}

bool makeVbrMp3WithoutFrameCount(const std::string& path, int seconds) {
    const std::string d = std::to_string(seconds);
    return runTool("ffmpeg", {"-v",
                              "error",
                              "-f",
                              "lavfi",
                              "-i",
                              "sine=frequency=220:duration=" + d,
                              "-f",
                              "lavfi",
                              "-i",
                              "anoisesrc=duration=" + d,
                              "-filter_complex",
                              "[0][1]concat=n=2:v=0:a=1",
                              "-c:a",
                              "libmp3lame",
                              "-q:a",
                              "0",
                              "-write_xing",
                              "0",
                              "-y",
                              path});
}

std::string midiFile(int noteMs, int tailMs, MidiInstrument instrument) {
    const std::uint32_t division = 480; // ticks a quarter note; 120 a minute gives 960 ticks a second
    const std::uint32_t noteTicks = static_cast<std::uint32_t>(noteMs) * 960 / 1000;
    const std::uint32_t tailTicks = static_cast<std::uint32_t>(tailMs) * 480 / 1000; // half the tempo
    std::string track;
    putVar(track, 0);
    track += std::string("\xFF\x51\x03\x07\xA1\x20", 6); // 500000 us a quarter
    putVar(track, 0);
    track += '\xC0'; // the instrument of channel 1
    track += static_cast<char>(instrument);
    putVar(track, 0);
    track += std::string("\x90\x45\x70", 3); // A4 on
    putVar(track, noteTicks);
    track += std::string("\x80\x45\x00", 3);
    putVar(track, 0);
    track += std::string("\xFF\x51\x03\x0F\x42\x40", 6); // 1000000 us a quarter
    putVar(track, tailTicks);
    track += std::string("\xFF\x2F\x00", 3);
    std::string file = "MThd";
    put32(file, 6);
    file += std::string("\x00\x00\x00\x01", 4);
    file += static_cast<char>(division >> 8);
    file += static_cast<char>(division & 0xFF);
    file += "MTrk";
    put32(file, static_cast<std::uint32_t>(track.size()));
    return file + track;
}

namespace {

pa_simple* openMonitor() {
    pa_sample_spec spec{PA_SAMPLE_S16LE, 48000, 2};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = 48000 * 4 / 50;
    int error = 0;
    return pa_simple_new(nullptr, "suite media test", PA_STREAM_RECORD, "suite_out.monitor", "hearing", &spec,
                         nullptr, &attr, &error);
}

} // namespace

bool soundServerAnswers() {
    pa_simple* s = openMonitor();
    if (!s) return false;
    pa_simple_free(s);
    return true;
}

std::string soundServerReply(std::chrono::milliseconds limit) {
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "suite media test");
    std::string reply = "no answer";
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        reply = pa_strerror(pa_context_errno(context));
    } else {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) {
                reply = "ready";
                break;
            }
            if (!PA_CONTEXT_IS_GOOD(state)) {
                reply = pa_strerror(pa_context_errno(context));
                break;
            }
            pa_mainloop_prepare(loop, 20000); // at most 20 ms a round, so the limit holds
            pa_mainloop_poll(loop);
            pa_mainloop_dispatch(loop);
        }
    }
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_mainloop_free(loop);
    return reply;
}

std::vector<std::int16_t> soundHeard(int ms) {
    pa_simple* s = openMonitor();
    if (!s) return {};
    std::vector<std::int16_t> frames(static_cast<size_t>(kMonitorRate / 1000 * ms) * 2);
    int error = 0;
    std::vector<std::int16_t> first;
    if (pa_simple_read(s, frames.data(), frames.size() * sizeof(std::int16_t), &error) == 0)
        for (std::size_t i = 0; i < frames.size(); i += 2) first.push_back(frames[i]);
    pa_simple_free(s);
    return first;
}

double loudestSampleHeard(int ms) {
    double loudest = 0;
    for (std::int16_t v : soundHeard(ms)) loudest = std::max(loudest, std::abs(v / 32768.0));
    return loudest;
}

double toneFrequency(const std::vector<std::int16_t>& samples, int rate) {
    int loudest = 0;
    for (std::int16_t v : samples) loudest = std::max(loudest, std::abs(int(v)));
    if (loudest == 0 || rate < 100) return 0;
    // Crossings are counted in the blocks of a hundredth of a second where the tone sounds, and
    // over the time those blocks last: silence before and after the tone does not count.
    const std::size_t block = std::size_t(rate) / 100;
    std::size_t soundingBlocks = 0;
    int crossings = 0;
    for (std::size_t at = 0; at + block <= samples.size(); at += block) {
        int peak = 0, here = 0;
        for (std::size_t i = at; i < at + block; ++i) {
            peak = std::max(peak, std::abs(int(samples[i])));
            if (i > 0) here += (samples[i - 1] < 0) != (samples[i] < 0);
        }
        if (peak < loudest / 8) continue;
        ++soundingBlocks;
        crossings += here;
    }
    return soundingBlocks == 0 ? 0 : crossings / 2.0 / (soundingBlocks / 100.0);
}

SoundServerKind soundServerKindFromEnvironment() {
    const char* kind = std::getenv("SUITE_SOUND_SERVER");
    return kind && std::string(kind) == "pipewire" ? SoundServerKind::PipeWire : SoundServerKind::PulseAudio;
}

const char* nameOf(SoundServerKind kind) {
    return kind == SoundServerKind::PipeWire ? "PipeWire's pulse server" : "PulseAudio";
}

namespace {

// A loopback port nobody listens at now.
int freeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

bool connects(int family, const sockaddr* address, socklen_t size) {
    const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool ok = fd >= 0 && connect(fd, address, size) == 0;
    if (fd >= 0) close(fd);
    return ok;
}

// Whether a process of the group still runs (the dead wait as zombies for whoever reaps them).
// The processes of a process group still running (not ended), with their names.
std::vector<std::pair<pid_t, std::string>> groupMembers(pid_t group) {
    std::vector<std::pair<pid_t, std::string>> members;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        std::ifstream statFile(entry.path() / "stat");
        std::string stat;
        if (!std::getline(statFile, stat)) continue;
        const auto nameStart = stat.find('('),
                   nameEnd = stat.rfind(')'); // the name may hold blanks and brackets
        if (nameStart == std::string::npos || nameEnd == std::string::npos || nameEnd < nameStart) continue;
        std::istringstream fields(stat.substr(nameEnd + 1));
        char state = 0;
        pid_t parent = 0, processGroup = 0;
        if ((fields >> state >> parent >> processGroup) && processGroup == group && state != 'Z')
            members.emplace_back(pid_t(std::atoi(stat.c_str())),
                                 stat.substr(nameStart + 1, nameEnd - nameStart - 1));
    }
    return members;
}

bool groupRuns(pid_t group) { return !groupMembers(group).empty(); }

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

OwnSoundServer::OwnSoundServer(std::string dir, SoundServerOptions options)
    : dir_(std::move(dir)), options_(options) {
    std::filesystem::create_directories(dir_);
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    if (usesTcp()) port_ = freeLoopbackPort();
    if (options_.refusesCookie) {
        // A cookie only the server has: no client of the test can hold it.
        std::string cookie(256, '\0');
        std::ifstream("/dev/urandom", std::ios::binary).read(cookie.data(), std::streamsize(cookie.size()));
        writeBytes(dir_ + "/server-cookie", cookie);
    }
}

std::string OwnSoundServer::address() const {
    return usesTcp() ? "tcp:127.0.0.1:" + std::to_string(port_) : "unix:" + dir_ + "/native";
}

void OwnSoundServer::reachFromThisProcess() const {
    if (options_.address != SoundServerAddress::ClientConf) {
        setenv("PULSE_SERVER", address().c_str(), 1);
        return;
    }
    unsetenv("PULSE_SERVER");
    unsetenv("PULSE_CLIENTCONFIG");
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const std::string folder =
        (configHome && *configHome ? std::string(configHome) : std::string(home ? home : "") + "/.config") +
        "/pulse";
    std::filesystem::create_directories(folder);
    // Never a server of the library's own making should this one be gone.
    writeBytes(folder + "/client.conf", "default-server = " + address() + "\nautospawn = no\n");
}

bool OwnSoundServer::start() {
    if (options_.refusesCookie && !canRefuseCookie(options_.kind)) return false;
    ::unlink((dir_ + "/ready").c_str());
    std::vector<std::string> arguments;
    if (options_.kind == SoundServerKind::PipeWire) {
        arguments = {"bash", SUITE_SCRIPTS_DIR "/pipewire-pulse-server", dir_, address()};
    } else {
        arguments = {"pulseaudio",
                     "-n",
                     "--daemonize=no",
                     "--exit-idle-time=-1",
                     "--load=module-native-protocol-unix auth-anonymous=1 socket=" + dir_ + "/native",
                     "--load=module-null-sink sink_name=suite_out rate=48000 channels=2",
                     "--load=module-remap-source master=suite_out.monitor source_name=suite_in",
                     "--log-target=file:" + dir_ + "/pulse.log"};
        if (usesTcp())
            arguments.push_back(
                "--load=module-native-protocol-tcp listen=127.0.0.1 port=" + std::to_string(port_) +
                (options_.refusesCookie
                     ? " auth-anonymous=0 auth-cookie-enabled=1 auth-cookie=" + dir_ + "/server-cookie"
                     : " auth-anonymous=1"));
    }
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        setpgid(0, 0); // one group, stopped and killed as one server
        setenv("HOME", dir_.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        setenv("PULSE_RUNTIME_PATH", (dir_ + "/run").c_str(), 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (pid_ > 0) setpgid(pid_, pid_); // before anything signals the group
    // PipeWire's is four processes started one after another: on a loaded machine they take long.
    const auto limit = std::chrono::seconds(options_.kind == SoundServerKind::PipeWire ? 60 : 30);
    const bool ready = within(limit, [this] {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1; // it ended on its own
            return true;
        }
        return (options_.kind == SoundServerKind::PulseAudio || std::filesystem::exists(dir_ + "/ready")) &&
               answers();
    });
    if (ready && pid_ > 0 && (options_.kind != SoundServerKind::PulseAudio || keepInputRunning()))
        return true;
    // Why, for whoever reads the test's output.
    std::cerr << "the own sound server in " << dir_ << " did not start"
              << (pid_ > 0 ? (ready ? ": its input does not run" : ": it takes no connection") : ": it ended")
              << "\n"
              << logs();
    return false;
}

OwnSoundServer::~OwnSoundServer() {
    if (testing::Test::HasFailure())
        std::cerr << "the own sound server in " << dir_ << " (" << whatRuns() << "), its logs:\n" << logs();
    kill();
}

namespace {

std::vector<std::filesystem::path> logFilesIn(const std::string& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".log") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

OwnSoundServer::LogMarks OwnSoundServer::logMarks() const {
    LogMarks marks;
    for (const auto& file : logFilesIn(dir_)) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        marks[file.filename().string()] = ec ? 0 : std::size_t(size);
    }
    return marks;
}

std::string OwnSoundServer::logsSince(const LogMarks& marks, std::size_t bytes) const {
    std::string all;
    for (const auto& file : logFilesIn(dir_)) {
        std::ifstream in(file, std::ios::binary);
        std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto mark = marks.find(file.filename().string());
        if (mark != marks.end()) log.erase(0, std::min(mark->second, log.size()));
        all += "--- " + file.filename().string() + (log.size() > bytes ? " (its end)" : "") + "\n" +
               log.substr(log.size() > bytes ? log.size() - bytes : 0) + "\n";
    }
    return all;
}

bool OwnSoundServer::keepInputRunning() const {
    // PulseAudio's null sink, with nothing playing and nothing reading its monitor, renders in
    // blocks of seconds: a recording that starts then gets its first sound seconds late, and
    // its last never. A reader at a low latency, in the server's process group, keeps it running
    // in small blocks, as a real input runs; its first bytes say it does.
    const std::string ready = dir_ + "/input-ready";
    ::unlink(ready.c_str());
    if (fork() == 0) {
        setpgid(0, pid_);
        setenv("PULSE_SERVER", ("unix:" + dir_ + "/native").c_str(), 1);
        execlp("bash", "bash", "-c",
               "parec -d suite_in --raw --format=s16le --rate=8000 --channels=1 --latency-msec=50 |"
               " { head -c 1600 >/dev/null && : >\"$1\"; cat >/dev/null; }",
               "input-keeper", ready.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return within(std::chrono::seconds(30), [&] { return std::filesystem::exists(ready); });
}

void OwnSoundServer::kill() {
    if (pid_ <= 0) return;
    // Killed before it is let go on, should it be stopped: it says not another word.
    ::kill(-pid_, SIGKILL);
    ::kill(-pid_, SIGCONT);
    waitpid(pid_, nullptr, 0);
    while (waitpid(-pid_, nullptr, 0) > 0) {} // the input keeper
    // The group's other processes may outlive their parent by a moment: the next start must not
    // meet them at its address.
    within(std::chrono::seconds(10), [this] { return !groupRuns(pid_); });
    pid_ = -1;
    ::unlink((dir_ + "/native").c_str());
    ::unlink((dir_ + "/ready").c_str());
}

pid_t OwnSoundServer::processNamed(const std::string& name) const {
    if (pid_ <= 0) return -1;
    for (const auto& [pid, command] : groupMembers(pid_))
        if (command == name) return pid;
    return -1;
}

std::string OwnSoundServer::whatRuns() const {
    std::string running;
    if (pid_ > 0)
        for (const auto& [pid, command] : groupMembers(pid_))
            running += (running.empty() ? "" : ", ") + command + " " + std::to_string(pid);
    return running.empty() ? "none of its processes runs" : running;
}

// A server that ended has no group to signal (and -(-1) would name another process).
void OwnSoundServer::pause() const {
    if (pid_ > 0) ::kill(-pid_, SIGSTOP);
}

void OwnSoundServer::resume() const {
    if (pid_ > 0) ::kill(-pid_, SIGCONT);
}

bool OwnSoundServer::answers() const {
    if (usesTcp()) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        return connects(AF_INET, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = dir_ + "/native";
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return connects(AF_UNIX, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

} // namespace media_test
