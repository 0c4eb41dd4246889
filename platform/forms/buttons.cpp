/*
 * Puts the push, check and option buttons on Qt button widgets, keeping each one's properties in
 * p_ and making the widget follow them. A constructor builds the widget, sets its starting look,
 * attaches it to the control and only then connects clicked. A user's click arrives through that
 * signal; for check boxes and option buttons it goes on through Value, which updates p_ and the
 * widget before it runs Click. Default and Cancel are roles held in two slots of the form, so a
 * button taking one releases the button that had it.
 */
#include "platform/forms/buttons.h"

#include "platform/forms/container.h"
#include "platform/forms/form.h"
#include "platform/forms/internal/qt.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <type_traits>

#include <cctype>

namespace forms {

using detail::Access;

namespace {

// Check boxes and option buttons toggle on a click anywhere in their area, not only on the
// indicator and the text.
template <class Base>
class WholeAreaButton : public Base {
public:
    using Base::Base;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// A caption wider than its button breaks into lines at blanks, centred on a push button and
// beside the mark of a check box or option button, as the original controls showed it. A caption
// that fits on one line is painted by the style as before.
template <class Base>
class WrappedCaption : public Base {
public:
    using Base::Base;

protected:
    // Measures the caption as one line against the style's contents area. Only when it is wider
    // does the drawing happen here: the control without text first, then the wrapped text over it.
    void paintEvent(QPaintEvent* event) override {
        constexpr bool push = std::is_base_of_v<QPushButton, Base>;
        constexpr bool check = std::is_base_of_v<QCheckBox, Base>;
        constexpr QStyle::ControlElement kElement = push    ? QStyle::CE_PushButton
                                                    : check ? QStyle::CE_CheckBox
                                                            : QStyle::CE_RadioButton;
        constexpr QStyle::SubElement kContents = push    ? QStyle::SE_PushButtonContents
                                                 : check ? QStyle::SE_CheckBoxContents
                                                         : QStyle::SE_RadioButtonContents;
        QStyleOptionButton opt;
        this->initStyleOption(&opt);
        const QString text = opt.text;
        const QRect contents = this->style()->subElementRect(kContents, &opt, this);
        const int mnemonic = this->style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, this)
                                 ? Qt::TextShowMnemonic
                                 : Qt::TextHideMnemonic;
        // The mnemonic flag keeps the "&" of "&Cancel" out of the measured width.
        if (text.isEmpty() || this->fontMetrics().size(mnemonic, text).width() <= contents.width()) {
            Base::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        // With its text left in, the style would draw the caption on one line under the wrapped
        // one; the copy in text is what gets drawn below.
        opt.text.clear();
        painter.drawControl(kElement, opt);
        // In a right-to-left layout AlignLeft turns into AlignRight, so the caption of a
        // right-justified check box stays next to its mark.
        const Qt::Alignment across =
            push ? Qt::AlignHCenter : QStyle::visualAlignment(this->layoutDirection(), Qt::AlignLeft);
        painter.drawItemText(contents, int(across | Qt::AlignVCenter) | Qt::TextWordWrap | mnemonic,
                             opt.palette, this->isEnabled(), text,
                             push ? QPalette::ButtonText : QPalette::WindowText);
    }
};

// The cast is unchecked: W must be the class of the control's widget or a base of it. Null while
// the control has no peer, that is, before attachWidget.
template <class W>
W* widgetOf(Control& c) {
    detail::Peer* p = Access::peer(c);
    return p ? static_cast<W*>(p->widget.data()) : nullptr;
}

// Compares the raw values, so RGB(192, 192, 192) counts as a colour of its own although
// vbButtonFace resolves to the same grey. One colour that differs is enough for both to be set.
void colour(QWidget* w, Colour back, Colour fore) {
    QPalette pal = w->palette();
    if (back != vbButtonFace || fore != vbButtonText) {
        pal.setColor(QPalette::Button, detail::qcolour(back));
        pal.setColor(QPalette::Window, detail::qcolour(back));
        pal.setColor(QPalette::ButtonText, detail::qcolour(fore));
        pal.setColor(QPalette::WindowText, detail::qcolour(fore));
        // Check boxes and option buttons paint no background themselves; without the fill their
        // Window colour would not show.
        w->setAutoFillBackground(true);
    }
    // An option or check box stands on its container's face, where the toolkit's disabled text
    // (nearly the face's own grey) vanishes: its caption greys in the system's grey text.
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w))
        pal.setColor(QPalette::Disabled, QPalette::WindowText, detail::qcolour(vbGrayText));
    w->setPalette(pal);
}

} // namespace

