#include "platform/forms/webbrowser.h"

#include "platform/forms/internal/qt.h"
#include "platform/forms/web_page_rules.h"
#include "platform/system/drives.h"

#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>

#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace forms {

namespace {

// A page larger than this is not shown: the books' pages are a few kilobytes.
constexpr qint64 kMaxPageBytes = 32 * 1024 * 1024;

// A picture decoded within the toolkit's limit; a null image when it is damaged or too large.
QImage decodePicture(const QString& path) {
    QImageReader reader(path);
    detail::limitAllocation(reader);
    if (detail::pastPixelLimit(reader.size())) return {};
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

QByteArray readPage(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxPageBytes) return {};
    return f.readAll();
}

} // namespace

// Pictures decoded ahead, shared with the threads that decode them.
struct PictureStore {
    std::mutex lock;
    std::map<std::string, std::shared_future<QImage>> byPath;
    std::vector<std::shared_future<QImage>> letGo; // decodes no page wants any more, maybe still running

    std::optional<std::shared_future<QImage>> find(const std::string& path) {
        std::lock_guard<std::mutex> hold(lock);
        auto it = byPath.find(path);
        if (it == byPath.end()) return std::nullopt;
        return it->second;
    }
};

class PageView : public QTextBrowser {
public:
    PageView(WebBrowser& owner, WebBrowser::Impl& impl) : owner_(owner), impl_(impl) {}
    QVariant loadResource(int type, const QUrl& name) override;

private:
    WebBrowser& owner_;
    WebBrowser::Impl& impl_;
};

struct WebBrowser::Impl {
    PageView* view = nullptr;
    std::string rootReal; // the folder pages and pictures may come from
    QUrl loading;         // the page being read, for addresses relative to it
    PictureStore pictures;
    QPointer<QDialog> findBox;

    // The real path of an address inside the folder, logging the request either way.
    std::optional<std::string> allowed(WebBrowser& owner, const QUrl& address) {
        WebBrowser::Request r{detail::str(address.toString()), {}, false};
        std::optional<std::string> real;
        if (address.isLocalFile()) real = web::insideFolder(detail::str(address.toLocalFile()), rootReal);
        if (real) {
            r.hostPath = *real;
            r.loaded = true;
        }
        owner.log_.push_back(std::move(r));
        return real;
    }

    QUrl resolved(const QUrl& address) const {
        if (!address.isRelative()) return address;
        const QUrl base = loading.isValid() ? loading : view->source();
        return base.resolved(address);
    }
};

QVariant PageView::loadResource(int type, const QUrl& name) {
    const QUrl address = impl_.resolved(name);
    const std::optional<std::string> real = impl_.allowed(owner_, address);
    if (!real) return {};
    const QString path = detail::qstr(*real);
    if (type == QTextDocument::ImageResource) {
        if (auto ahead = impl_.pictures.find(*real)) {
            const QImage image = ahead->get();
            return image.isNull() ? QVariant() : QVariant(image);
        }
        const QImage image = decodePicture(path);
        return image.isNull() ? QVariant() : QVariant(image);
    }
    const QByteArray bytes = readPage(path);
    if (type == QTextDocument::HtmlResource) {
        // Qt's rich text leaves the body's letter colour out; give it as the page's default.
        const auto colour = web::bodyTextColour(bytes.toStdString());
        document()->setDefaultStyleSheet(colour ? detail::qstr("body { color: " + *colour + "; }")
                                                : QString());
    }
    return bytes;
}

