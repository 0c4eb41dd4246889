#include "platform/forms/testing/legibility.h"

#include "platform/forms/buttons.h"
#include "platform/forms/container.h"
#include "platform/forms/disk_boxes.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/label.h"
#include "platform/forms/lists.h"
#include "platform/forms/listview.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/scrollbar.h"
#include "platform/forms/shapes.h"
#include "platform/forms/textbox.h"
#include "platform/forms/timer.h"
#include "platform/forms/webbrowser.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <fstream>
#include <functional>
#include <numeric>
#include <optional>

namespace forms::testing {

using detail::Access;

namespace {

// What a window manager's frame adds around a window with a border and a title bar.
constexpr int kFrameSides = 8;
constexpr int kFrameTitleAndBottom = 28;
// A line of text may lose this much at an edge (its descent, a shadow's offset) and still be read
// whole.
constexpr int kDescentSlack = 1;
// An overlap smaller than this many pixels each way touches the text's edge (a picture's rectangle
// is a little larger than what it draws): it hides no letter.
constexpr int kTouch = 4;
// Two captions closer than this read as one word (a blank is three pixels at the usual size).
constexpr int kWordGap = 3;

const char* kindOf(const Control& c) {
    if (dynamic_cast<const Label*>(&c)) return "Label";
    if (dynamic_cast<const CommandButton*>(&c)) return "CommandButton";
    if (dynamic_cast<const CheckBox*>(&c)) return "CheckBox";
    if (dynamic_cast<const OptionButton*>(&c)) return "OptionButton";
    if (dynamic_cast<const Frame*>(&c)) return "Frame";
    if (dynamic_cast<const PictureBox*>(&c)) return "PictureBox";
    if (dynamic_cast<const TextBox*>(&c)) return "TextBox";
    if (dynamic_cast<const ComboBox*>(&c)) return "ComboBox";
    if (dynamic_cast<const FileListBox*>(&c)) return "FileListBox";
    if (dynamic_cast<const DirListBox*>(&c)) return "DirListBox";
    if (dynamic_cast<const DriveListBox*>(&c)) return "DriveListBox";
    if (dynamic_cast<const HScrollBar*>(&c)) return "HScrollBar";
    if (dynamic_cast<const VScrollBar*>(&c)) return "VScrollBar";
    if (dynamic_cast<const WebBrowser*>(&c)) return "WebBrowser";
    if (dynamic_cast<const ListBox*>(&c)) return "ListBox";
    if (dynamic_cast<const ListView*>(&c)) return "ListView";
    if (dynamic_cast<const Image*>(&c)) return "Image";
    if (dynamic_cast<const Shape*>(&c)) return "Shape";
    if (dynamic_cast<const forms::Line*>(&c)) return "Line";
    return "Control";
}

std::optional<std::string> captionOf(const Control& c) {
    if (auto* l = dynamic_cast<const Label*>(&c)) return l->Caption();
    if (auto* b = dynamic_cast<const CommandButton*>(&c)) return b->Caption();
    if (auto* b = dynamic_cast<const CheckBox*>(&c)) return b->Caption();
    if (auto* b = dynamic_cast<const OptionButton*>(&c)) return b->Caption();
    if (auto* f = dynamic_cast<const Frame*>(&c)) return f->Caption();
    return std::nullopt;
}

// A name a reader of the report finds the control by: its kind, its index in an array, and its
// caption (the first line, shortened) or else its place in twips.
std::string nameOf(const Control& c) {
    std::string name = kindOf(c);
    if (c.Index() >= 0) name += "(" + std::to_string(c.Index()) + ")";
    std::string caption = captionOf(c).value_or("");
    if (const auto nl = caption.find_first_of("\r\n"); nl != std::string::npos) caption.resize(nl);
    if (caption.size() > 40) caption = caption.substr(0, 40) + "...";
    if (!caption.empty()) return name + " \"" + caption + "\"";
    return name + " at " + std::to_string(c.Left()) + "," + std::to_string(c.Top());
}

// Caption text as drawn: "&&" one ampersand, a single "&" marks the access key and is not shown.
QString shownText(const std::string& caption, bool mnemonic) {
    const QString t = detail::qstr(caption);
    if (!mnemonic) return t;
    QString out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != '&') {
            out += t[i];
        } else if (i + 1 < t.size() && t[i + 1] == '&') {
            out += '&';
            ++i;
        }
    }
    return out;
}

