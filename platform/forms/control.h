#pragma once
// The base of every control: place in twips, visibility, enabled state, focus and the mouse,
// key and focus events. Windowed controls (buttons, boxes, lists, picture boxes, frames) have a
// window of their own; windowless ones (Label, Image, Shape, Line) are painted by their
// container and get their mouse events from it.
#include "platform/forms/colour.h"
#include "platform/forms/event.h"
#include "platform/forms/font.h"
#include "platform/forms/picture.h"

#include <climits>
#include <cstdint>
#include <string>

namespace forms {

class Container;
class DataObject;
class Form;
namespace detail {
class Peer;
class Painter;
struct Access;
} // namespace detail

// A control's place: left, top, width and height in twips, relative to its container.
struct Rect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const Rect&) const = default;
};

// The design properties every control has; each control's Props ends with them.
#define FORMS_COMMON_PROPS                                                                                   \
    bool Visible = true;                                                                                     \
    bool Enabled = true;                                                                                     \
    std::string ToolTipText{};                                                                               \
    std::string Tag{};                                                                                       \
    int TabIndex = -1;                                                                                       \
    int MousePointer = 0

struct CommonProps {
    FORMS_COMMON_PROPS;
};

enum { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum {
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbIbeam = 3,
    vbSizeWE = 9,
    vbUpArrow = 10,
    vbHourglass = 11,
    vbNoDrop = 12,
    vbSizeAll = 15
};
// Alignment of text in labels and text boxes.
enum { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

constexpr int kKeep = INT_MIN; // "leave as it is" for Move

// Dragging controls (drag.cpp): DragMode, Drag's action, DragOver's state, OLEDropMode.
enum { vbManual = 0, vbAutomatic = 1 };
enum { vbCancelDrag = 0, vbBeginDrag = 1, vbEndDrag = 2 };
enum { vbEnter = 0, vbLeave = 1, vbOver = 2 };
enum { vbOLEDropNone = 0, vbOLEDropManual = 1 };

class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    int Left() const { return at_.Left; }
    int Top() const { return at_.Top; }
    int Width() const { return at_.Width; }
    int Height() const { return at_.Height; }
    void Left(int v) { Move(v); }
    void Top(int v) { Move(kKeep, v); }
    void Width(int v) { Move(kKeep, kKeep, v); }
    void Height(int v) { Move(kKeep, kKeep, kKeep, v); }
    virtual void Move(int left, int top = kKeep, int width = kKeep, int height = kKeep);

    bool Visible() const { return common_.Visible; }
    virtual void Visible(bool v);
    bool Enabled() const { return common_.Enabled; }
    virtual void Enabled(bool v);
    const std::string& ToolTipText() const { return common_.ToolTipText; }
    void ToolTipText(const std::string& v);
    const std::string& Tag() const { return common_.Tag; }
    void Tag(const std::string& v) { common_.Tag = v; }
    int TabIndex() const { return common_.TabIndex; }
    void TabIndex(int v) { common_.TabIndex = v; }
    int MousePointer() const { return common_.MousePointer; }
    void MousePointer(int v);

    // Position in its control array, -1 for a control outside arrays.
    int Index() const { return index_; }
    Container* Parent() const { return parent_; }
    Form& form();

    // Moves the focus here. The control's GotFocus (and the previous control's LostFocus) run
    // before this returns, also for a hidden or disabled control.
    void SetFocus();
    // 0: to the front of its container, 1: to the back.
    void ZOrder(int position = 0);
    void Refresh();
    // The window handle other services use to put a window of their own inside this one (a
    // video); 0 for a windowless control or one not loaded. See window_handle.h.
    std::int64_t hWnd();

    // The control's font; controls without text (shapes, lines, timers) have none and ignore it.
    const forms::Font& Font() const;
    void Font(const forms::Font& f);
    void FontName(const std::string& name);
    void FontSize(double points);
    void FontBold(bool on);
    void FontItalic(bool on);
    void FontUnderline(bool on);

    bool isWindowless() const { return peer_ == nullptr; }
    // The control's place as a Rect (what a copy of it is created with).
    Rect place() const { return at_; }

    Event<> Click, DblClick, GotFocus, LostFocus;
    Event<int, int, float, float> MouseDown, MouseMove, MouseUp; // Button, Shift, X, Y (twips)
    Event<int&, int> KeyDown, KeyUp;                             // KeyCode, Shift
    Event<int&> KeyPress;                                        // KeyAscii; 0 drops the key

    // Dragging a control over others (drag.cpp). vbAutomatic drags on every left press;
    // Drag(vbBeginDrag) starts a drag, vbEndDrag drops it where it is, vbCancelDrag ends it.
    int DragMode() const { return dragMode_; }
    void DragMode(int mode);
    const forms::Picture& DragIcon() const { return dragIcon_; }
    void DragIcon(const forms::Picture& pic); // the pointer while this control is dragged
    void Drag(int action = vbBeginDrag);
    // vbOLEDropManual: files and text dropped from other programs raise OLEDragOver/OLEDragDrop.
    int OLEDropMode() const { return oleDropMode_; }
    void OLEDropMode(int mode);
    Event<Control*, float, float, int> DragOver; // Source, X, Y, State (vbEnter, vbLeave, vbOver)
    Event<Control*, float, float> DragDrop;      // Source, X, Y
    Event<DataObject&, int&, int, int, float, float> OLEDragDrop;      // Data, Effect, Button, Shift, X, Y
    Event<DataObject&, int&, int, int, float, float, int> OLEDragOver; // ..., State

protected:
    Control(Container* parent, Rect at, const CommonProps& common);

    template <class P>
    static CommonProps commonOf(const P& p) {
        return {p.Visible, p.Enabled, p.ToolTipText, p.Tag, p.TabIndex, p.MousePointer};
    }
    // A copy of a control's design props with its current common properties.
    template <class P>
    P withCommon(P p) const {
        writeCommon(p);
        return p;
    }
    // Writes the current common properties into a Props being snapshotted.
    template <class P>
    void writeCommon(P& p) const {
        p.Visible = common_.Visible;
        p.Enabled = common_.Enabled;
        p.ToolTipText = common_.ToolTipText;
        p.Tag = common_.Tag;
        p.TabIndex = common_.TabIndex;
        p.MousePointer = common_.MousePointer;
    }

    // Windowless controls paint themselves on their container and say where they take the mouse.
    virtual void paint(detail::Painter&) {}
    virtual bool takesMouseAt(int /*xTwips*/, int /*yTwips*/) const { return true; }
    // Marks the control's area of its container for repainting (windowless) or repaints it.
    void invalidate();
    // Where the control keeps its font, for those that have one.
    virtual forms::Font* fontSlot() { return nullptr; }
    const forms::Font* font() const { return const_cast<Control*>(this)->fontSlot(); }
    // The font changed: windows take it, windowless controls repaint.
    virtual void fontChanged();
    // A design font as the control gets it: its own when named, else its container's.
    static forms::Font inheritFont(Container* parent, const forms::Font& f);
    // The form is unloading: stop whatever runs on its own (timers).
    virtual void unloading() {}

    // Windowed controls set this to their window in their constructor.
    detail::Peer* peer_ = nullptr;

private:
    friend struct detail::Access;
    friend class Container;
    template <class T>
    friend class ControlArray;
    Container* parent_;
    Rect at_;
    CommonProps common_;
    int index_ = -1;
    int dragMode_ = vbManual;
    int oleDropMode_ = vbOLEDropNone;
    forms::Picture dragIcon_;
};

} // namespace forms
