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

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {

namespace {

// Icon files larger than this are not read; programs are read only where their headers point.
constexpr std::uint64_t kMaxIconFile = 4u << 20;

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

// A file opened for the icon search's reads, a page at a time: the few places a program's
// headers point to are read, however large the program.
class PagedFile {
public:
    explicit PagedFile(const std::string& hostPath)
        : fd_(::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = std::uint64_t(st.st_size);
    }
    ~PagedFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    PagedFile(const PagedFile&) = delete;
    PagedFile& operator=(const PagedFile&) = delete;

    std::uint64_t size() const { return size_; }

    std::string read(std::uint64_t at, std::size_t n) {
        std::string out;
        if (at >= size_ || n > budget_) return out;
        n = std::size_t(std::min<std::uint64_t>(n, size_ - at));
        budget_ -= n;
        if (n > 4 * kPage) { // an icon image: read as it stands, not kept
            out.resize(n);
            std::size_t got = 0;
            while (got < n) {
                const ssize_t r = ::pread(fd_, out.data() + got, n - got, off_t(at + got));
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) break;
                got += std::size_t(r);
            }
            out.resize(got);
            return out;
        }
        while (out.size() < n) {
            const std::string& page = pageAt(at / kPage);
            const std::size_t from = std::size_t(at % kPage);
            if (from >= page.size()) break;
            const std::size_t take = std::min(n - out.size(), page.size() - from);
            out.append(page, from, take);
            at += take;
        }
        return out;
    }

    // The whole file when it is no larger than `limit`; "" otherwise.
    std::string whole(std::uint64_t limit) {
        return size_ <= limit ? read(0, std::size_t(size_)) : std::string();
    }

private:
    static constexpr std::uint64_t kPage = 4096;

    const std::string& pageAt(std::uint64_t index) {
        auto [at, added] = pages_.try_emplace(index);
        if (added) {
            at->second.resize(kPage);
            ssize_t n;
            do n = ::pread(fd_, at->second.data(), kPage, off_t(index * kPage));
            while (n < 0 && errno == EINTR);
            at->second.resize(n > 0 ? std::size_t(n) : 0);
        }
        return at->second;
    }

    int fd_;
    std::uint64_t size_ = 0;
    std::map<std::uint64_t, std::string> pages_;
    // What one search may read at most, however its headers point: a damaged or hostile program
    // costs no more than a few icons.
    std::uint64_t budget_ = 32u << 20;
};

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
    PagedFile file(host);
    std::string bytes;
    if (ext != "ico")
        bytes = iconFileFromProgram(
            ProgramReader{file.size(), [&file](std::uint64_t at, std::size_t n) { return file.read(at, n); }},
            index);
    else if (index == 0)
        bytes = file.whole(kMaxIconFile);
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
