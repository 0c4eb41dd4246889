#pragma once
// What a long picture-book job shows while it runs: the lists window's progress face with its
// two bars (the whole job and the current part), the caption of the snapshot window while
// thumbnails are made, and the job's messages ("Done." only once the job succeeded). The jobs run
// inside one handler and report each step here; the window repaints as it is told.
#include "decoder/books/book_messages.h"

#include <string>

namespace decoder {

// The lists window, whose progress face is one ProgressFace; it comes with the merge page.
class FavouriteListsWindow;

namespace books {

class ProgressFace : public BookMessages {
public:
    // The snapshot window's caption while thumbnails are made ("" when that window closes).
    virtual void caption(const std::string& text) = 0;
    // The progress panel loaded, made visible and shown.
    virtual void showProgress() = 0;
    // The first bar (the whole job) and the second (the current picture), 0 to 1.
    virtual void wholeJob(double fraction) = 0;
    virtual void currentPart(double fraction) = 0;
    // The window unloaded at the end of the job.
    virtual void closeProgress() = 0;
    // message(): notices, refusals, failures and "Done.".
};

} // namespace books
} // namespace decoder
