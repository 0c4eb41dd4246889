#include "platform/forms/webbrowser.h"

#include "platform/forms/internal/qt.h"
#include "platform/forms/internal/svg_pictures.h"
#include "platform/forms/web_book_files.h"
#include "platform/forms/web_page_rules.h"
#include "platform/system/drives.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>

#include <condition_variable>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace forms {

namespace {

// A page larger than this is not shown: the books' pages are a few kilobytes, and the view
// holds some forty times a page's bytes while it shows it.
constexpr std::uint64_t kMaxPageBytes = web::kMaxPageBytes;
// A page holding a run of text longer than this without a blank breaks its lines anywhere.
constexpr std::size_t kLongestWord = 4096;
// What one page may hold at once, the bytes read and the pictures decoded together.
constexpr std::uint64_t kPageBudgetBytes = 512ull * 1024 * 1024;
// Pictures of the pages around decoded ahead; a page with more decodes the rest when shown.
constexpr std::size_t kMaxPicturesAhead = 8;

// The size in device pixels the page shows a picture at, from its tag and its own size: what the
// tag gives, the other side in proportion, its own size where the tag gives none.
QSize shownSize(const QSize& whole, const QSize& tag) {
    if (!whole.isValid() || whole.isEmpty()) return {};
    if (tag.width() > 0 && tag.height() > 0) return tag;
    if (tag.width() > 0)
        return {tag.width(), std::max(1, int(qint64(tag.width()) * whole.height() / whole.width()))};
    if (tag.height() > 0)
        return {std::max(1, int(qint64(tag.height()) * whole.width() / whole.height())), tag.height()};
    return whole;
}

// A picture decoded, and how many pictures it named (an SVG's) were left out.
struct Decoded {
    QImage image;
    int leftOut = 0;
    int tooLarge = 0; // of leftOut, those refused for their size
};

// The host path an address names; "" for anything but a local file.
std::string hostPathOf(const QUrl& address) {
    return address.isLocalFile() ? detail::str(address.toLocalFile()) : std::string();
}

// A picture of the book decoded within the toolkit's limit at the size the page shows it
// (`tag`, device pixels, 0 for a side the page leaves to the picture), read from its file in
// steps; null when it is refused, damaged or too large (`refusal` says whether it was refused).
// What an SVG names comes through the same gate as the page's own pictures.
Decoded decodePicture(const std::string& realPath, const web::Book& book, const QSize& tag,
                      web::Refusal* refusal = nullptr) {
    web::BookFile checked;
    const int fd = web::openBookFile(realPath, book, checked);
    if (refusal) *refusal = checked.refusal;
    if (fd < 0) return {};
    detail::PictureSource source;
    if (!source.file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    const QUrl base = QUrl::fromLocalFile(detail::qstr(realPath));
    Decoded out;
    const auto fromBook = [&](const QString& reference) -> std::optional<QByteArray> {
        const web::BookFile named = web::readBookFile(hostPathOf(base.resolved(QUrl(reference))), book);
        if (named.refusal == web::Refusal::TooLarge) ++out.tooLarge;
        if (named.refusal != web::Refusal::None) return std::nullopt;
        return QByteArray::fromStdString(named.bytes);
    };
    QImageReader reader;
    const bool readable = source.attach(reader, fromBook);
    out.leftOut = source.refused();
    if (!readable) return out;
    detail::limitAllocation(reader);
    const QSize whole = reader.size();
    if (detail::pastPixelLimit(whole)) return out;
    out.image = detail::readShrunk(reader, whole, shownSize(whole, tag));
    return out;
}

// Why laying the page out would not take a bounded time, None when it would: it nests no deeper
// than the limit, holds no more text in tables inside tables than the layout does in time, no
// list or row longer, and no more pictures.
web::Refusal layoutBound(const std::string& html) {
    const web::PageShape shape = web::pageShape(html, web::kMaxPageDepth);
    if (shape.depth > web::kMaxPageDepth || shape.tableWork > web::kMaxTableWork ||
        shape.longestList > web::kMaxListItems || shape.widestRow > web::kMaxRowCells ||
        shape.listWork > web::kMaxListWork || shape.tableCells > web::kMaxPageCells)
        return web::Refusal::TooDeep;
    return shape.pictures > web::kMaxPagePictures ? web::Refusal::TooManyPictures : web::Refusal::None;
}

// Hands the memory of pictures let go back to the system: photos are large enough that the
// allocator would otherwise keep what they leave in its heaps.
void giveBackFreedMemory() { ::malloc_trim(0); }

// The picture a page asked for and may not have: nothing to draw, and not empty, so that no one
// else goes looking for the file behind it.
QPixmap nothingToDraw() {
    QPixmap blank(1, 1);
    blank.fill(Qt::transparent);
    return blank;
}

} // namespace

// Pictures decoded ahead on threads of their own. A picture let go before its decode ends is
// dropped when the decode ends; a picture the page takes leaves the store.
struct PictureStore {
    struct Decode {
        std::mutex lock;
        std::condition_variable ended;
        bool done = false;
        Decoded picture;
    };
    struct Ahead {
        QSize tag;
        std::shared_ptr<Decode> decode;
    };
    // How many decodes are running, apart from their pictures, so that waiting keeps none alive.
    struct Running {
        std::mutex lock;
        std::condition_variable ended;
        int count = 0;
    };

