#include "platform/forms/app.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/display_check.h"
#include "platform/forms/end_routines.h"
#include "platform/forms/program_windows.h"

#include "platform/forms/event.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/internal/session_bus.h"
#include "platform/forms/snapshot.h"
#include "platform/runtime/files.h"
#include "platform/system/save_records.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QProxyStyle>
#include <QSaveFile>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace forms {

namespace {
std::string& title() {
    static std::string t;
    return t;
}
std::function<void()>& closeAllHook() {
    static std::function<void()> hook = [] { rt::closeAllFiles(); };
    return hook;
}
std::function<void(int)>& exitAction() {
    static std::function<void(int)> action;
    return action;
}
int g_screenPointer = 0;

// The end signals reach the event loop through a pipe: the signal handler only writes a byte.
int g_endSignalPipe[2] = {-1, -1};
std::function<void()>& endSignalHandler() {
    static std::function<void()> handler;
    return handler;
}
extern "C" void noteEndSignal(int) {
    const char byte = 1;
    (void)!::write(g_endSignalPipe[1], &byte, 1);
}
} // namespace

void onEndSignal(std::function<void()> handler) {
    endSignalHandler() = std::move(handler);
    if (g_endSignalPipe[0] >= 0) return;
    detail::ensureApplication();
    if (::pipe2(g_endSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier =
        new QSocketNotifier(g_endSignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(g_endSignalPipe[0], bytes, sizeof bytes) > 0) {}
        if (endSignalHandler()) endSignalHandler()();
    });
    struct sigaction action {};
    action.sa_handler = noteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t endSignals;
    sigemptyset(&endSignals);
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        sigaction(sig, &action, nullptr);
        sigaddset(&endSignals, sig);
    }
    // A program may hold these signals back while it starts; one that came meanwhile is taken now
    // and handled once the event loop runs.
    pthread_sigmask(SIG_UNBLOCK, &endSignals, nullptr);
}

const std::string& App::Title() { return title(); }
void App::Title(const std::string& t) { title() = t; }
void App::Icon(const Picture& icon) {
    detail::ensureApplication();
    if (const QImage* image = detail::imageOf(icon))
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(*image)));
}

static QSize screenPixels() {
    detail::ensureApplication();
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->geometry().size();
    return {1024, 768};
}

int Screen::Width() { return pixelsToTwips(screenPixels().width()); }
int Screen::Height() { return pixelsToTwips(screenPixels().height()); }
Form* Screen::ActiveForm() { return detail::activeForm(); }

// Each screen's rectangle as `part` gives it, in twips, the primary screen first.
static std::vector<Screen::Area> screenAreas(QRect (QScreen::*part)() const) {
    detail::ensureApplication();
    std::vector<Screen::Area> areas;
    QScreen* primary = QGuiApplication::primaryScreen();
    const auto add = [&](QScreen* s) {
        const QRect g = (s->*part)();
        areas.push_back({pixelsToTwips(g.x()), pixelsToTwips(g.y()), pixelsToTwips(g.width()),
                         pixelsToTwips(g.height())});
    };
    if (primary) add(primary);
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary) add(s);
    if (areas.empty()) areas.push_back({0, 0, Screen::Width(), Screen::Height()});
    return areas;
}
std::vector<Screen::Area> Screen::Areas() { return screenAreas(&QScreen::geometry); }
std::vector<Screen::Area> Screen::AvailableAreas() { return screenAreas(&QScreen::availableGeometry); }
int Screen::TwipsPerPixelX() { return kTwipsPerPixel; }
int Screen::TwipsPerPixelY() { return kTwipsPerPixel; }
int Screen::MousePointer() { return g_screenPointer; }
void Screen::MousePointer(int pointer) {
    detail::ensureApplication();
    if (g_screenPointer != 0) QGuiApplication::restoreOverrideCursor();
    g_screenPointer = pointer;
    if (pointer != 0) QGuiApplication::setOverrideCursor(detail::cursorFor(pointer));
}