// Whether the control and every container it lies in are visible.
bool shown(const Control& c) {
    for (const Control* at = &c; at; at = at->Parent())
        if (!at->Visible()) return false;
    return true;
}

// The control's rectangle in the window's pixels, and the part of it its containers let show.
struct Placed {
    Control* control = nullptr;
    QRect rect;                 // where it lies
    QRect visible;              // the part inside every container
    std::vector<Control*> path; // the control's containers from the form down, then itself
};

Placed place(Control& c, QWidget* window) {
    Placed p;
    p.control = &c;
    for (Control* at = &c; at; at = at->Parent()) p.path.insert(p.path.begin(), at);
    if (detail::Peer* peer = Access::peer(c); peer && peer->widget) {
        QWidget* w = peer->widget;
        p.rect = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    } else if (Container* parent = c.Parent()) {
        QWidget* host = detail::childHost(*parent);
        const QRect local = detail::pixelRect(Access::at(c));
        p.rect = host ? QRect(host->mapTo(window, local.topLeft()), local.size()) : QRect();
    }
    p.visible = p.rect;
    for (Container* parent = c.Parent(); parent; parent = parent->Parent()) {
        if (QWidget* host = detail::childHost(*parent))
            p.visible &= QRect(host->mapTo(window, QPoint(0, 0)), host->size());
    }
    return p;
}

QFont fontOf(const Control& c) {
    const Font* f = Access::font(c);
    return detail::qfont(f ? *f : Font{});
}

// Where a control's text lies (window pixels) and whether it fits; empty for no text.
struct TextPlace {
    QRect ink;
    std::string cut;         // why the text does not fit; empty when it does
    std::vector<QRect> runs; // a label's letters where they lie (blanks show nothing)
};

// The letters of a text laid out in `box` as a label lays it out (wrapped at blanks when
// `wrap`), each by its own outline: a control over a run of blanks, or beside a letter's
// descender, hides no letter.
std::vector<QRect> letterOutlines(const QFont& font, const QString& text, const QRect& box, int alignment,
                                  bool wrap) {
    const QFontMetrics fm(font);
    QTextLayout layout(text, font);
    QTextOption option{Qt::Alignment(alignment)};
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, y));
        y += fm.height();
    }
    layout.endLayout();
    std::vector<QRect> letters;
    for (int n = 0; n < layout.lineCount(); ++n) {
        const QTextLine line = layout.lineAt(n);
        for (int i = line.textStart(); i < line.textStart() + line.textLength(); ++i) {
            if (text[i].isSpace()) continue;
            const int x = box.left() + int(line.cursorToX(i));
            const int top = box.top() + int(line.y());
            letters.push_back(fm.tightBoundingRect(text.mid(i, 1)).translated(x, top + fm.ascent()));
        }
    }
    return letters;
}

std::string overBy(int needed, int has, const char* what) {
    return std::to_string(needed) + " px " + what + " needed, " + std::to_string(has) + " px there";
}

TextPlace labelText(const Label& l, const Placed& at) {
    TextPlace t;
    const QString text = shownText(l.Caption(), true);
    if (text.trimmed().isEmpty()) return t;
    const QFontMetrics fm(fontOf(l));
    QRect box = at.rect;
    if (l.BorderStyle()) box.adjust(2, 2, -2, -2);
    int flags = Qt::AlignTop;
    flags |= l.Alignment() == vbRightJustify ? Qt::AlignRight
             : l.Alignment() == vbCenter     ? Qt::AlignHCenter
                                             : Qt::AlignLeft;
    if (l.WordWrap() || !l.AutoSize()) flags |= Qt::TextWordWrap;
    const QRect needed = fm.boundingRect(QRect(box.left(), box.top(), box.width(), 100000), flags, text);
    t.ink = needed & box;
    for (const QRect& letter :
         letterOutlines(fontOf(l), text, box, flags & Qt::AlignHorizontal_Mask, flags & Qt::TextWordWrap))
        t.runs.push_back(letter & box);
    if (needed.width() > box.width())
        t.cut = "text cut: " + overBy(needed.width(), box.width(), "wide");
    else if (needed.height() > box.height() + kDescentSlack)
        t.cut = "text cut: " + overBy(needed.height(), box.height(), "high") + " (one line " +
                std::to_string(fm.horizontalAdvance(text)) + " px, " + std::to_string(box.width()) +
                " px wide)";
    return t;
}

