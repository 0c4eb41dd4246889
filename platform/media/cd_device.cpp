/*
 * Finds an audio disc or a cue sheet, opens it through libcdio and hands it to openSoundDevice as
 * one continuous stream of samples. The tracks' sector counts, gathered once at opening, give the
 * stream its length and its end. Reading turns a frame position into a sector and an offset within
 * it, and that position is the only state that moves during playback. Failing to find or open a
 * disc, or to get its tracks, is answered with NoMedia.
 */
#include "platform/media/cd_device.h"
#include "platform/media/sound_device.h"
#include "platform/media/wave_source.h"
#include "platform/system/drives.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <fstream>
#include <numeric>
#include <sstream>
#include <vector>

namespace media {
namespace {

constexpr int kSectorsPerSecond = 75;
constexpr int kSectorBytes = 2352; // 588 stereo 16-bit samples at 44.1 kHz

// Rounds down, so 1 sector is 13 ms. Three one-sector tracks sum to 39 ms when converted singly,
// but to 40 when added as sectors first, as lengthMs does.
std::int64_t sectorsToMs(std::int64_t sectors) { return sectors * 1000 / kSectorsPerSecond; }

// The device mounted at a folder, from the mounts table.
std::string deviceMountedAt(const std::string& folder) {
    std::ifstream mounts("/proc/self/mounts");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device, at;
        if (fields >> device >> at && at == folder) return device;
    }
    return {};
}

// Where the disc is read from: the setting, the first optical drive, or the system's default.
std::string discSource() {
    // A variable that is set but empty counts as not set.
    if (const char* named = std::getenv("TORVANE_CDAUDIO"); named && *named) return named;
    for (const sys::Drive& d : sys::drives()) {
        if (d.type != sys::DriveType::CdRom) continue;
        // A root under /dev/ is the device itself; any other is a mount folder whose device has to
        // be looked up.
        if (d.hostRoot.rfind("/dev/", 0) == 0) return d.hostRoot;
        if (std::string device = deviceMountedAt(d.hostRoot); !device.empty()) return device;
    }
    char* fallback = cdio_get_default_device(nullptr);
    // Copied before the library's string is freed; null becomes an empty source, which
    // openCdDevice answers with NoMedia.
    std::string device = fallback ? fallback : "";
    cdio_free(fallback);
    return device;
}

bool endsWithCue(const std::string& s) {
    // The length test keeps size() - 4 from wrapping round on short names.
    return s.size() > 4 &&
           (s.compare(s.size() - 4, 4, ".cue") == 0 || s.compare(s.size() - 4, 4, ".CUE") == 0);
}

// The disc's sound, sector by sector, as the output takes it.
class DiscSource : public SampleSource {
public:
    // Owning the handle here closes the disc on openCdDevice's early returns too.
    ~DiscSource() override {
        if (cdio) cdio_destroy(cdio);
    }
    int rate() const override { return 44100; }
    int channels() const override { return 2; }
    std::int64_t lengthMs() const override {
        return sectorsToMs(std::accumulate(trackSectors.begin(), trackSectors.end(), std::int64_t{0}));
    }
    std::vector<std::int64_t> trackLengthsMs() const override {
        std::vector<std::int64_t> tracks;
        for (std::int64_t sectors : trackSectors) tracks.push_back(sectorsToMs(sectors));
        return tracks;
    }
    bool seek(std::int64_t ms) override {
        // Not checked against the end: from a position past it, read finds a negative count left
        // and returns 0.
        at_ = std::int64_t(ms) * 44100 / 1000;
        return true;
    }
    std::int64_t read(float* into, std::int64_t frames) override {
        constexpr std::int64_t kSectorFrames = kSectorBytes / 4;
        const std::int64_t total =
            std::accumulate(trackSectors.begin(), trackSectors.end(), std::int64_t{0}) * kSectorFrames;
        frames = std::min(frames, total - at_);
        std::int64_t done = 0;
        // No sector is kept between calls, so one split across two reads is fetched twice.
        std::vector<char> sector(kSectorBytes);
        while (done < frames) {
            // Frame 1000 lies in sector 1 at offset 412 (588 frames a sector), so this pass takes
            // at most 176 frames and the next starts on a sector boundary.
            const std::int64_t index = at_ / kSectorFrames, offset = at_ % kSectorFrames;
            if (cdio_read_audio_sectors(cdio, sector.data(), firstLsn + lsn_t(index), 1) != DRIVER_OP_SUCCESS)
                std::fill(sector.begin(), sector.end(), '\0'); // an unreadable stretch plays as silence
            const std::int64_t take = std::min(kSectorFrames - offset, frames - done);
            // A frame is 4 bytes in the sector but 2 floats in the output, hence the different
            // factors.
            samplesToFloat(sector.data() + offset * 4, std::size_t(take * 2), SampleKind::Signed16,
                           into + done * 2);
            done += take;
            at_ += take;
        }
        return done;
    }

    CdIo_t* cdio = nullptr;
    lsn_t firstLsn = 0;
    std::vector<std::int64_t> trackSectors;

private:
    std::int64_t at_ = 0; // the next frame
};

} // namespace

Answer<std::unique_ptr<Device>> openCdDevice() {
    const std::string source = discSource();
    if (source.empty()) return MciError::NoMedia;
    // The library's own handler ends the process on an error message; ours keeps quiet, and a
    // failure shows as a failed open.
    cdio_log_set_handler([](cdio_log_level_t, const char*) {});
    auto disc = std::make_unique<DiscSource>();
    disc->cdio =
        endsWithCue(source) ? cdio_open_cue(source.c_str()) : cdio_open(source.c_str(), DRIVER_DEVICE);
    if (!disc->cdio) return MciError::NoMedia;
    const track_t first = cdio_get_first_track_num(disc->cdio);
    const track_t count = cdio_get_num_tracks(disc->cdio);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) return MciError::NoMedia;
    disc->firstLsn = cdio_get_track_lsn(disc->cdio, first);
    // Track numbers need not start at 1, so the bound is counted from the first. The order
    // matters: read runs straight on from firstLsn through the sum of these counts.
    for (track_t t = first; t < first + count; ++t)
        disc->trackSectors.push_back(cdio_get_track_sec_count(disc->cdio, t));
    return openSoundDevice(std::move(disc), nullptr);
}

} // namespace media