WebBrowser::WebBrowser(Container* parent, Rect at, const Props& props)
    : Control(parent, at, commonOf(props)), impl_(std::make_unique<Impl>()) {
    auto* view = new PageView(*this, *impl_);
    impl_->view = view;
    view->setOpenLinks(false);
    view->setOpenExternalLinks(false);
    QPalette pal = view->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    view->setPalette(pal);
    QObject::connect(view, &QTextBrowser::sourceChanged, [this](const QUrl& url) {
        location_ = sys::toWindowsPath(detail::str(url.toLocalFile()));
        NavigateComplete2(location_);
        TitleChange(LocationName());
    });
    QObject::connect(view, &QTextBrowser::anchorClicked,
                     [this](const QUrl& link) { FollowLink(detail::str(link.toString())); });
    detail::attachWidget(*this, view);
    detail::installBridge(*this, view, false);
    detail::installBridge(*this, view->viewport(), true);
}

WebBrowser::~WebBrowser() { WaitForPictures(); }

void WebBrowser::RootFolder(const std::string& windowsFolder) {
    root_ = windowsFolder;
    impl_->rootReal = windowsFolder.empty() ? std::string() : web::realFolder(sys::toHostPath(windowsFolder));
    // An empty real folder with a folder given lets nothing through.
    if (!windowsFolder.empty() && impl_->rootReal.empty()) impl_->rootReal = "/nonexistent-folder/";
}

bool WebBrowser::Navigate(const std::string& windowsPath) {
    const std::string host = sys::toHostPath(windowsPath);
    if (host.empty()) return false;
    if (root_.empty()) {
        const auto slash = host.rfind('/');
        impl_->rootReal = web::realFolder(slash == 0 ? "/" : host.substr(0, slash));
    }
    const QUrl address = QUrl::fromLocalFile(detail::qstr(host));
    const auto real = web::insideFolder(host, impl_->rootReal);
    if (!real) {
        log_.push_back({detail::str(address.toString()), {}, false});
        return false;
    }
    const QUrl page = QUrl::fromLocalFile(detail::qstr(*real));
    impl_->loading = page;
    if (page == impl_->view->source()) {
        // The page shown again: read anew, and it still counts as a navigation.
        impl_->view->reload();
        impl_->loading = QUrl();
        NavigateComplete2(location_);
        TitleChange(LocationName());
        return true;
    }
    impl_->view->setSource(page, QTextDocument::HtmlResource);
    impl_->loading = QUrl();
    return true;
}

void WebBrowser::FollowLink(const std::string& href) {
    const QUrl address = impl_->view->source().resolved(QUrl(detail::qstr(href)));
    const QString scheme = address.scheme().toLower();
    if (scheme == "http" || scheme == "https") {
        WebAddressClick(detail::str(address.toString()));
        return;
    }
    if (!address.isLocalFile()) return;
    if (address.adjusted(QUrl::RemoveFragment) == impl_->view->source().adjusted(QUrl::RemoveFragment)) {
        if (address.hasFragment()) impl_->view->scrollToAnchor(address.fragment());
        return;
    }
    if (Navigate(sys::toWindowsPath(detail::str(address.toLocalFile()))) && address.hasFragment())
        impl_->view->scrollToAnchor(address.fragment());
}

bool WebBrowser::GoBack() {
    if (!impl_->view->isBackwardAvailable()) return false;
    impl_->view->backward();
    return true;
}

bool WebBrowser::ExecWB(int command, int) {
    switch (command) {
    case OLECMDID_COPY: impl_->view->copy(); return true;
    case OLECMDID_SELECTALL: impl_->view->selectAll(); return true;
    case OLECMDID_PRINT: PrintPage(); return true;
    default: return false;
    }
}

std::string WebBrowser::LocationName() const {
    const std::string title = web::collapseBlanks(detail::str(impl_->view->documentTitle()));
    return title.empty() ? location_ : title;
}

std::string WebBrowser::SelectedText() const {
    // Qt marks paragraph ends in a selection with U+2029; give them as line ends.
    QString text = impl_->view->textCursor().selectedText();
    text.replace(QChar(0x2029), "\r\n");
    return detail::str(text);
}

std::string WebBrowser::PlainText() const { return detail::str(impl_->view->toPlainText()); }

