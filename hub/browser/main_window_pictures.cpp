// The picture grid: fifteen slots of thumbnail, caption and size-and-date text. Pictures show
// the bitmaps of the thumbnail cache; everything else its shell icon or a stock picture.
#include "hub/browser/draw_views.h"
#include "hub/browser/name_text.h"
#include "hub/browser/picture_slot_text.h"
#include "hub/browser/thumbnail_cache.h"
#include "hub/browser/view_layout.h"
#include "hub/shell/design_props.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/toolbars/toolbar_item_file.h"

#include "common/hyperlink.h"
#include "platform/forms/picture_thumbnail.h"
#include "platform/forms/units.h"
#include "platform/runtime/files.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/current_dir.h"
#include "platform/system/path_join.h"

namespace hub {

namespace {

// `length` bytes of a file from `offset` (counted from 0) on; fewer at its end.
std::string readBytes(const std::string& path, std::int64_t offset, std::size_t length) {
    // Opening for bytes creates a missing file: a file gone since the listing is left alone.
    if (!rt::getAttr(path)) return {};
    const int fileNumber = rt::freeFile();
    if (!rt::openFile(path, rt::OpenMode::Binary, fileNumber)) return {};
    std::string bytes(length, '\0');
    rt::getBytes(fileNumber, offset + 1, bytes);
    rt::closeFile(fileNumber);
    return bytes;
}

std::string toolbarCaption(const std::string& path, const std::string& name) {
    const std::string first = readBytes(path, 0, 1);
    if (first == "B") return toolbarItemCaption(name, first, {});
    return toolbarItemCaption(name, first, readBytes(path, kIconRecordOffset, kIconRecordLength));
}

forms::Picture largeShellIcon(MainWindow& f, const std::string& item, int mode) {
    std::string tri = item;
    f.getticon(tri, mode);
    return f.Picture9.Image();
}

// The thumbnail of a picture file: a cache bitmap, a stock picture or nothing.
forms::Picture pictureThumbnail(MainWindow& f, const std::string& name, const std::string& extension) {
    static_cast<void>(rt::mkDir(thumbnailCacheDir(state().homeDir))); // usually there already
    if (extension == "bmx" || (extension != "bmp" && state().settings.previewPics == 0))
        return forms::stockPicture(forms::StockPicture::File);
    if (state().settings.thumbCache == 1) {
        const std::string cacheFile = thumbnailCacheFile(state().homeDir, name);
        if (rt::fileLen(cacheFile) != 0) {
            // A cache bitmap larger than its slot is shrunk to fit rather than spilling over
            // the neighbouring slots.
            const forms::Image& slot = f.Image7[1];
            return forms::LoadPictureThumbnail(cacheFile, forms::twipsToPixels(slot.Width()),
                                               forms::twipsToPixels(slot.Height()));
        }
    }
    return f.Picbuf1.Picture();
}

void drawPictureEntry(MainWindow& f, int slot, const std::string& name) {
    if (name.empty()) return;
    const bool folder = name[0] == '\\';
    const std::string path = sys::joinPath(sys::CurDir(), name);
    const std::string kind = lowerAscii(lastChars(name, 4));
    forms::Label& caption = f.Lab[slot - 1];
    forms::Label& text = f.Label18[slot - 1];

    common::Hyperlink link;
    if (kind == ".hyp") {
        link = common::readHyperlinkFile(path);
        caption.Caption(link.caption);
        text.Caption(kLinkText);
    } else if (kind == ".hpp") {
        caption.Caption(toolbarCaption(path, name));
        text.Caption(kLinkText);
    } else {
        caption.Caption(shownName(name, state().settings.showExtensions != 0));
        if (!folder) text.Caption(sizeAndDateText(rt::fileLen(path), rt::fileDateTime(path)));
    }

    forms::Image& image = f.Image7[slot];
    image.Visible(true);
    if (folder) {
        image.Picture(largeShellIcon(f, state().homeDir, 2));
        text.Caption("");
        return;
    }
    const std::string extension = lowerAscii(lastChars(name, 3));
    if (isPictureExtension(extension))
        image.Picture(pictureThumbnail(f, name, extension));
    else if (extension == "ics")
        image.Picture(lowerAscii(lastChars(name, 5)) == ".pics" ? artPicture("multipicture")
                                                                : largeShellIcon(f, name, 0));
    else if (extension == "hpp")
        image.Picture(forms::LoadPicture(path));
    else if (extension == "lnk")
        image.Picture(largeShellIcon(f, name, 2));
    else if (extension == "hyp")
        image.Picture(!link.target.empty() && link.target.back() == '\\'
                          ? largeShellIcon(f, state().homeDir, 2)
                          : f.Image2.Picture());
    else
        image.Picture(largeShellIcon(f, name, 0));
}

} // namespace

void drawPictureGrid(MainWindow& f, int n) {
    f.Picture2.Visible(true);
    f.Picture2.Refresh();
    for (int k = 1; k <= kPictureSlots; ++k) {
        f.Image7[k].Visible(false);
        f.Lab[k - 1].Caption("");
        f.Lab[k - 1].BackStyle(forms::vbTransparent); // the selection goes with the entries drawn
        f.Label18[k - 1].Caption("");
    }
    if (picturesPaged(n)) {
        f.Picture12.Visible(true);
        f.HScroll1.Max(static_cast<int>(pictureScrollMax(n)));
    }
    const EntryWindow window = pictureWindow(n, f.browser.place().firstShown);
    for (std::int64_t i = window.first; i < window.end; ++i)
        drawPictureEntry(f, static_cast<int>(i - window.first) + 1, f.listingName(static_cast<int>(i) + 1));
}

} // namespace hub