// ---- shared ----

template <class P>
CaptionedButton<P>::CaptionedButton(Container* parent, Rect at, const P& props)
    : Control(parent, at, commonOf(props)), p_(props) {
    // Has to happen before the derived constructor calls attachWidget, which gives the control's
    // font to the widget.
    p_.Font = inheritFont(parent, p_.Font);
}

template <class P>
void CaptionedButton<P>::Caption(const std::string& v) {
    p_.Caption = v;
    widgetOf<QAbstractButton>(*this)->setText(detail::qstr(v));
}

template <class P>
void CaptionedButton<P>::BackColor(Colour c) {
    p_.BackColor = c;
    colour(widgetOf<QWidget>(*this), p_.BackColor, p_.ForeColor);
}

template <class P>
void CaptionedButton<P>::ForeColor(Colour c) {
    p_.ForeColor = c;
    colour(widgetOf<QWidget>(*this), p_.BackColor, p_.ForeColor);
}

template <class P>
P CaptionedButton<P>::snapshot() const {
    return withCommon(p_);
}

// The member bodies live in this file, so other files can link only against the kinds instantiated
// here; a new kind of button needs its own line.
template class CaptionedButton<CommandButtonProps>;
template class CaptionedButton<CheckBoxProps>;
template class CaptionedButton<OptionButtonProps>;

// ---- CommandButton ----

CommandButton::CommandButton(Container* parent, Rect at, const Props& props)
    : CaptionedButton(parent, at, props) {
    auto* w = new WrappedCaption<QPushButton>(detail::qstr(props.Caption));
    // In a dialog, Qt lets a focused auto-default button take Enter by itself; here the key bridge
    // and the form's default slot decide that.
    w->setAutoDefault(false);
    colour(w, props.BackColor, props.ForeColor);
    detail::attachWidget(*this, w);
    detail::installBridge(*this, w);
    QObject::connect(w, &QPushButton::clicked, [this] { Click(); });
    // The copied property alone gives no role: the setter has to take the form's slot and release
    // the earlier holder, so of two buttons created with Default the later one keeps it. The
    // setter reaches the widget, so this must follow attachWidget.
    if (props.Default) {
        p_.Default = false;
        Default(true);
    }
    if (props.Cancel) {
        p_.Cancel = false;
        Cancel(true);
    }
}

// Gives up the roles so that the form's slots don't keep a pointer to a dead button. If the
// container went first it has cleared parent_, and form() then ends at this button itself, which
// must not be used as a form.
CommandButton::~CommandButton() {
    Form& f = form();
    if (&f == static_cast<Control*>(this)) return;
    if (f.defaultButton() == this) Default(false);
    if (f.cancelButton() == this) Cancel(false);
}

CommandButton::Props CommandButton::snapshot() const {
    Props p = p_;
    p.Default = p.Cancel = false; // a copy never takes over these roles
    writeCommon(p);
    return p;
}

bool CommandButton::Default() const { return p_.Default; }
bool CommandButton::Cancel() const { return p_.Cancel; }

// A trigger, not a state: nothing is stored, and false does nothing.
void CommandButton::Value(bool v) {
    if (v) Click();
}

} // namespace forms

// Default and Cancel live on the form: one button each at a time.
#include "platform/forms/internal/form_state.h"

