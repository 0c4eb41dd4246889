// One tick of the video window's position poll (length, position and the end test: six command
// strings, the bar and the caption) on a real AVI playing through the media layer, beside
// ffprobe reading the same file's length and frame rate.
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "player/player_window.h"
#include "player/playlist_editor.h"
#include "player/video_window.h"

#include "platform/system/current_dir.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

fs::path gDrive;

// Runs the poll's handler directly on the film main has already opened, so neither the opening nor
// the timer's interval is counted.
void PollTick(benchmark::State& state) {
    player::VideoWindow& v = *player::videoWindow;
    for (auto _ : state) {
        v.timer1_Timer();
        // A curFrame of "-1" is taken as a failed query; without this test a tick that got no
        // position would pass as a fast one.
        if (v.curFrame == "-1") state.SkipWithError("the position query failed");
    }
}

// The time is the one runTool returns for the child process, handed over as manual time; a
// negative value means the run failed.
void FfprobeLengthAndRate(benchmark::State& state) {
    const std::string file = (gDrive / "Films" / "clip.avi").string();
    for (auto _ : state) {
        const double seconds =
            bench::runTool({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                            "stream=duration,r_frame_rate", "-of", "csv=p=0", file});
        if (seconds < 0) state.SkipWithError("ffprobe did not run");
        state.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    gDrive = fs::temp_directory_path() / "player_video_poll_bench";
    // The early returns below skip the removal at the end, so a failed run's folder is cleared
    // here.
    fs::remove_all(gDrive);
    fs::create_directories(gDrive / "Films");
    setenv("TORVANE_DRIVE_C", gDrive.c_str(), 1);
    const std::string avi = (gDrive / "Films" / "clip.avi").string();
    // Two minutes at 25 pictures a second give about 3000 frames, with a tone as the sound track.
    // The clip must exist before the window opens it.
    if (bench::runTool({"ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                        "testsrc=size=640x480:rate=25:duration=120", "-f", "lavfi", "-i", "sine=duration=120",
                        "-c:v", "mpeg4", "-shortest", "-y", avi}) < 0)
        return 1;
    if (!sys::ChDrive("C:") || !sys::ChDir("C:\\Films")) return 1;
    player::setCommandLine("");
    (void)player::playerWindow.get();
    // The window is looked at only once opening has succeeded. An end point of zero or less also
    // stops the bench, as the poll would have no length to work with.
    if (!player::openVideoWindow("C:\\Films\\clip.avi") || player::videoWindow->module1.endPoint <= 0)
        return 1;
    benchmark::RegisterBenchmark("VideoPollTick", PollTick)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FfprobeLengthAndRate", FfprobeLengthAndRate)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    bench::runBenchmarks(argc, argv);
    fs::remove_all(gDrive);
    return 0;
}
