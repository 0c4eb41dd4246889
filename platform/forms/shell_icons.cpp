#include "platform/forms/shell_icons.h"

#include "platform/forms/icon_resources.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/surface.h"
#include "platform/system/ascii_case.h"
#include "platform/system/drives.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

#include <fstream>
#include <sstream>

namespace forms {

namespace {

// Programs and icon files larger than this are not searched for icons.
constexpr std::streamsize kMaxIconSource = 64 * 1024 * 1024;

// The icon folders of the freedesktop data directories, which Qt leaves out where the
// window system does not name them (as on the offscreen platform).
void addDataDirIcons() {
    QStringList paths = QIcon::themeSearchPaths();
    const QString home = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
    const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    for (const QString& dir : QStringList{home} + dirs.split(':', Qt::SkipEmptyParts)) {
        const QString icons = dir + "/icons";
        if (!paths.contains(icons) && QFileInfo(icons).isDir()) paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
}

// Uses the desktop's icon theme; where none is set (as without a desktop session), the first
// full theme installed.
void chooseTheme() {
    static bool done = false;
    if (done) return;
    done = true;
    detail::ensureApplication();
    addDataDirIcons();
    if (!QIcon::themeName().isEmpty() && QIcon::themeName() != "hicolor") return;
    for (const QString& dir : QIcon::themeSearchPaths())
        for (const char* theme : {"Adwaita", "breeze", "oxygen", "gnome", "Tango"})
            if (QFileInfo::exists(dir + "/" + theme + "/index.theme")) {
                QIcon::setThemeName(theme);
                return;
            }
}

std::string lowerExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return sys::lowerAscii(path.substr(dot + 1));
}

std::string readSmallFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return {};
    std::ostringstream out;
    char buf[65536];
    std::streamsize total = 0;
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        total += in.gcount();
        if (total > kMaxIconSource) return {};
        out.write(buf, in.gcount());
    }
    return out.str();
}

Picture sized(const QImage& image, int sizePx) {
    QImage img = image.size() == QSize(sizePx, sizePx)
                     ? image
                     : image.scaled(sizePx, sizePx, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return detail::makePicture(img.convertToFormat(QImage::Format_ARGB32), PictureType::Icon);
}

} // namespace

Picture ExtractIcon(const std::string& windowsPath, int index) {
    const std::string ext = lowerExtension(windowsPath);
    if (ext != "ico" && ext != "exe" && ext != "dll") return {};
    const std::string host = sys::toHostPath(windowsPath);
    if (host.empty()) return {};
    std::string bytes = readSmallFile(host);
    if (ext != "ico")
        bytes = iconFileFromProgram(bytes, index);
    else if (index != 0)
        return {};
    if (bytes.empty()) return {};
    Picture pic = LoadPictureFromBytes(bytes);
    return pic.Type() == PictureType::Icon ? pic : Picture();
}

Picture shellIcon(const std::string& windowsPath, int sizePx) {
    chooseTheme();
    sizePx = sizePx > kSmallIconSize ? kLargeIconSize : kSmallIconSize;
    const std::string host = sys::toHostPath(windowsPath);
    const QFileInfo info(detail::qstr(host));
    const bool folder = !host.empty() && info.isDir();
    if (!folder) {
        if (Picture own = ExtractIcon(windowsPath); !own.empty())
            if (const QImage* img = detail::imageOf(own)) return sized(*img, sizePx);
    }
    QIcon icon;
    if (folder) {
        icon = QIcon::fromTheme("folder");
    } else {
        static const QMimeDatabase mimes;
        const QMimeType type = info.exists()
                                   ? mimes.mimeTypeForFile(info)
                                   : mimes.mimeTypeForFile(detail::qstr(host.empty() ? windowsPath : host),
                                                           QMimeDatabase::MatchExtension);
        // The type's own icon, its family's, then the theme's plain file.
        for (const QString& name :
             {type.iconName(), type.genericIconName(), QString("application-x-generic")})
            if (icon.isNull() && !name.isEmpty() && QIcon::hasThemeIcon(name)) icon = QIcon::fromTheme(name);
    }
    if (!icon.isNull()) {
        const QImage img = icon.pixmap(sizePx, sizePx).toImage();
        if (!img.isNull()) return sized(img, sizePx);
    }
    const Picture stock = stockPicture(folder ? StockPicture::Folder : StockPicture::File);
    const QImage* img = detail::imageOf(stock);
    return img ? sized(*img, sizePx) : stock;
}

void DrawIcon(DrawingSurface& target, const Picture& icon, double x, double y) {
    if (icon.empty()) return;
    target.PaintPicture(icon, x, y, target.ScaleX(icon.widthPixels(), vbPixels, target.ScaleMode()),
                        target.ScaleY(icon.heightPixels(), vbPixels, target.ScaleMode()));
}

} // namespace forms