    std::mutex lock;
    std::map<std::string, Ahead> byPath; // by real path
    std::shared_ptr<Running> running = std::make_shared<Running>();

    // The picture decoded ahead for this place, waiting for its decode to end; nothing when
    // none was asked for.
    std::optional<Decoded> take(const std::string& path, const QSize& tag) {
        std::shared_ptr<Decode> decode;
        {
            std::lock_guard<std::mutex> hold(lock);
            auto it = byPath.find(path);
            if (it == byPath.end() || it->second.tag != tag) return std::nullopt;
            decode = std::move(it->second.decode);
            byPath.erase(it);
        }
        std::unique_lock<std::mutex> hold(decode->lock);
        decode->ended.wait(hold, [&] { return decode->done; });
        return std::move(decode->picture);
    }

    void start(const std::string& path, const QSize& tag, const web::Book& book) {
        auto decode = std::make_shared<Decode>();
        byPath[path] = {tag, decode};
        {
            std::lock_guard<std::mutex> hold(running->lock);
            ++running->count;
        }
        std::thread([decode, running = running, path, tag, book] {
            Decoded picture = decodePicture(path, book, tag);
            {
                std::lock_guard<std::mutex> hold(decode->lock);
                decode->picture = std::move(picture);
                decode->done = true;
            }
            decode->ended.notify_all();
            giveBackFreedMemory();
            std::lock_guard<std::mutex> hold(running->lock);
            --running->count;
            running->ended.notify_all();
        }).detach();
    }

    void waitForAll() {
        std::unique_lock<std::mutex> hold(running->lock);
        running->ended.wait(hold, [&] { return running->count == 0; });
    }
};

class PageView : public QTextBrowser {
public:
    explicit PageView(WebBrowser::Impl& impl) : impl_(impl) {}
    QVariant loadResource(int type, const QUrl& name) override;

private:
    WebBrowser::Impl& impl_;
};

struct WebBrowser::Impl {
    explicit Impl(WebBrowser& o) : owner(o) {}
    WebBrowser& owner;
    PageView* view = nullptr;
    web::Book book; // the folder pages and pictures may come from, and the files it holds
    QUrl loading;   // the page being read, for addresses relative to it
    PictureStore pictures;
    QPointer<QDialog> findBox;
    // The page shown: the size its tags give each picture, what it holds, what it was refused.
    std::map<std::string, QSize> pictureTags;
    std::uint64_t pageHeld = 0;
    int leftOut = 0;
    int tooLarge = 0; // of leftOut, those refused for their size
    bool leftOutPosted = false;

    QUrl resolved(const QUrl& address) const {
        if (!address.isRelative()) return address;
        const QUrl base = loading.isValid() ? loading : view->source();
        return base.resolved(address);
    }

    // The size each picture of a page (at `page`) is shown at, in device pixels, by real path.
    std::map<std::string, QSize> tagsOf(const std::string& html, const QUrl& page) const {
        const qreal ratio = view->devicePixelRatioF();
        std::map<std::string, QSize> sizes;
        for (const web::PictureTag& tag : web::pictureTags(html)) {
            const web::BookFile file =
                web::checkBookFile(hostPathOf(page.resolved(QUrl(detail::qstr(tag.src)))), book);
            if (file.refusal != web::Refusal::None) continue;
            const QSize shown(int(tag.width * ratio), int(tag.height * ratio));
            // A picture the page shows twice is decoded for the larger place; a side left to the
            // picture takes its own size.
            auto [it, added] = sizes.emplace(file.realPath, shown);
            if (!added) {
                QSize& kept = it->second;
                kept = {tag.width && kept.width() ? std::max(kept.width(), shown.width()) : 0,
                        tag.height && kept.height() ? std::max(kept.height(), shown.height()) : 0};
            }
        }
        return sizes;
    }

    void newPage() {
        pictureTags.clear();
        pageHeld = 0;
        if (leftOut != 0) {
            leftOut = 0;
            tooLarge = 0;
            postLeftOut();
        }
    }

    // A resource refused: counted (apart when for its size), told to the program once the page
    // has been laid out.
    void countLeftOut(bool forItsSize) {
        ++leftOut;
        if (forItsSize) ++tooLarge;
        postLeftOut();
    }
    QVariant refuse(int type, bool forItsSize) {
        countLeftOut(forItsSize);
        return type == QTextDocument::ImageResource ? QVariant::fromValue(nothingToDraw())
                                                    : QVariant(QByteArray(" "));
    }

