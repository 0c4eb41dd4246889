// The running program's doors to the book reader.
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program_calls.h"
#include "decoder/reader/book_reader_window.h"

namespace decoder {

namespace {

// Room left around a button whose place on the desktop is reckoned from its window's frame.
constexpr int kButtonMargin = 120;

// What the sizing round's reader should leave uncovered: the whole launcher where there is room
// beside it, else its "Next >", which the user presses once the reader is sized. The launcher's
// frame is taken to be as wide as the reader's.
std::vector<TwipsBox> launcherToKeepClear() {
    if (!launcherWindow.isLoaded() || !launcherWindow->Visible()) return {};
    const LauncherWindow& w = *launcherWindow;
    const TwipsBox launcher{w.Left(), w.Top(), w.Width() + kReaderFrameWidth,
                            w.Height() + kReaderFrameHeight};
    const int clientLeft = w.Left() + kReaderFrameWidth / 2,
              clientTop = w.Top() + kReaderFrameHeight - kReaderFrameWidth / 2;
    const TwipsBox next{clientLeft + w.Picture4.Left() + w.Command1.Left() - kButtonMargin,
                        clientTop + w.Picture4.Top() + w.Command1.Top() - kButtonMargin,
                        w.Command1.Width() + 2 * kButtonMargin, w.Command1.Height() + 2 * kButtonMargin};
    return {launcher, next};
}

} // namespace

BookReader* ProgramCalls::bookReader() { return &*bookReaderWindow; }

void ProgramCalls::sizeBookReader(const std::string& firstPage) {
    bookReaderWindow->sizeFor(firstPage, launcherToKeepClear());
}

} // namespace decoder