namespace forms {

// slot refers to the form's own pointer, so assigning it changes the form. If A holds the role and
// B takes it, A loses its flag and its mark; a later Default(false) on A leaves B in place,
// because the slot no longer names A.
void CommandButton::Default(bool v) {
    Form& f = form();
    CommandButton*& slot = detail::defaultButtonSlot(f);
    if (v) {
        if (slot && slot != this) {
            slot->p_.Default = false;
            widgetOf<QPushButton>(*slot)->setDefault(false);
        }
        slot = this;
    } else if (slot == this) {
        slot = nullptr;
    }
    p_.Default = v;
    widgetOf<QPushButton>(*this)->setDefault(v);
}

// Works as Default does, but no widget is told: escapeButton finds the button through the form
// when Escape is pressed.
void CommandButton::Cancel(bool v) {
    Form& f = form();
    CommandButton*& slot = detail::cancelButtonSlot(f);
    if (v) {
        if (slot && slot != this) slot->p_.Cancel = false;
        slot = this;
    } else if (slot == this) {
        slot = nullptr;
    }
    p_.Cancel = v;
}

// ---- CheckBox ----

namespace {
// A graphical check box is a push button with two states, so vbGrayed looks pressed there, just
// like vbChecked.
void showCheckValue(QAbstractButton* w, int value) {
    if (auto* box = qobject_cast<QCheckBox*>(w))
        box->setCheckState(value == vbChecked  ? Qt::Checked
                           : value == vbGrayed ? Qt::PartiallyChecked
                                               : Qt::Unchecked);
    else
        w->setChecked(value != vbUnchecked);
}
} // namespace

CheckBox::CheckBox(Container* parent, Rect at, const Props& props) : CaptionedButton(parent, at, props) {
    QAbstractButton* w = nullptr;
    if (props.Style == vbButtonGraphical) {
        w = new WrappedCaption<QPushButton>(detail::qstr(props.Caption));
        w->setCheckable(true);
    } else {
        auto* box = new WholeAreaButton<WrappedCaption<QCheckBox>>(detail::qstr(props.Caption));
        // Needed to show vbGrayed. Qt's own click then steps an unchecked box to the partial
        // state, which the clicked handler overrides with the value in p_.
        box->setTristate(true);
        if (props.Alignment == vbRightJustify) box->setLayoutDirection(Qt::RightToLeft);
        w = box;
    }
    showCheckValue(w, props.Value);
    colour(w, props.BackColor, props.ForeColor);
    detail::attachWidget(*this, w);
    detail::installBridge(*this, w);
    // A user's click toggles between checked and unchecked and goes through Value.
    QObject::connect(w, &QAbstractButton::clicked, [this, w] {
        // Grayed counts as not checked: 0 and 2 go to 1, and 1 goes to 0.
        const int next = p_.Value == vbChecked ? vbUnchecked : vbChecked;
        Value(next);
        if (p_.Value != next) // a handler changed it back
            Value(p_.Value);
        showCheckValue(w, p_.Value);
    });
}

// p_ is written before Click runs, so a handler reads the new value, and setting that same value
// again inside it returns at once.
void CheckBox::Value(int v) {
    if (v == p_.Value) return;
    p_.Value = v;
    auto* w = widgetOf<QAbstractButton>(*this);
    const QSignalBlocker block(w);
    showCheckValue(w, v);
    Click();
}

// ---- OptionButton ----

OptionButton::OptionButton(Container* parent, Rect at, const Props& props)
    : CaptionedButton(parent, at, props) {
    auto* w = new WholeAreaButton<WrappedCaption<QRadioButton>>(detail::qstr(props.Caption));
    w->setAutoExclusive(false); // grouping follows the containers, done by Value
    w->setChecked(props.Value);
    colour(w, props.BackColor, props.ForeColor);
    detail::attachWidget(*this, w);
    detail::installBridge(*this, w);
    QObject::connect(w, &QRadioButton::clicked, [this, w] {
        if (p_.Value) {
            // With auto-exclusive off, Qt has already unchecked the chosen button when clicked
            // arrives, so it is checked again.
            const QSignalBlocker block(w);
            w->setChecked(true);
            Click(); // clicking the chosen option again still clicks
            return;
        }
        Value(true);
    });
}

void OptionButton::Value(bool v) {
    if (v == p_.Value) return;
    p_.Value = v;
    auto* w = widgetOf<QRadioButton>(*this);
    {
        const QSignalBlocker block(w);
        w->setChecked(v);
    }
    // Clearing an option chooses no other and runs no Click, so a group can have none chosen.
    if (!v) return;
    if (Container* parent = Parent()) {
        // Looks only at the container's direct children: options in a frame inside it are a group
        // of their own.
        for (Control* sibling : parent->Controls()) {
            auto* other = dynamic_cast<OptionButton*>(sibling);
            if (other && other != this && other->p_.Value) {
                other->p_.Value = false;
                auto* ow = widgetOf<QRadioButton>(*other);
                const QSignalBlocker block(ow);
                ow->setChecked(false);
            }
        }
    }
    Click();
}

// A caption set off with marks ("<<<  Cancel  >>>") is a Cancel too: its letters decide.
bool isCancelCaption(const std::string& caption) {
    // Keeps the letters only: "&Cancel" becomes "cancel" and matches, "Cancel all" becomes
    // "cancelall" and does not. The casts matter because isalpha and tolower are undefined for
    // negative char values.
    std::string plain;
    for (char c : caption)
        if (std::isalpha(static_cast<unsigned char>(c)))
            plain += char(std::tolower(static_cast<unsigned char>(c)));
    return plain == "cancel";
}

} // namespace forms