    void postLeftOut() {
        if (leftOutPosted) return;
        leftOutPosted = true;
        QMetaObject::invokeMethod(
            view,
            [this] {
                leftOutPosted = false;
                owner.LeftOutChange(leftOut);
            },
            Qt::QueuedConnection);
    }

    // Whether the page may hold this much more.
    bool charge(std::uint64_t bytes) {
        if (pageHeld + bytes > kPageBudgetBytes) return false;
        pageHeld += bytes;
        return true;
    }

    // The answer to the page's request: the file when the folder holds it, a non-empty nothing
    // otherwise, so that the view never reads the address itself.
    QVariant serve(int type, const QUrl& address) {
        const bool page = type == QTextDocument::HtmlResource;
        if (page) newPage();
        WebBrowser::Request r{detail::str(address.toString()), {}, false};
        refusedForSize = false;
        QVariant answer = page                                   ? servePage(address, r)
                          : type == QTextDocument::ImageResource ? servePicture(address, r)
                                                                 : serveText(address, r);
        owner.log_.push_back(std::move(r));
        return answer.isValid() ? answer : refuse(type, refusedForSize);
    }
    bool refusedForSize = false; // the request being served was refused for its size

    // Whether the file may be read; a refusal for its size is noted.
    bool allowed(const web::BookFile& file) {
        if (file.refusal == web::Refusal::TooLarge) refusedForSize = true;
        return file.refusal == web::Refusal::None;
    }
    bool chargeNoting(std::uint64_t bytes) {
        if (charge(bytes)) return true;
        refusedForSize = true;
        return false;
    }

    QVariant servePage(const QUrl& address, WebBrowser::Request& r) {
        const web::BookFile file = web::readBookFile(hostPathOf(address), book, kMaxPageBytes);
        if (file.refusal != web::Refusal::None) return {};
        const web::StyleLinks page = web::takeStyleLinks(file.bytes);
        // A page from the history may have been replaced since Navigate weighed it.
        if (layoutBound(page.html) != web::Refusal::None) return {};
        // A run of text with nowhere to break takes the layout time that grows with the
        // square of its length to find a word end: such a page breaks its lines anywhere. The
        // page before goes first, or the change of mode would lay it out again by the new one.
        const QTextOption::WrapMode wrap = web::longestUnbrokenRun(page.html) > kLongestWord
                                               ? QTextOption::WrapAnywhere
                                               : QTextOption::WrapAtWordBoundaryOrAnywhere;
        if (view->wordWrapMode() != wrap) {
            view->document()->clear();
            view->setWordWrapMode(wrap);
        }
        pictureTags = tagsOf(page.html, address);
        // Qt's rich text leaves the body's letter colour out; give it as the page's default.
        const auto colour = web::bodyTextColour(page.html);
        std::string sheets = colour ? "body { color: " + *colour + "; }\n" : std::string();
        for (const std::string& href : page.sheets)
            sheets += styleSheet(address.resolved(QUrl(detail::qstr(href))));
        view->document()->setDefaultStyleSheet(detail::qstr(sheets));
        r.hostPath = file.realPath;
        r.loaded = true;
        return QByteArray::fromStdString(page.html);
    }

    // A style sheet the page links to, read as the page's other files are: its text, or nothing
    // (counted) when it is refused.
    std::string styleSheet(const QUrl& address) {
        WebBrowser::Request r{detail::str(address.toString()), {}, false};
        const web::BookFile file = web::readBookFile(hostPathOf(address), book);
        const bool inBook = file.refusal == web::Refusal::None;
        const bool read = inBook && charge(file.bytes.size());
        if (read) {
            r.hostPath = file.realPath;
            r.loaded = true;
        } else {
            countLeftOut(inBook || file.refusal == web::Refusal::TooLarge);
        }
        owner.log_.push_back(std::move(r));
        return read ? file.bytes + "\n" : std::string();
    }

    QVariant serveText(const QUrl& address, WebBrowser::Request& r) {
        const web::BookFile file = web::readBookFile(hostPathOf(address), book);
        if (!allowed(file) || !chargeNoting(file.bytes.size())) return {};
        r.hostPath = file.realPath;
        r.loaded = true;
        return QByteArray::fromStdString(file.bytes);
    }

