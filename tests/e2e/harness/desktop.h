#pragma once
// What a user sees and does on an X display: the top-level windows of a process and their
// captions, places and stacking order; clicks, drags, typing and keys through XTest; a picture
// of the whole screen or of one window.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

typedef struct _XDisplay Display;

namespace e2e {

// A form's twips as screen pixels (15 twips a pixel).
constexpr int px(int twips) { return twips / 15; }

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(const Box& inner) const {
        return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width &&
               inner.y + inner.height <= y + height;
    }
};

// What the window manager says of a client window in its WM_STATE.
enum class WmState { Unset, Withdrawn, Normal, Iconic };

struct Window {
    unsigned long id = 0; // the client window
    std::string title;
    int x = 0, y = 0; // the client area's top-left corner in root coordinates
    int width = 0, height = 0;
    bool samePlace(const Window& o) const {
        return id == o.id && x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

class Desktop {
public:
    explicit Desktop(Display* connection) : d_(connection) {}

    // The shown (mapped) top-level windows of the process (by _NET_WM_PID), bottom to top.
    std::vector<Window> windowsOf(pid_t pid) const;
    // The shown menus and tool tips of the process (windows the window manager does not take).
    std::vector<Window> popupsOf(pid_t pid) const;
    // The first shown window of the process whose title holds `titlePart`.
    std::optional<Window> findWindow(pid_t pid, const std::string& titlePart) const;
    // Waits for it to show, be framed by the window manager (when one runs) and keep its place
    // and size for kSettling; nullopt after the deadline.
    std::optional<Window> waitWindow(pid_t pid, const std::string& titlePart) const;
    // Chooses among the shown windows of a process (bottom to top) the one a road waits for.
    using WindowPick = std::function<std::optional<Window>(const std::vector<Window>& shown)>;
    // The same for the window `pick` chooses each time it looks (a start-up picture under the
    // same title may come first and go).
    std::optional<Window> waitWindow(pid_t pid, const WindowPick& pick) const;
    // True when no shown window of the process holds the title part (waits for it to go).
    bool waitWindowGone(pid_t pid, const std::string& titlePart) const;
    // The window read afresh (title and place); nullopt once it is gone.
    std::optional<Window> refresh(const Window& w) const;
    // True when the window says it is a dialog (a message box, an input box).
    bool isDialog(const Window& w) const;
    // True when `upper` is stacked above `lower` (their frames, with a window manager).
    bool above(const Window& upper, const Window& lower) const;
    // The window the window manager has given the keyboard (0 when none says so).
    unsigned long activeWindow() const;
    // The shown top-level window at a screen point, topmost first (a client window, or 0).
    unsigned long windowAt(int x, int y) const;

    // What the window manager keeps of a window, read by its id (also while it is not shown).
    WmState wmState(const Window& w) const;
    // The window this one is tied to (WM_TRANSIENT_FOR), or 0.
    unsigned long transientFor(const Window& w) const;
    // True when the window manager allows the action ("_NET_WM_ACTION_MINIMIZE", ...) on it.
    bool allows(const Window& w, const std::string& action) const;
    // The window's frame (the window manager's borders and title bar around it) in root
    // coordinates: its ancestor that is a child of the root, less any unseen borders around it
    // (by the frame's extents the window manager gives).
    Box frameOf(const Window& w) const;
    // Where windows may go: the screen less the panels (_NET_WORKAREA of the first desktop, or
    // the whole screen when no window manager says).
    Box workArea() const;
    // The client window that holds the keyboard focus, or 0.
    unsigned long focused() const;

    // What a task bar does: brings the window back and to the front (_NET_ACTIVE_WINDOW), or
    // asks for it to be minimised (WM_CHANGE_STATE).
    void activate(const Window& w) const;
    void iconify(const Window& w) const;
    // A task bar of `height` pixels along the screen's foot, as a desktop's panel: a dock window
    // that reserves its strip. It stays while the test's display connection is open. False when
    // the window manager did not take the strip off the work area.
    bool addTaskBar(int height) const;

    // Input at a point relative to the window's client area where the window is when the input
    // is sent (read again by its id: its program or the window manager may have moved it since
    // `w` was read). `keys` holds modifiers held during the action, "+"-joined key names such as
    // "shift" or "ctrl".
    void click(const Window& w, int x, int y, const std::string& keys = "") const;
    void doubleClick(const Window& w, int x, int y) const;
    void rightClick(const Window& w, int x, int y) const;
    void drag(const Window& w, int fromX, int fromY, int toX, int toY, const std::string& keys = "") const;
    void moveTo(const Window& w, int x, int y) const;
    // The left button pressed at the point and held until `releaseButton`: a press that lasts.
    void pressAt(const Window& w, int x, int y) const;
    void releaseButton() const;
    // Types characters (ASCII) one by one as key presses.
    void typeText(const std::string& text) const;
    // Presses a key or a chord: "Return", "Escape", "F2", "ctrl+a", "alt+f", "shift+Tab".
    void pressKey(const std::string& chord) const;
    // Holds one key down for a while, the server repeating it as a keyboard does, then lets go.
    void holdKey(const std::string& name, std::chrono::milliseconds held) const;

    // Gives the window's client area a new size, as a user who draws its edge does.
    void resize(const Window& w, int width, int height) const;
    // Asks for the window to go to (x, y), as a user who drags its title bar does; the window
    // manager reads the point by the gravity the window asks for (its client area's or its
    // frame's corner).
    void move(const Window& w, int x, int y) const;

    // Asks the window to close, as a window manager does when its close box is pressed.
    void close(const Window& w) const;

    // The screen's picture; false when it cannot be saved.
    bool grabPng(const std::string& hostPath) const;
    // The window's picture with its frame (title bar and edges), cut from the screen; false when it
    // cannot be saved.
    bool grabWindowPng(const Window& w, const std::string& hostPath) const;
    // The smallest picture that holds all these windows with their frames (a window and the
    // message box over it).
    bool grabWindowsPng(const std::vector<Window>& windows, const std::string& hostPath) const;
    // The colour (0xRRGGBB) of one screen pixel.
    std::uint32_t pixel(int x, int y) const;
    // The colours of a screen rectangle, row by row (to see whether it changed).
    std::vector<std::uint32_t> pixels(int x, int y, int width, int height) const;
    // How many pixels of a screen rectangle show exactly this colour.
    int countPixels(int x, int y, int width, int height, std::uint32_t colour) const;

private:
    // Puts the pointer on the point of the window as it lies now, once a read after the move
    // finds it still there; the window as it lies then (`w` when it is gone).
    Window aim(const Window& w, int x, int y) const;
    // True when a window manager runs on the display.
    bool managed() const;
    void button(int number, bool down) const;
    void key(const std::string& name, bool down) const;
    void pointerTo(int x, int y) const;
    void sync() const;

    Display* d_;
};

} // namespace e2e
