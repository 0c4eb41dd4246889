#pragma once
// A form: a window with its controls as members. A program declares each form as a class
// derived from Form and reaches it through a FormRef, which loads the form on first touch
// (constructing it in its design state and running Load); Unload destroys it, and the next
// touch starts again from the design state.
#include "platform/forms/control_array.h"
#include "platform/forms/menu.h"
#include "platform/forms/surface.h"

#include <functional>
#include <memory>
#include <string>

namespace forms {

enum {
    vbBSNone = 0,
    vbFixedSingle = 1,
    vbSizable = 2,
    vbFixedDialog = 3,
    vbFixedToolWindow = 4,
    vbSizableToolWindow = 5
};
enum { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum { vbModeless = 0, vbModal = 1 };
// Why a form unloads (QueryUnload's UnloadMode).
enum { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormMDIForm = 4 };
enum { vbStartUpManual = 0, vbStartUpOwner = 1, vbStartUpScreen = 2 };

// Drawing state shared by forms and picture boxes, as design properties.
#define FORMS_SURFACE_PROPS(back)                                                                            \
    forms::Colour BackColor = back;                                                                          \
    forms::Colour ForeColor = forms::vbButtonText;                                                           \
    forms::Colour FillColor = forms::vbBlack;                                                                \
    int FillStyle = forms::vbFSTransparent;                                                                  \
    int DrawWidth = 1;                                                                                       \
    int DrawMode = forms::vbCopyPen;                                                                         \
    int DrawStyle = forms::vbSolid;                                                                          \
    bool AutoRedraw = false;                                                                                 \
    int ScaleMode = forms::vbTwips;                                                                          \
    forms::Font Font{};                                                                                      \
    forms::Picture Picture {}

template <class P>
SurfaceProps surfaceOf(const P& p) {
    return {p.BackColor, p.ForeColor,  p.FillColor, p.FillStyle, p.DrawWidth, p.DrawMode,
            p.DrawStyle, p.AutoRedraw, p.ScaleMode, p.Font,      p.Picture};
}

struct FormProps {
    std::string Caption{};
    int Left = 0, Top = 0, Width = 4800, Height = 3600; // twips; Width and Height are the client area
    int BorderStyle = vbSizable;
    bool ControlBox = true, MinButton = true, MaxButton = true;
    bool KeyPreview = false;
    bool ShowInTaskbar = true; // false: a window of its own that the task bar does not list
    // A child window of the program's frame (MDIForm): loading it loads the frame, it shows inside
    // the frame's client area as soon as it has loaded, and its menus stand in the frame's menu
    // bar while it is the active child. Left and Top are then relative to that client area.
    bool MDIChild = false;
    int WindowState = vbNormal;
    int StartUpPosition = vbStartUpManual;
    forms::Picture Icon{};
    FORMS_SURFACE_PROPS(forms::vbButtonFace);
    FORMS_COMMON_PROPS;
};

class CommandButton;
class MDIForm;

class Form : public DrawingSurface, public MenuOwner {
public:
    explicit Form(const FormProps& props = {});
    ~Form() override;

    const std::string& Caption() const;
    void Caption(const std::string& v);
    int BorderStyle() const;
    int WindowState() const;
    void WindowState(int state);
    bool KeyPreview() const;
    void KeyPreview(bool v);
    forms::Picture Icon() const;
    void Icon(const forms::Picture& pic);

    // Shows the form; vbModal returns only when the form is hidden or unloaded.
    void Show(int modal = vbModeless, Form* owner = nullptr);
    void Hide();
    void Visible(bool v) override;
    using Control::Visible;
    void Move(int left, int top = kKeep, int width = kKeep, int height = kKeep) override;
    bool isModal() const;
    // Runs fn on a later turn of the event loop as a handler of this form: dropped when the form
    // is unloaded before then, and the form is not deleted while fn runs.
    void postCall(std::function<void()> fn);
    // Hands a move of the window by the pointer to the window system, where programs may not
    // place their own windows (Wayland). True when the window system took the move; the new
    // place is then read back through Left and Top as the window system reports it.
    bool startSystemMove();

