#include "tests/e2e/harness/desktop.h"

#include "tests/e2e/harness/wait_until.h"

// Qt before Xlib, whose macros would clash with Qt's names.
#include <QImage>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

// A property of 32-bit items (CARDINAL, ATOM, WINDOW, ...) of any type; empty when the window
// has none.
std::vector<unsigned long> longsProperty(Display* d, ::Window w, const char* name) {
    const Atom atom = XInternAtom(d, name, True);
    std::vector<unsigned long> values;
    if (atom == None) return values;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, atom, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data) XFree(data);
    return values;
}

std::optional<unsigned long> cardinalProperty(Display* d, ::Window w, const char* name) {
    const std::vector<unsigned long> values = longsProperty(d, w, name);
    if (values.size() != 1) return std::nullopt;
    return values.front();
}

std::string titleOf(Display* d, ::Window w) {
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 8)
        title.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    if (!title.empty()) return title;
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

std::vector<::Window> childrenOf(Display* d, ::Window w, ::Window* parent = nullptr) {
    ::Window root = 0, up = 0;
    ::Window* kids = nullptr;
    unsigned count = 0;
    std::vector<::Window> out;
    if (XQueryTree(d, w, &root, &up, &kids, &count)) {
        out.assign(kids, kids + count);
        if (parent) *parent = up;
    }
    if (kids) XFree(kids);
    return out;
}

// The window's ancestor that is a child of the root: its frame under a window manager.
::Window topLevelOf(Display* d, ::Window w) {
    const ::Window root = DefaultRootWindow(d);
    for (;;) {
        ::Window parent = 0;
        childrenOf(d, w, &parent);
        if (parent == 0 || parent == root) return w;
        w = parent;
    }
}

std::optional<Window> describe(Display* d, ::Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return std::nullopt;
    Window out;
    out.id = w;
    out.title = titleOf(d, w);
    ::Window child = 0;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &out.x, &out.y, &child);
    out.width = a.width;
    out.height = a.height;
    return out;
}

// Walks the window tree bottom to top, calling `visit` on every window.
void walk(Display* d, ::Window w, const std::function<void(::Window)>& visit) {
    visit(w);
    for (::Window child : childrenOf(d, w)) walk(d, child, visit);
}

KeySym keysymFor(const std::string& name) {
    if (name == "shift") return XK_Shift_L;
    if (name == "ctrl") return XK_Control_L;
    if (name == "alt") return XK_Alt_L;
    return XStringToKeysym(name.c_str());
}

// A message about window `w` of the given type, with its first item and the current time.
XEvent clientMessage(Display* d, ::Window w, const char* type, long first) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, type, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = first;
    e.xclient.data.l[1] = CurrentTime;
    return e;
}

std::vector<std::string> split(const std::string& chord) {
    std::vector<std::string> parts;
    std::istringstream in(chord);
    for (std::string part; std::getline(in, part, '+');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

} // namespace

namespace {

// The shown top-level windows of the process, bottom to top: those the window manager takes, or
// with `overriding` the menus and tips it leaves alone.
std::vector<Window> shownOf(Display* d, pid_t pid, bool overriding) {
    std::vector<Window> found;
    XSync(d, False);
    walk(d, DefaultRootWindow(d), [&](::Window w) {
        if (cardinalProperty(d, w, "_NET_WM_PID") != static_cast<unsigned long>(pid)) return;
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a) || bool(a.override_redirect) != overriding) return;
        if (auto shown = describe(d, w)) found.push_back(*shown);
    });
    return found;
}

} // namespace

std::vector<Window> Desktop::windowsOf(pid_t pid) const { return shownOf(d_, pid, false); }

std::vector<Window> Desktop::popupsOf(pid_t pid) const { return shownOf(d_, pid, true); }

std::optional<Window> Desktop::findWindow(pid_t pid, const std::string& titlePart) const {
    for (const Window& w : windowsOf(pid))
        if (w.title.find(titlePart) != std::string::npos) return w;
    return std::nullopt;
}

