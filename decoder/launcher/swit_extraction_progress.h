#pragma once
// An extraction's progress on the launcher's strip: the cover `Picture6` moves across
// `Picture5` and `Label13` shows the percentage. Repaints come at most at the display's rate,
// and always for the last row.
#include "decoder/archives/extraction.h"

#include <chrono>
#include <optional>

namespace decoder {

class Swit;

class SwitExtractionProgress : public ExtractionProgress {
public:
    explicit SwitExtractionProgress(Swit& window) : w_(window) {}
    void step(std::uint64_t done, std::uint64_t total) override;

private:
    static constexpr std::chrono::milliseconds kRepaintEvery{16};
    Swit& w_;
    std::optional<std::chrono::steady_clock::time_point> lastRepaint_;
};

} // namespace decoder