void WebBrowser::PrintPage() {
    QPrinter printer(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QString name = impl_->view->documentTitle().simplified();
        name.replace('/', '_');
        printer.setOutputFileName(folder + "/" + (name.isEmpty() ? QString("page") : name) + ".pdf");
    }
    QPrintDialog dialog(&printer, impl_->view->window());
    if (dialog.exec() == QDialog::Accepted) impl_->view->document()->print(&printer);
}

bool WebBrowser::PrintToPdf(const std::string& hostPath) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(detail::qstr(hostPath));
    impl_->view->document()->print(&printer);
    QFile f(detail::qstr(hostPath));
    return f.exists() && f.size() > 0;
}

void WebBrowser::ShowFindBox() {
    if (!impl_->findBox) {
        auto* box = new QDialog(impl_->view->window());
        box->setWindowTitle("Find");
        auto* text = new QLineEdit(box);
        auto* next = new QPushButton("Find next", box);
        next->setDefault(true);
        auto* row = new QHBoxLayout(box);
        row->addWidget(text);
        row->addWidget(next);
        QObject::connect(next, &QPushButton::clicked, [this, text] { FindNext(detail::str(text->text())); });
        impl_->findBox = box;
    }
    impl_->findBox->show();
    impl_->findBox->raise();
    impl_->findBox->activateWindow();
}

bool WebBrowser::FindNext(const std::string& text) {
    if (text.empty()) return false;
    const QString wanted = detail::qstr(text);
    if (impl_->view->find(wanted)) return true;
    const QTextCursor before = impl_->view->textCursor();
    QTextCursor top = before;
    top.movePosition(QTextCursor::Start);
    impl_->view->setTextCursor(top);
    if (impl_->view->find(wanted)) return true;
    impl_->view->setTextCursor(before); // nothing found: the selection stays
    return false;
}

void WebBrowser::PreparePictures(const std::vector<std::string>& pageWindowsPaths) {
    std::set<std::string> wanted;
    for (const std::string& page : pageWindowsPaths) {
        const auto real = web::insideFolder(sys::toHostPath(page), impl_->rootReal);
        if (!real) continue;
        const QUrl base = QUrl::fromLocalFile(detail::qstr(*real));
        for (const std::string& src : web::pictureSources(readPage(detail::qstr(*real)).toStdString())) {
            const QUrl address = base.resolved(QUrl(detail::qstr(src)));
            if (!address.isLocalFile()) continue;
            if (auto picture = web::insideFolder(detail::str(address.toLocalFile()), impl_->rootReal))
                wanted.insert(*picture);
        }
    }
    std::lock_guard<std::mutex> hold(impl_->pictures.lock);
    auto& byPath = impl_->pictures.byPath;
    auto& letGo = impl_->pictures.letGo;
    std::erase_if(letGo, [](const std::shared_future<QImage>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    for (auto it = byPath.begin(); it != byPath.end();) {
        if (wanted.count(it->first)) {
            ++it;
        } else {
            letGo.push_back(it->second); // a decode still running finishes in its own thread
            it = byPath.erase(it);
        }
    }
    for (const std::string& path : wanted)
        if (!byPath.count(path)) {
            // A task of its own thread, so a picture let go never makes the view wait for it.
            std::packaged_task<QImage()> decode([p = detail::qstr(path)] { return decodePicture(p); });
            byPath[path] = decode.get_future().share();
            std::thread(std::move(decode)).detach();
        }
}

void WebBrowser::WaitForPictures() {
    std::vector<std::shared_future<QImage>> running;
    {
        std::lock_guard<std::mutex> hold(impl_->pictures.lock);
        for (auto& [path, image] : impl_->pictures.byPath) running.push_back(image);
        running.insert(running.end(), impl_->pictures.letGo.begin(), impl_->pictures.letGo.end());
    }
    for (auto& image : running) image.wait();
}

} // namespace forms
