/*
 * Updates the strip on every step but forces a repaint only when one is due.
 */
#include "decoder/launcher/swit_extraction_progress.h"

#include "decoder/launcher/swit.h"

namespace decoder {

void SwitExtractionProgress::step(std::uint64_t done, std::uint64_t total) {
    w_.Picture5.Visible(true);
    w_.Picture6.Left(progressLeft(w_.Picture5.Width(), done, total));
    w_.Label13.Caption(progressText(done, total));
    const auto now = std::chrono::steady_clock::now();
    // The first step finds lastRepaint_ empty and repaints; a step 5 ms later returns here.
    if (done < total && lastRepaint_ && now - *lastRepaint_ < kRepaintEvery) return;
    lastRepaint_ = now;
    w_.Label13.Refresh();
    w_.Picture5.Refresh();
}

} // namespace decoder