// Push buttons, check boxes and option buttons: the style's contents area beside the mark,
// where the caption wraps at blanks when one line is too wide.
TextPlace buttonText(const Control& c, const Placed& at) {
    TextPlace t;
    detail::Peer* peer = Access::peer(const_cast<Control&>(c));
    auto* button = peer ? qobject_cast<QAbstractButton*>(peer->widget.data()) : nullptr;
    if (!button || !button->icon().isNull()) return t;
    const QString text = shownText(detail::str(button->text()), true);
    if (text.trimmed().isEmpty()) return t;
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    const bool push = dynamic_cast<const CommandButton*>(&c) != nullptr;
    const bool check = dynamic_cast<const CheckBox*>(&c) != nullptr;
    if (check && static_cast<const CheckBox&>(c).snapshot().Style == vbButtonGraphical) return t;
    const QStyle::SubElement contents = push    ? QStyle::SE_PushButtonContents
                                        : check ? QStyle::SE_CheckBoxContents
                                                : QStyle::SE_RadioButtonContents;
    QRect area = button->style()->subElementRect(contents, &opt, button);
    if (area.isEmpty()) area = button->rect();
    const QFontMetrics fm(button->font());
    const int flags = (push ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextWordWrap;
    const QRect needed = fm.boundingRect(QRect(0, 0, area.width(), 100000), flags, text);
    QRect ink(QPoint(0, 0), needed.size());
    ink.moveCenter(area.center());
    if (!push) ink.moveLeft(area.left());
    t.ink = ink.translated(at.rect.topLeft()) & at.rect;
    if (needed.width() > area.width())
        t.cut = "text cut: " + overBy(needed.width(), area.width(), "wide");
    else if (needed.height() > area.height() + kDescentSlack)
        t.cut = "text cut: " + overBy(needed.height(), area.height(), "high") + " (one line " +
                std::to_string(fm.horizontalAdvance(text)) + " px, " + std::to_string(area.width()) +
                " px wide)";
    return t;
}

TextPlace frameText(const Frame& f, const Placed& at) {
    TextPlace t;
    const QString text = detail::qstr(f.Caption());
    if (text.trimmed().isEmpty()) return t;
    const QFontMetrics fm(fontOf(f));
    // The caption sits in a gap of the border from 8 px in, with 2 px on either side.
    const int needed = 8 + fm.horizontalAdvance(text) + 4;
    t.ink = QRect(at.rect.left() + 10, at.rect.top(), fm.horizontalAdvance(text), fm.height()) & at.rect;
    if (needed > at.rect.width()) t.cut = "text cut: " + overBy(needed, at.rect.width(), "wide");
    return t;
}

TextPlace textOf(const Control& c, const Placed& at) {
    if (auto* l = dynamic_cast<const Label*>(&c)) return labelText(*l, at);
    // A list's rows are text too: whatever lies over a list that holds rows hides some of them.
    if (auto* list = dynamic_cast<const ListBox*>(&c); list && list->ListCount() > 0)
        return {at.visible, {}, {}};
    if (auto* f = dynamic_cast<const Frame*>(&c)) return frameText(*f, at);
    if (dynamic_cast<const CommandButton*>(&c) || dynamic_cast<const CheckBox*>(&c) ||
        dynamic_cast<const OptionButton*>(&c))
        return buttonText(c, at);
    return {};
}

// What a control hides of whatever lies under it: its whole rectangle, the letters of a
// transparent label, nothing for an outline or a line.
std::vector<QRect> coverOf(const Control& c, const Placed& at) {
    if (dynamic_cast<const forms::Line*>(&c) || dynamic_cast<const Timer*>(&c) ||
        dynamic_cast<const ImageList*>(&c))
        return {};
    if (auto* s = dynamic_cast<const Shape*>(&c)) {
        // An outline hides only its edge; a filled shape hides what it covers.
        if (s->FillStyle() == 1 && s->snapshot().BackStyle == 0) return {};
        return {at.visible};
    }
    if (auto* i = dynamic_cast<const Image*>(&c)) {
        if (i->Picture().empty()) return {};
        return {at.visible};
    }
    if (auto* l = dynamic_cast<const Label*>(&c); l && l->BackStyle() == vbTransparent) {
        const TextPlace text = labelText(*l, at);
        if (text.runs.empty()) return {text.ink & at.visible};
        std::vector<QRect> letters;
        for (const QRect& run : text.runs) letters.push_back(run & at.visible);
        return letters;
    }
    return {at.visible};
}

bool windowed(const Control& c) { return !c.isWindowless(); }

int zIndex(const Control& c) {
    const auto& siblings = c.Parent()->Controls();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == &c) return int(i);
    return -1;
}

