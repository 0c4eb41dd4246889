// The playlist editor listing a folder of 10,000 lower-case song names, by name and by sizes
// (each a whole rebuild: the folder read, every file's date and size, the fixed-width lines),
// beside `ls -l` listing the same folder.
#include "bench/support/ls_long.h"
#include "bench/support/run_benchmarks.h"
#include "player/menu_holder.h"
#include "player/player_window.h"
#include "player/playlist_editor.h"

#include "platform/media/testing/fake_media.h"
#include "platform/system/current_dir.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Set in main before the benchmarks run: LsLong builds its host path from it, while the editor
// reaches the same folder as C:\songs.
fs::path gDrive;
constexpr int kSongs = 10000;

// Each iteration clicks one button of the Command3 array and checks the lists it leaves behind;
// `button` is the index, 0 for names and 3 for sizes.
void listBy(benchmark::State& state, int button) {
    player::PlaylistEditor& editor = *player::playlistEditor;
    for (auto _ : state) {
        editor.Command3[button].Click();
        // The count is tested first, so List(0) is read only when there are rows. Every file is
        // called "song number ...", so a first row in List4 not starting with a lower-case 's'
        // means the names were changed or something else was listed.
        if (editor.List1.ListCount() != kSongs || editor.List4.List(0).front() != 's')
            state.SkipWithError("the folder was not listed as it is");
    }
}

void ListByName(benchmark::State& state) { listBy(state, 0); }
void ListBySizes(benchmark::State& state) { listBy(state, 3); }
void LsLong(benchmark::State& state) { bench::lsLong(state, (gDrive / "songs").string(), kSongs); }

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    gDrive = fs::temp_directory_path() / "player_editor_listing_bench";
    // Leftovers of an interrupted run would break the exact count that listBy tests.
    fs::remove_all(gDrive);
    fs::create_directories(gDrive / "home");
    fs::create_directories(gDrive / "songs");
    setenv("TORVANE_DRIVE_C", gDrive.c_str(), 1);
    // Sizes run from 0 to 96 bytes and then repeat: song 96 has 96 bytes, song 97 is empty and
    // song 100 has 3. The sort by sizes therefore meets many equal keys.
    for (int i = 0; i < kSongs; ++i)
        std::ofstream(gDrive / "songs" / ("song number " + std::to_string(i) + ".mp3"), std::ios::binary)
            << std::string(static_cast<std::size_t>(i % 97), 'x');
    std::ofstream(gDrive / "home" / "media.ini", std::ios::binary) << "Radio/file player/notes =1\r\n";
    std::ofstream(gDrive / "home" / "big.plt", std::ios::binary) << "lastsong=0\r\n";
    media::testing::FakeMedia fake;
    if (!sys::ChDrive("C:") || !sys::ChDir("C:\\home")) return 1;
    player::setCommandLine("");
    (void)player::playerWindow.get();
    player::menuHolder->cnadd_Click();
    if (!player::playlistEditor->Dir1.Path("C:\\songs")) return 1;
    benchmark::RegisterBenchmark("EditorListByName/10000", ListByName)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EditorListBySizes/10000", ListBySizes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LsLong/10000", LsLong)->Unit(benchmark::kMillisecond);
    bench::runBenchmarks(argc, argv);
    fs::remove_all(gDrive);
    return 0;
}