std::optional<Window> Desktop::waitWindow(pid_t pid, const std::string& titlePart) const {
    return waitWindow(pid, [&](const std::vector<Window>& shown) -> std::optional<Window> {
        for (const Window& w : shown)
            if (w.title.find(titlePart) != std::string::npos) return w;
        return std::nullopt;
    });
}

std::optional<Window> Desktop::waitWindow(pid_t pid, const WindowPick& pick) const {
    // A window comes to rest in steps: it shows, the window manager frames it (and may move it),
    // then its program learns the frame and places it again. Its place counts once it is framed
    // and it and its frame have held for kSettling.
    const bool framing = managed();
    std::optional<Window> found;
    Box frame;
    auto since = std::chrono::steady_clock::now();
    const bool settled = waitUntil([&] {
        const std::optional<Window> now = pick(windowsOf(pid));
        const bool framed =
            now && now->width > 1 && now->height > 1 &&
            (!framing || (wmState(*now) == WmState::Normal && topLevelOf(d_, now->id) != now->id));
        if (!framed) {
            found.reset();
            return false;
        }
        const Box nowFrame = frameOf(*now);
        if (!found || !found->samePlace(*now) || nowFrame.x != frame.x || nowFrame.y != frame.y ||
            nowFrame.width != frame.width || nowFrame.height != frame.height) {
            found = now;
            frame = nowFrame;
            since = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - since >= kSettling;
    });
    return settled ? found : std::nullopt;
}

bool Desktop::waitWindowGone(pid_t pid, const std::string& titlePart) const {
    return waitUntil([&] { return !findWindow(pid, titlePart); });
}

std::optional<Window> Desktop::refresh(const Window& w) const { return describe(d_, w.id); }

bool Desktop::isDialog(const Window& w) const {
    const Atom dialog = XInternAtom(d_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    const std::vector<unsigned long> types = longsProperty(d_, w.id, "_NET_WM_WINDOW_TYPE");
    return std::find(types.begin(), types.end(), dialog) != types.end();
}

bool Desktop::above(const Window& upper, const Window& lower) const {
    const ::Window a = topLevelOf(d_, upper.id), b = topLevelOf(d_, lower.id);
    int ia = -1, ib = -1, i = 0;
    for (::Window w : childrenOf(d_, DefaultRootWindow(d_))) {
        if (w == a) ia = i;
        if (w == b) ib = i;
        ++i;
    }
    return ia >= 0 && ib >= 0 && ia > ib;
}

unsigned long Desktop::activeWindow() const {
    const Atom atom = XInternAtom(d_, "_NET_ACTIVE_WINDOW", True);
    if (atom == None) return 0;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long active = 0;
    if (XGetWindowProperty(d_, DefaultRootWindow(d_), atom, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 1 && format == 32)
        active = *reinterpret_cast<unsigned long*>(data);
    if (data) XFree(data);
    return active;
}

unsigned long Desktop::windowAt(int x, int y) const {
    const auto tops = childrenOf(d_, DefaultRootWindow(d_));
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d_, *it, &a) || a.map_state != IsViewable) continue;
        if (x < a.x || y < a.y || x >= a.x + a.width || y >= a.y + a.height) continue;
        // The client inside a frame: the window below it that carries a process id.
        unsigned long client = 0;
        walk(d_, *it, [&](::Window w) {
            if (!client && cardinalProperty(d_, w, "_NET_WM_PID")) client = w;
        });
        return client ? client : *it;
    }
    return 0;
}

WmState Desktop::wmState(const Window& w) const {
    XSync(d_, False);
    const std::vector<unsigned long> state = longsProperty(d_, w.id, "WM_STATE");
    if (state.empty()) return WmState::Unset;
    switch (state.front()) {
    case NormalState: return WmState::Normal;
    case IconicState: return WmState::Iconic;
    default: return WmState::Withdrawn;
    }
}

unsigned long Desktop::transientFor(const Window& w) const {
    ::Window owner = 0;
    return XGetTransientForHint(d_, w.id, &owner) ? owner : 0;
}