    QVariant servePicture(const QUrl& address, WebBrowser::Request& r) {
        const web::BookFile checked = web::checkBookFile(hostPathOf(address), book);
        if (!allowed(checked)) return {};
        const auto tag = pictureTags.find(checked.realPath);
        const QSize shown = tag == pictureTags.end() ? QSize() : tag->second;
        std::optional<Decoded> decoded = pictures.take(checked.realPath, shown);
        if (!decoded) {
            web::Refusal refusal = web::Refusal::None;
            decoded = decodePicture(checked.realPath, book, shown, &refusal);
            if (refusal == web::Refusal::TooLarge) refusedForSize = true;
            if (refusal != web::Refusal::None) return {};
        }
        // What an SVG named and was refused counts with the page's own.
        for (int i = 0; i < decoded->leftOut; ++i) {
            owner.log_.push_back({r.address + " (a picture it names)", {}, false});
            countLeftOut(i < decoded->tooLarge);
        }
        QImage* image = &decoded->image;
        r.hostPath = checked.realPath;
        if (image->isNull()) return QVariant::fromValue(nothingToDraw()); // damaged: dropped, not refused
        if (!chargeNoting(std::uint64_t(image->sizeInBytes()))) return {};
        r.loaded = true;
        return QVariant::fromValue(QPixmap::fromImage(std::move(*image)));
    }
};

QVariant PageView::loadResource(int type, const QUrl& name) {
    return impl_.serve(type, impl_.resolved(name));
}

WebBrowser::WebBrowser(Container* parent, Rect at, const Props& props)
    : Control(parent, at, commonOf(props)), impl_(std::make_unique<Impl>(*this)) {
    auto* view = new PageView(*impl_);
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
    impl_->book.listed = false;
    impl_->book.files.clear();
    impl_->book.root =
        windowsFolder.empty() ? std::string() : web::realFolder(sys::toHostPath(windowsFolder));
    // An empty real folder with a folder given lets nothing through.
    if (!windowsFolder.empty() && impl_->book.root.empty()) impl_->book.root = "/nonexistent-folder/";
}

void WebBrowser::BookFiles(const std::vector<std::string>& windowsPaths) {
    impl_->book.listed = true;
    impl_->book.files.clear();
    for (const std::string& file : windowsPaths) {
        std::error_code ec;
        const std::filesystem::path real = std::filesystem::canonical(sys::toHostPath(file), ec);
        if (!ec) impl_->book.files.insert(real.string());
    }
}

bool WebBrowser::Navigate(const std::string& windowsPath) {
    const std::string host = sys::toHostPath(windowsPath);
    lastRefusal_ = web::Refusal::Outside;
    if (host.empty()) return false;
    if (root_.empty()) {
        const auto slash = host.rfind('/');
        impl_->book.root = web::realFolder(slash == 0 ? "/" : host.substr(0, slash));
    }
    const QUrl address = QUrl::fromLocalFile(detail::qstr(host));
    web::BookFile file = web::readBookFile(host, impl_->book, kMaxPageBytes);
    // A page nested too deeply or with too many pictures would hold the window for minutes.
    if (file.refusal == web::Refusal::None) file.refusal = layoutBound(web::takeStyleLinks(file.bytes).html);
    lastRefusal_ = file.refusal;
    if (file.refusal != web::Refusal::None) {
        log_.push_back({detail::str(address.toString()), {}, false});
        return false;
    }
    const QUrl page = QUrl::fromLocalFile(detail::qstr(file.realPath));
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
    giveBackFreedMemory(); // the page before and its pictures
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
        // The documents folder where there is one, the home folder otherwise: a folder that is
        // not there would only be reported as not writable.
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(folder).isDir()) folder = QDir::homePath();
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

int WebBrowser::LeftOut() const { return impl_->leftOut; }

int WebBrowser::LeftOutForSize() const { return impl_->tooLarge; }

void WebBrowser::PreparePictures(const std::vector<std::string>& pageWindowsPaths) {
    std::map<std::string, QSize> wanted;
    for (const std::string& page : pageWindowsPaths) {
        const web::BookFile file = web::readBookFile(sys::toHostPath(page), impl_->book, kMaxPageBytes);
        if (file.refusal != web::Refusal::None) continue;
        for (const auto& [path, tag] :
             impl_->tagsOf(file.bytes, QUrl::fromLocalFile(detail::qstr(file.realPath))))
            if (wanted.size() < kMaxPicturesAhead) wanted.emplace(path, tag);
    }
    PictureStore& store = impl_->pictures;
    std::lock_guard<std::mutex> hold(store.lock);
    // A decode no page wants any more finishes in its own thread and drops its picture; the
    // page shown keeps those it has yet to take.
    std::erase_if(store.byPath, [&](const auto& ahead) {
        for (const auto* pictures : {&wanted, &impl_->pictureTags})
            if (const auto it = pictures->find(ahead.first);
                it != pictures->end() && it->second == ahead.second.tag)
                return false;
        return true;
    });
    for (const auto& [path, tag] : wanted)
        if (!store.byPath.count(path)) store.start(path, tag, impl_->book);
}

void WebBrowser::WaitForPictures() { impl_->pictures.waitForAll(); }

} // namespace forms