void DoEvents() {
    detail::ensureApplication();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void setCloseAllFilesHook(std::function<void()> hook) { closeAllHook() = std::move(hook); }
void setExitAction(std::function<void(int)> action) { exitAction() = std::move(action); }

std::vector<std::function<void()>>& endRoutines() {
    static std::vector<std::function<void()>> routines;
    return routines;
}

void addEndRoutine(std::function<void()> routine) { endRoutines().push_back(std::move(routine)); }

void runEndRoutines() {
    auto routines = std::exchange(endRoutines(), {});
    for (auto it = routines.rbegin(); it != routines.rend(); ++it) (*it)();
}

void End() {
    if (closeAllHook()) closeAllHook()();
    // Every form goes without its unload handlers running.
    auto forms = detail::loadedForms();
    for (Form* f : forms) detail::disposeSilently(*f);
    if (exitAction()) {
        exitAction()(0);
        return;
    }
    // Threads still working (a film's frames) must end before the exit takes what they use.
    runEndRoutines();
    std::exit(0);
}

namespace {

// Why a display that answered the check still could not be used, said when the toolkit gives up.
std::string unusableDisplayReason() {
    const DisplayEnvironment environment = displayEnvironment();
    if (environment.display.empty() && !environment.waylandDisplay.empty())
        return "DISPLAY is not set, and the Wayland session WAYLAND_DISPLAY=" + environment.waylandDisplay +
               " names cannot show it without an X server";
    return "the display DISPLAY=" + environment.display + " names cannot show its windows";
}

// The caret of the text boxes drawn no wider than nothing: the style of a program held still.
class NoCaretStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth) return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

int runProgram(int argc, char** argv, const std::function<void()>& start) {
    detail::noBusOfItsOwn();
    QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) {
        endUnlessDisplay(argc > 0 && argv ? argv[0] : nullptr);
        // The toolkit sees the program's name and nothing else: every argument is the program's
        // own ("-reverse" may be a file name), none may change the windows or end in none.
        static std::string name = argc > 0 && argv && argv[0] ? argv[0] : "torvane-suite";
        static char* toolkitArgv[] = {name.data(), nullptr};
        static int toolkitArgc = 1;
        // A display that answered the check but that the toolkit still cannot use (a Wayland
        // session it has no support for, and no X server) ends in the same one line, not an abort.
        // The toolkit's warnings on the way are held back until it has started, so that line is the only one.
        static std::string program = programName(name.c_str());
        static std::vector<std::string> heldWarnings;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&,
                                                                    const QString& text) {
            if (type != QtFatalMsg) {
                heldWarnings.push_back(text.toLocal8Bit().toStdString());
                return;
            }
            std::fprintf(stderr, "%s\n", unusableDisplayMessage(program, unusableDisplayReason()).c_str());
            std::_Exit(1);
        });
        app = new QApplication(toolkitArgc, toolkitArgv);
        qInstallMessageHandler(previous);
        for (const std::string& warning : heldWarnings) std::fprintf(stderr, "%s\n", warning.c_str());
        heldWarnings.clear();
    }
    detail::ensureApplication();
    app->setQuitOnLastWindowClosed(false);
    detail::setQuitWhenNoForms(true);
    if (holdingStill()) {
        QApplication::setCursorFlashTime(0);
        QApplication::setStyle(new NoCaretStyle);
    }
    start();
    if (detail::loadedForms().empty()) return 0;
    // A file whose cut save a run's start left alone is named to the user, once the windows are up.
    sys::showFilesLeftAlone([app](const std::string& text) {
        QMetaObject::invokeMethod(
            app, [text] { (void)MsgBox(text, vbExclamation); }, Qt::QueuedConnection);
    });
    if (const char* path = std::getenv(kSnapshotVariable); path && *path) {
        // Written once the first handlers have run: one that lets events through while it works
        // (a progress strip's repaint) is waited for, so the snapshot shows where it ended.
        const QString file = QString::fromLocal8Bit(path);
        // With a period given, the snapshot is written anew at that pace for as long as the
        // program answers, so a test sees both what it shows and that it still answers.
        const char* every = std::getenv(kSnapshotPeriodVariable);
        const int periodMs = every ? std::atoi(every) : 0;
        auto write = std::make_shared<std::function<void()>>();
        *write = [file, app, write, periodMs] {
            // A modal box up inside a handler answers for the program: the paced snapshot goes
            // on, or a test would take a box waiting for its user for a program that hangs.
            const bool boxUp = periodMs > 0 && QApplication::activeModalWidget() != nullptr;
            if (detail::runningHandlers > 0 && !boxUp) {
                QTimer::singleShot(10, app, *write);
                return;
            }
            if (const char* picture = std::getenv(kScreenshotVariable); picture && *picture)
                (void)saveScreenshot(picture);
            QSaveFile out(file);
            if (out.open(QIODevice::WriteOnly)) {
                const std::string text = snapshotText();
                out.write(text.data(), qint64(text.size()));
                out.commit();
            }
            if (periodMs > 0)
                QTimer::singleShot(periodMs, app, *write);
            else
                *write = nullptr;
        };
        QTimer::singleShot(0, app, *write);
    }
    const int code = app->exec();
    runEndRoutines();
    return code;
}

} // namespace forms