bool Desktop::allows(const Window& w, const std::string& action) const {
    const Atom wanted = XInternAtom(d_, action.c_str(), False);
    for (unsigned long a : longsProperty(d_, w.id, "_NET_WM_ALLOWED_ACTIONS"))
        if (a == wanted) return true;
    return false;
}

Box Desktop::frameOf(const Window& w) const {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d_, topLevelOf(d_, w.id), &a)) return {};
    const Box outer{a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
    // Some window managers (metacity) wrap the frame in unseen borders to grab for resizing: the
    // frame a user sees is the client area grown by the extents the window manager gives it.
    const std::vector<unsigned long> extents = longsProperty(d_, w.id, "_NET_FRAME_EXTENTS");
    const std::optional<Window> client = describe(d_, w.id);
    if (extents.size() != 4 || !client) return outer;
    const int left = int(extents[0]), right = int(extents[1]), top = int(extents[2]),
              bottom = int(extents[3]);
    const Box seen{client->x - left, client->y - top, client->width + left + right,
                   client->height + top + bottom};
    return outer.contains(seen) ? seen : outer;
}

Box Desktop::workArea() const {
    const std::vector<unsigned long> area = longsProperty(d_, DefaultRootWindow(d_), "_NET_WORKAREA");
    if (area.size() >= 4) return {int(area[0]), int(area[1]), int(area[2]), int(area[3])};
    return {0, 0, DisplayWidth(d_, DefaultScreen(d_)), DisplayHeight(d_, DefaultScreen(d_))};
}

unsigned long Desktop::focused() const {
    ::Window w = 0;
    int revert = 0;
    XGetInputFocus(d_, &w, &revert);
    const ::Window root = DefaultRootWindow(d_);
    // The focus may rest on a window inside the client: the client is the one with a process id.
    while (w != None && w != PointerRoot && w != root) {
        if (cardinalProperty(d_, w, "_NET_WM_PID")) return w;
        ::Window parent = 0;
        childrenOf(d_, w, &parent);
        w = parent;
    }
    return 0;
}