// Whether `top` is drawn over `under`: a control inside another is over it; among the two
// branches of their nearest common container, windows lie over windowless controls, and among
// equals the later one in the z-order.
bool drawnOver(const Placed& top, const Placed& under) {
    size_t i = 0;
    while (i < top.path.size() && i < under.path.size() && top.path[i] == under.path[i]) ++i;
    if (i == under.path.size()) return true; // under contains top
    if (i == top.path.size()) return false;  // top contains under
    const Control& a = *top.path[i];
    const Control& b = *under.path[i];
    if (windowed(a) != windowed(b)) return windowed(a);
    return zIndex(a) > zIndex(b);
}

// A container's own area is not over its children's text, only its children are.
bool isAncestor(const Placed& top, const Placed& under) {
    return std::find(under.path.begin(), under.path.end(), top.control) != under.path.end();
}

// Whether a control paints its whole rectangle, hiding everything under it.
bool opaque(const Control& c) {
    if (auto* l = dynamic_cast<const Label*>(&c)) return l->BackStyle() == vbOpaque;
    if (auto* s = dynamic_cast<const Shape*>(&c)) return s->FillStyle() == 0 || s->snapshot().BackStyle != 0;
    if (dynamic_cast<const Image*>(&c) || dynamic_cast<const forms::Line*>(&c)) return false;
    return !c.isWindowless();
}

// Two labels with one caption laid over each other are one text drawn with its shadow.
bool shadowOf(const Control& a, const Control& b) {
    auto* x = dynamic_cast<const Label*>(&a);
    auto* y = dynamic_cast<const Label*>(&b);
    return x && y && x->Caption() == y->Caption();
}

void collect(Container& c, std::vector<Control*>& out) {
    for (Control* child : c.Controls()) {
        out.push_back(child);
        if (auto* inner = dynamic_cast<Container*>(child)) collect(*inner, out);
    }
}

} // namespace