    Control* ActiveControl() const;
    bool MDIChild() const;
    // The frame a child window lives in (nullptr for other forms, and once the frame is gone).
    MDIForm* parentFrame() const;
    // Gives the window a rounded-rectangle outline (pixels of the client area, as a region
    // for a borderless window is given); the corners' ellipse is w x h.
    void SetRoundRegion(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight);
    void ClearRegion();
    // Whether the outline lets a point of the client area (pixels) through; true without one.
    bool RegionContains(int x, int y) const;

    // The top-level menu at a position (counting hidden ones too), nullptr past the end.
    Menu* menuAt(int position) const;
    // Pops up a submenu at a point of this form's client area (twips); runs the chosen Click.
    void PopupMenu(Menu& menu, int xTwips, int yTwips);

    // Wires an event to a member handler: on(Command1.Click, &MyForm::Command1_Click).
    template <class F, class... A>
    void on(Event<A...>& event, void (F::*method)(A...)) {
        event.bind(static_cast<F*>(this), method);
    }
    // Wires an event of every element of a control array to a handler taking the index first.
    template <class T, class C, class F, class... A>
    void on(ControlArray<T>& array, Event<A...> C::*event, void (F::*method)(int, A...)) {
        array.on(event, static_cast<F*>(this), method);
    }

    Event<> Load, Activate, Deactivate;
    Event<int&> Unload;           // Cancel
    Event<int&, int> QueryUnload; // Cancel, UnloadMode

    // The form's default and cancel buttons (set through the buttons' Default and Cancel).
    CommandButton* defaultButton() const;
    CommandButton* cancelButton() const;

protected:
    void menusChanged() override;

private:
    friend struct detail::Access;
    friend class MDIForm;
    struct State;
    std::unique_ptr<State> s_;
};

// Unloads a form: QueryUnload and Unload run and may cancel; returns whether it unloaded.
bool Unload(Form& form, int unloadMode = vbFormCode);

namespace detail {
void fireLoad(Form& form);
void setUnloadCallback(Form& form, std::function<void()> callback);
void discard(Form* form);
} // namespace detail

// The single instance of a form class, loaded on first touch.
template <class T>
class FormRef {
public:
    FormRef() = default;
    FormRef(const FormRef&) = delete;
    FormRef& operator=(const FormRef&) = delete;
    ~FormRef() {
        if (instance_) detail::discard(instance_);
    }

    T& get() {
        if (!instance_) {
            // A form may unload itself in its Load (a start-up form does): the caller still gets
            // it, alive until the unloaded forms are collected.
            T* form = new T();
            instance_ = form;
            detail::setUnloadCallback(*form, [this] { instance_ = nullptr; });
            detail::fireLoad(*form);
            return *form;
        }
        return *instance_;
    }
    T* operator->() { return &get(); }
    T& operator*() { return get(); }
    bool isLoaded() const { return instance_ != nullptr; }
    // Unloads the form if it is loaded; returns false when its handlers cancelled.
    bool unload() { return !instance_ || Unload(*instance_); }

private:
    T* instance_ = nullptr;
};

// One instance of a form class made with New. Many instances of one class can be loaded at
// once, each with its own controls and menus; the reference goes empty when its form unloads.
template <class T>
class FormInstance {
public:
    FormInstance() = default;
    T* get() const { return cell_ ? *cell_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool isLoaded() const { return get() != nullptr; }
    // Unloads the form if it is loaded; returns false when its handlers cancelled.
    bool unload() const { return !get() || Unload(*get()); }

private:
    template <class U>
    friend FormInstance<U> New();
    std::shared_ptr<T*> cell_;
};

// A new instance of a form class in its design state, loaded at once (a child window of the
// frame shows as its Load ends); unloading it destroys it.
template <class T>
FormInstance<T> New() {
    FormInstance<T> ref;
    T* form = new T();
    ref.cell_ = std::make_shared<T*>(form);
    detail::setUnloadCallback(*form, [cell = ref.cell_] { *cell = nullptr; });
    detail::fireLoad(*form);
    return ref;
}

} // namespace forms