void Desktop::activate(const Window& w) const {
    XEvent e = clientMessage(d_, w.id, "_NET_ACTIVE_WINDOW", 2); // asked by a task bar, for the user
    XSendEvent(d_, DefaultRootWindow(d_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    sync();
}

void Desktop::iconify(const Window& w) const {
    XIconifyWindow(d_, w.id, DefaultScreen(d_));
    sync();
}

bool Desktop::addTaskBar(int height) const {
    const int width = DisplayWidth(d_, DefaultScreen(d_)), screen = DisplayHeight(d_, DefaultScreen(d_));
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x303030;
    const ::Window bar =
        XCreateWindow(d_, DefaultRootWindow(d_), 0, screen - height, unsigned(width), unsigned(height), 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
    const Atom dock = XInternAtom(d_, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(d_, bar, XInternAtom(d_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each strip
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
    XChangeProperty(d_, bar, XInternAtom(d_, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(d_, bar, XInternAtom(d_, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    // Placed where it asks to be, not where the window manager would put a new window.
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PMinSize | PMaxSize;
    hints.x = 0;
    hints.y = screen - height;
    hints.width = hints.min_width = hints.max_width = width;
    hints.height = hints.min_height = hints.max_height = height;
    XSetWMNormalHints(d_, bar, &hints);
    XMapWindow(d_, bar);
    sync();
    // The window manager takes the strip off the work area once it has taken the bar.
    return waitUntil([&] { return workArea().height == screen - height; });
}

void Desktop::sync() const { XSync(d_, False); }

bool Desktop::managed() const {
    return !longsProperty(d_, DefaultRootWindow(d_), "_NET_SUPPORTING_WM_CHECK").empty();
}

Window Desktop::aim(const Window& w, int x, int y) const {
    // A window may move between the read and the pointer's move: aim again until a read after
    // the move finds the window where it was aimed at (bounded: a window that never rests is
    // aimed at where it was last seen).
    Window aimed = refresh(w).value_or(w);
    pointerTo(aimed.x + x, aimed.y + y);
    waitUntil(
        [&] {
            const std::optional<Window> now = refresh(w);
            if (!now || now->samePlace(aimed)) return true;
            aimed = *now;
            pointerTo(aimed.x + x, aimed.y + y);
            return false;
        },
        std::chrono::milliseconds(5000));
    return aimed;
}

void Desktop::pointerTo(int x, int y) const {
    XTestFakeMotionEvent(d_, DefaultScreen(d_), x, y, CurrentTime);
    sync();
}

void Desktop::button(int number, bool down) const {
    XTestFakeButtonEvent(d_, unsigned(number), down ? True : False, CurrentTime);
    sync();
    // A window manager that focuses windows on a press holds the pointer until it has passed
    // the press on, and input sent meanwhile can get lost. Go on once the server shows the
    // button as it was just set.
    if (number < 1 || number > 5) return;
    const unsigned mask = Button1Mask << (number - 1);
    waitUntil(
        [&] {
            ::Window root = 0, child = 0;
            int rootX = 0, rootY = 0, x = 0, y = 0;
            unsigned state = 0;
            XQueryPointer(d_, DefaultRootWindow(d_), &root, &child, &rootX, &rootY, &x, &y, &state);
            return ((state & mask) != 0) == down;
        },
        std::chrono::milliseconds(2000));
}

void Desktop::key(const std::string& name, bool down) const {
    const KeyCode code = XKeysymToKeycode(d_, keysymFor(name));
    if (code == 0) return;
    XTestFakeKeyEvent(d_, code, down ? True : False, CurrentTime);
    sync();
}

void Desktop::moveTo(const Window& w, int x, int y) const { aim(w, x, y); }

void Desktop::click(const Window& w, int x, int y, const std::string& keys) const {
    const auto held = split(keys);
    aim(w, x, y);
    for (const auto& k : held) key(k, true);
    button(1, true);
    button(1, false);
    for (auto it = held.rbegin(); it != held.rend(); ++it) key(*it, false);
}

void Desktop::doubleClick(const Window& w, int x, int y) const {
    aim(w, x, y);
    for (int i = 0; i < 2; ++i) {
        button(1, true);
        button(1, false);
    }
}

void Desktop::rightClick(const Window& w, int x, int y) const {
    aim(w, x, y);
    button(3, true);
    button(3, false);
}

void Desktop::pressAt(const Window& w, int x, int y) const {
    aim(w, x, y);
    button(1, true);
}

void Desktop::releaseButton() const { button(1, false); }

void Desktop::drag(const Window& w, int fromX, int fromY, int toX, int toY, const std::string& keys) const {
    const auto held = split(keys);
    const Window at = aim(w, fromX, fromY);
    for (const auto& k : held) key(k, true);
    button(1, true);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i)
        pointerTo(at.x + fromX + (toX - fromX) * i / steps, at.y + fromY + (toY - fromY) * i / steps);
    button(1, false);
    for (auto it = held.rbegin(); it != held.rend(); ++it) key(*it, false);
}

void Desktop::typeText(const std::string& text) const {
    for (unsigned char c : text) {
        const KeySym sym = c == '\n' ? XK_Return : c == '\t' ? XK_Tab : KeySym(c);
        const KeyCode code = XKeysymToKeycode(d_, sym);
        if (code == 0) continue;
        int perCode = 0;
        KeySym* syms = XGetKeyboardMapping(d_, code, 1, &perCode);
        const bool shifted = syms && perCode > 1 && syms[0] != sym && syms[1] == sym;
        if (syms) XFree(syms);
        if (shifted) key("shift", true);
        XTestFakeKeyEvent(d_, code, True, CurrentTime);
        XTestFakeKeyEvent(d_, code, False, CurrentTime);
        sync();
        if (shifted) key("shift", false);
    }
}

void Desktop::pressKey(const std::string& chord) const {
    const auto keys = split(chord);
    for (const auto& k : keys) key(k, true);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) key(*it, false);
}

void Desktop::holdKey(const std::string& name, std::chrono::milliseconds held) const {
    // The server repeats a held key as a keyboard does: after a quarter second, 25 times a second.
    XAutoRepeatOn(d_);
    XkbSetAutoRepeatRate(d_, XkbUseCoreKbd, 250, 40);
    key(name, true);
    std::this_thread::sleep_for(held);
    key(name, false);
}

void Desktop::resize(const Window& w, int width, int height) const {
    XResizeWindow(d_, w.id, unsigned(width), unsigned(height)); // a window manager takes it as a request
    sync();
}

void Desktop::move(const Window& w, int x, int y) const {
    XMoveWindow(d_, w.id, x, y); // a window manager takes it as a request
    sync();
}

void Desktop::close(const Window& w) const {
    XEvent e = clientMessage(d_, w.id, "WM_PROTOCOLS", long(XInternAtom(d_, "WM_DELETE_WINDOW", False)));
    XSendEvent(d_, w.id, False, NoEventMask, &e);
    sync();
}

namespace {

// Saves a rectangle of the screen as a PNG file.
bool saveScreenArea(Display* d, int x, int y, int width, int height, const std::string& hostPath) {
    if (width <= 0 || height <= 0) return false;
    XImage* shot =
        XGetImage(d, DefaultRootWindow(d), x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!shot) return false;
    QImage picture(width, height, QImage::Format_RGB32);
    for (int j = 0; j < height; ++j) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(j));
        for (int i = 0; i < width; ++i) line[i] = 0xFF000000u | QRgb(XGetPixel(shot, i, j) & 0xFFFFFF);
    }
    XDestroyImage(shot);
    return picture.save(QString::fromStdString(hostPath), "PNG");
}

} // namespace

bool Desktop::grabPng(const std::string& hostPath) const {
    return saveScreenArea(d_, 0, 0, DisplayWidth(d_, DefaultScreen(d_)), DisplayHeight(d_, DefaultScreen(d_)),
                          hostPath);
}

bool Desktop::grabWindowPng(const Window& w, const std::string& hostPath) const {
    return grabWindowsPng({w}, hostPath);
}

bool Desktop::grabWindowsPng(const std::vector<Window>& windows, const std::string& hostPath) const {
    // The frames' outer edges, cut to the screen: a window may reach past it.
    int left = DisplayWidth(d_, DefaultScreen(d_)), top = DisplayHeight(d_, DefaultScreen(d_));
    int right = 0, bottom = 0;
    for (const Window& w : windows) {
        XWindowAttributes frame;
        if (!XGetWindowAttributes(d_, topLevelOf(d_, w.id), &frame)) return false;
        left = std::min(left, frame.x);
        top = std::min(top, frame.y);
        right = std::max(right, frame.x + frame.width + 2 * frame.border_width);
        bottom = std::max(bottom, frame.y + frame.height + 2 * frame.border_width);
    }
    left = std::max(0, left);
    top = std::max(0, top);
    right = std::min(DisplayWidth(d_, DefaultScreen(d_)), right);
    bottom = std::min(DisplayHeight(d_, DefaultScreen(d_)), bottom);
    return saveScreenArea(d_, left, top, right - left, bottom - top, hostPath);
}

std::uint32_t Desktop::pixel(int x, int y) const {
    XImage* one = XGetImage(d_, DefaultRootWindow(d_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!one) return 0;
    const std::uint32_t colour = std::uint32_t(XGetPixel(one, 0, 0) & 0xFFFFFF);
    XDestroyImage(one);
    return colour;
}

} // namespace e2e

namespace e2e {

std::vector<std::uint32_t> Desktop::pixels(int x, int y, int width, int height) const {
    std::vector<std::uint32_t> out;
    XImage* area =
        XGetImage(d_, DefaultRootWindow(d_), x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!area) return out;
    out.reserve(std::size_t(width) * std::size_t(height));
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) out.push_back(std::uint32_t(XGetPixel(area, i, j) & 0xFFFFFF));
    XDestroyImage(area);
    return out;
}

int Desktop::countPixels(int x, int y, int width, int height, std::uint32_t colour) const {
    int count = 0;
    for (std::uint32_t p : pixels(x, y, width, height)) count += p == colour;
    return count;
}

} // namespace e2e