std::vector<LegibilityFinding> legibilityFindings(Form& form) {
    std::vector<LegibilityFinding> findings;
    QWidget* window = Access::peer(form)->widget;

    const bool framed = form.BorderStyle() != vbBSNone;
    const int outerWidth = window->width() + (framed ? kFrameSides : 0);
    const int outerHeight = window->height() + (framed ? kFrameTitleAndBottom : 0);
    if (outerWidth > kSmallestScreenWidth || outerHeight > kSmallestScreenHeight)
        findings.push_back({"window", "window too large: " + std::to_string(outerWidth) + " x " +
                                          std::to_string(outerHeight) + " px with its frame"});

    std::vector<Control*> all;
    collect(form, all);
    std::vector<Placed> placed;
    for (Control* c : all) {
        if (!shown(*c)) continue;
        Placed p = place(*c, window);
        // A sliver of a control at a container's edge is a control the design put out of sight.
        if (p.visible.width() < kTouch || p.visible.height() < kTouch) continue;
        placed.push_back(std::move(p));
    }

    for (const Placed& under : placed) {
        const TextPlace text = textOf(*under.control, under);
        if (text.ink.isEmpty() && text.cut.empty()) continue;
        const QRect ink = text.ink;
        // A control that another one hides whole is not part of the face the user sees: it
        // shows no cut or half-covered text to misread.
        const auto hiddenWhole = [&] {
            for (const Placed& top : placed) {
                if (top.control == under.control || !drawnOver(top, under) || isAncestor(top, under) ||
                    !opaque(*top.control))
                    continue;
                const auto inside = [&](const QRect& part) {
                    const QRect shown = part & under.visible;
                    return shown.isEmpty() || top.visible.contains(shown);
                };
                if (text.runs.empty() ? inside(ink) : std::all_of(text.runs.begin(), text.runs.end(), inside))
                    return true;
            }
            return false;
        };
        if (hiddenWhole()) continue;
        if (!text.cut.empty()) findings.push_back({nameOf(*under.control), text.cut});
        if (!under.visible.adjusted(-kDescentSlack, -kDescentSlack, kDescentSlack, kDescentSlack)
                 .contains(ink)) {
            // Part of the text lies outside a container: the container cuts it.
            if (text.cut.empty()) {
                const QRect shown = ink & under.visible;
                const int outside = std::max({shown.left() - ink.left(), ink.right() - shown.right(),
                                              shown.top() - ink.top(), ink.bottom() - shown.bottom()});
                findings.push_back({nameOf(*under.control),
                                    "text cut by its container: " + std::to_string(outside) + " px outside"});
            }
        }
        for (const Placed& top : placed) {
            if (top.control == under.control || !drawnOver(top, under) || isAncestor(top, under)) continue;
            if (shadowOf(*top.control, *under.control)) continue;
            const std::vector<QRect> covers = coverOf(*top.control, top);
            const auto hides = [&](const QRect& part) {
                return std::any_of(covers.begin(), covers.end(), [&](const QRect& cover) {
                    const QRect hidden = cover & part;
                    return hidden.width() >= kTouch && hidden.height() >= kTouch;
                });
            };
            if (text.runs.empty() ? !hides(ink) : std::none_of(text.runs.begin(), text.runs.end(), hides))
                continue;
            findings.push_back({nameOf(*under.control), "text covered by " + nameOf(*top.control)});
        }
    }
    // Two captions on one line read as one when no blank's width parts them.
    std::vector<std::pair<const Placed*, TextPlace>> lines;
    for (const Placed& p : placed)
        if (auto* l = dynamic_cast<const Label*>(p.control)) {
            TextPlace t = labelText(*l, p);
            if (!t.runs.empty()) lines.emplace_back(&p, std::move(t));
        }
    for (const auto& [left, leftText] : lines) {
        const QRect a =
            std::accumulate(leftText.runs.begin(), leftText.runs.end(), QRect(), std::bit_or<QRect>());
        for (const auto& [right, rightText] : lines) {
            if (left == right || shadowOf(*left->control, *right->control)) continue;
            const QRect b =
                std::accumulate(rightText.runs.begin(), rightText.runs.end(), QRect(), std::bit_or<QRect>());
            const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
            const int gap = b.left() - a.right() - 1;
            if (b.left() > a.left() && shared * 2 > std::min(a.height(), b.height()) && gap > -kTouch &&
                gap < kWordGap)
                findings.push_back({nameOf(*left->control), "text runs into " + nameOf(*right->control)});
        }
    }
    return findings;
}

bool AllowList::allows(const std::string& window, const LegibilityFinding& f) const {
    for (const LegibilityAllowance& a : entries) {
        const bool anyFace = !a.window.empty() && a.window.back() == '*';
        const bool sameWindow =
            anyFace ? window.starts_with(a.window.substr(0, a.window.size() - 1)) : window == a.window;
        if (sameWindow && a.control == f.control) return true;
    }
    return false;
}

namespace {
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}
} // namespace

AllowList readAllowList(const std::string& hostPath) {
    AllowList list;
    std::ifstream in(hostPath);
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == '#') continue;
        const auto bar1 = t.find(" | ");
        const auto bar2 = bar1 == std::string::npos ? bar1 : t.find(" | ", bar1 + 3);
        if (bar2 == std::string::npos) {
            list.faults.push_back(t);
            continue;
        }
        LegibilityAllowance a{trimmed(t.substr(0, bar1)), trimmed(t.substr(bar1 + 3, bar2 - bar1 - 3)),
                              trimmed(t.substr(bar2 + 3))};
        if (a.window.empty() || a.control.empty() || a.reason.empty())
            list.faults.push_back(t);
        else
            list.entries.push_back(std::move(a));
    }
    return list;
}

} // namespace forms::testing
