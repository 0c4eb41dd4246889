// A playlist of 10,000 songs: opened from the playlist box (read, listed in the song list and
// its path list, the remembered row selected) and written back, in the player's window on the
// fake media device; beside awk doing the same line filter and name cut over the same file.
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "player/player_window.h"
#include "player/playlist_file.h"

#include "platform/forms/app.h"
#include "platform/media/testing/fake_media.h"
#include "platform/system/current_dir.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path gDrive;
constexpr int kSongs = 10000;

void OpenFromPlaylistBox(benchmark::State& state) {
    player::PlayerWindow& w = *player::playerWindow;
    for (auto _ : state) {
        w.loadedPlaylist.clear(); // no write-back of the one open before
        w.Combo1.ListIndex(-1);
        w.Combo1.ListIndex(0);
        if (w.List3.ListCount() != kSongs || w.List6.ListCount() != kSongs || w.List3.ListIndex() != 5000)
            state.SkipWithError("the playlist was not listed");
    }
}

void WriteBack(benchmark::State& state) {
    for (auto _ : state)
        if (player::writeBackLastSong("C:\\home\\big.plt", "5000") != player::WriteBack::Written)
            state.SkipWithError("write-back failed");
}

void AwkFilter(benchmark::State& state) {
    const std::string file = (gDrive / "home" / "big.plt").string();
    for (auto _ : state) {
        const double seconds = bench::runTool({"awk",
                                               "length($0) >= 10 && substr($0, 1, 9) != \"lastsong=\" "
                                               "{ n = split($0, p, \"\\\\\"); print \" \" NR \"   \" p[n] }",
                                               file});
        if (seconds < 0) state.SkipWithError("awk did not run");
        state.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    gDrive = fs::temp_directory_path() / "player_playlist_bench";
    fs::remove_all(gDrive);
    fs::create_directories(gDrive / "home");
    setenv("TORVANE_DRIVE_C", gDrive.c_str(), 1);
    {
        std::ofstream out(gDrive / "home" / "big.plt", std::ios::binary);
        for (int i = 0; i < kSongs; ++i) out << "C:\\Music\\Some folder\\Song number " << i << ".mp3\r\n";
        out << "lastsong=5000\r\n";
    }
    std::ofstream(gDrive / "home" / "media.ini", std::ios::binary) << "Radio/file player/notes =1\r\n";
    media::testing::FakeMedia fake;
    if (!sys::ChDrive("C:") || !sys::ChDir("C:\\home")) return 1;
    player::setCommandLine("");
    (void)player::playerWindow.get();
    benchmark::RegisterBenchmark("OpenFromPlaylistBox/10000", OpenFromPlaylistBox)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WriteBack/10000", WriteBack)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AwkFilter/10000", AwkFilter)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    bench::runBenchmarks(argc, argv);
    fs::remove_all(gDrive);
    return 0;
}
