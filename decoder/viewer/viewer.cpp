#include "decoder/viewer/viewer.h"

#include "decoder/books/favourite_lists_window.h"
#include "decoder/books/pics_reader.h"
#include "decoder/launcher/program.h"
#include "decoder/viewer/picture_folder_chooser.h"
#include "decoder/viewer/temp_files.h"
#include "decoder/viewer/thumbnail_panel.h"
#include "decoder/viewer/viewer_frame.h"

#include "platform/forms/dialogs.h"
#include "platform/system/current_dir.h"

#include <utility>
#include <vector>

namespace decoder::viewer {

namespace {

ViewerCalls* g_calls = nullptr;

// The reader's messages, held until the panel is up.
class HeldMessages : public books::BookMessages {
public:
    void message(const std::string& text) override { held_.push_back(text); }
    void show() {
        for (const std::string& text : std::exchange(held_, {})) forms::MsgBox(text, forms::vbOKOnly);
    }

private:
    std::vector<std::string> held_;
};

} // namespace

void ViewerCalls::favouriteListsFace() { openFavouriteListsFace(); }

ViewerCalls& viewerCalls() {
    static ViewerCalls none;
    return g_calls ? *g_calls : none;
}

void useViewerCalls(ViewerCalls* calls) { g_calls = calls; }

std::string tempFolder() { return program().session.programDir + "\\temp"; }

void attachFrame() {
    forms::setMDIFrame([]() -> forms::MDIForm& { return *viewerFrame; });
}

void openDirectoryChooser() {
    attachFrame();
    pictureFolderChooser->Show();
}

void showFavouritesInPanel() {
    attachFrame();
    thumbnailPanel->Label1_Click(1);
    thumbnailPanel->Show();
}

void cleartempfiles() {
    Session& s = program().session;
    if (!viewerFrame.isLoaded()) {
        s.thumbMode = 0;
        return;
    }
    std::vector<std::string> names = viewerFrame->tempNames();
    clearTempFiles(tempFolder(), names, s.thumbMode);
    viewerFrame->List1.Clear();
}

// The reader's core writes the files and tells a file that is no PICS file or whose records
// cannot be read; here the names go to the frame, the temporary folder becomes current and the
// panel shows them. Damage is told once the panel is up.
void readpics(const std::string& path) {
    attachFrame();
    Session& s = program().session;
    HeldMessages messages;
    const books::PicsReadOutcome outcome = books::readPicsFile(path, tempFolder(), messages);
    if (outcome.thumbMode != 0) s.thumbMode = outcome.thumbMode;
    if (outcome.result == books::PicsReadResult::Read) {
        for (const std::string& name : outcome.names) viewerFrame->List1.AddItem(name);
        if (sys::ChDrive(s.programDir.substr(0, 2))) (void)sys::ChDir(tempFolder());
        thumbnailPanel->Show();
    }
    messages.show();
}

} // namespace decoder::viewer
