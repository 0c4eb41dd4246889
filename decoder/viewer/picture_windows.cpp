#include "decoder/viewer/picture_windows.h"

#include "decoder/launcher/program.h"
#include "decoder/viewer/picture_folder_chooser.h"
#include "decoder/viewer/thumbnail_panel.h"

#include "platform/system/current_dir.h"

namespace decoder::viewer {

std::vector<forms::FormInstance<PictureWindow>>& picWindows() {
    static std::vector<forms::FormInstance<PictureWindow>> windows;
    return windows;
}

PictureWindow& openPictureWindow(const PictureToOpen& picture) {
    std::vector<std::int16_t>& flags = program().session.picWindowFree;
    const int k = freeslot(flags);
    auto& windows = picWindows();
    if (windows.size() < flags.size()) windows.resize(flags.size());
    windows[std::size_t(k)] = forms::New<PictureWindow>();
    PictureWindow& w = *windows[std::size_t(k)];
    w.Tag(std::to_string(k));
    w.Label1.Caption(picture.folder);
    w.Form_Activate(); // it became active as it loaded, before it had its label
    const Size display = w.openPicture(picture.path);
    const TwipsPerPixel tpp{forms::Screen::TwipsPerPixelX(), forms::Screen::TwipsPerPixelY()};
    const Size window = windowForDisplay(display, tpp);
    if (!picture.saveAsEnabled) w.f[2].Enabled(false);
    w.Show();
    w.Caption(picture.name);
    // Reading the panel's width brings the panel up when it is not (with no folders of its own).
    const int panelWidth = thumbnailPanel->Width();
    const Placement place = placeNewWindow(picture.opener, window, w.Left(), panelWidth,
                                           {forms::Screen::Width(), forms::Screen::Height()});
    w.Move(place.left, place.top, place.width, place.height);
    w.Form_Resize();
    w.Show(); // the panel's load may have come in front
    w.decodePicture();
    return w;
}

PictureWindow& openChosenPicture(const std::string& name) {
    const std::string folder = sys::CurDir();
    return openPictureWindow({.path = folderPrefix(folder) + name,
                              .name = name,
                              .folder = folder,
                              .saveAsEnabled = true,
                              .opener = Opener::Chooser});
}

} // namespace decoder::viewer
