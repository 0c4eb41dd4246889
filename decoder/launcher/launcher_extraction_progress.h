#pragma once
// An extraction's progress on the launcher's strip: the cover `Picture6` moves across
// `Picture5` as the bytes are written, `Label13` shows the percentage and the Cancel button
// beside it stops the extraction between entries. Repaints and the user's clicks are let through
// at most at the display's rate; meanwhile the launcher's options and menus are held off.
#include "decoder/archives/extraction.h"

#include <chrono>
#include <optional>

namespace decoder {

class LauncherWindow;

class LauncherExtractionProgress : public ExtractionProgress {
public:
    explicit LauncherExtractionProgress(LauncherWindow& window);
    ~LauncherExtractionProgress() override;
    LauncherExtractionProgress(const LauncherExtractionProgress&) = delete;
    LauncherExtractionProgress& operator=(const LauncherExtractionProgress&) = delete;

    void step(std::uint64_t done, std::uint64_t total) override;
    bool cancelRequested() override { return cancelled_; }

private:
    void holdLauncher(bool held);
    static constexpr std::chrono::milliseconds kRepaintEvery{16};
    LauncherWindow& w_;
    bool cancelled_ = false;
    std::optional<std::chrono::steady_clock::time_point> lastRepaint_;
};

} // namespace decoder
