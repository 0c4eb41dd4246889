/*
 * Holds the text in p_.Text and mirrors it in a Qt line edit or plain text edit, picked once from
 * MultiLine at construction. Typing arrives through fromWidget and writes from code through Text;
 * both store the new text before raising Change, so a handler reads the new value. The multi-line
 * widget counts a line end as one character where p_.Text may hold CR LF, so selection offsets are
 * converted on the way in and out. Selection is read from the live widget, with the stored numbers
 * only as a fallback.
 */
#include "platform/forms/textbox.h"

#include "platform/forms/internal/qt.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>

namespace forms {

namespace {

// Expects bare LF line ends, as toPlainText gives them; a CR LF passed in would come out as CR CR
// LF.
std::string toCrLf(const QString& s) {
    std::string in = detail::str(s), out;
    for (char c : in) {
        if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

QString fromCrLf(const std::string& s) {
    QString q = detail::qstr(s);
    // Pairs go first: were single CRs replaced before them, each CR LF would turn into two line
    // ends.
    q.replace("\r\n", "\n");
    q.replace('\r', '\n');
    return q;
}

// Offsets count characters of the text as the program holds it (CR LF counts two).
int widgetToText(const std::string& text, int widgetPos) {
    // The CR of a pair moves `pos` but not `seen`. In "a\r\nb" the widget's position 2, before the
    // b, becomes 3.
    int pos = 0, seen = 0;
    // Counted on the QString, in UTF-16 units, because the std::string's bytes would miscount text
    // beyond ASCII.
    const QString q = detail::qstr(text);
    for (qsizetype i = 0; i < q.size() && seen < widgetPos; ++i, ++pos) {
        if (q[i] == '\r' && i + 1 < q.size() && q[i + 1] == '\n') continue;
        ++seen;
    }
    return pos;
}

// The inverse of widgetToText: in "a\r\nb" offset 3 becomes 2. Offset 2, between CR and LF,
// becomes 1, the end of the first line.
int textToWidget(const std::string& text, int textPos) {
    int seen = 0;
    const QString q = detail::qstr(text);
    for (qsizetype i = 0; i < q.size() && i < textPos; ++i) {
        if (q[i] == '\r' && i + 1 < q.size() && q[i + 1] == '\n') continue;
        ++seen;
    }
    return seen;
}

} // namespace

TextBox::TextBox(Container* parent, Rect at, const Props& props)
    : Control(parent, at, commonOf(props)), p_(props) {
    p_.Font = inheritFont(parent, p_.Font);
    QWidget* w;
    if (p_.MultiLine) {
        auto* e = new QPlainTextEdit();
        // ScrollBars is a pair of bits, so 3 sets both. With a horizontal bar lines are left
        // unwrapped, which gives the bar something to scroll; otherwise they wrap at the box's
        // width.
        e->setWordWrapMode(p_.ScrollBars & 1 ? QTextOption::NoWrap
                                             : QTextOption::WrapAtWordBoundaryOrAnywhere);
        e->setVerticalScrollBarPolicy(p_.ScrollBars & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(p_.ScrollBars & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QObject::connect(e, &QPlainTextEdit::textChanged,
                         [this, e] { fromWidget(toCrLf(e->toPlainText())); });
        w = e;
    } else {
        auto* e = new QLineEdit();
        e->setFrame(p_.BorderStyle != 0);
        if (p_.MaxLength > 0) e->setMaxLength(p_.MaxLength);
        e->setAlignment(p_.Alignment == vbRightJustify ? Qt::AlignRight
                        : p_.Alignment == vbCenter     ? Qt::AlignHCenter
                                                       : Qt::AlignLeft);
        // textEdited comes only from the user's edits, whereas the plain text edit's textChanged
        // also follows setPlainText, which is why showText blocks signals.
        QObject::connect(e, &QLineEdit::textEdited, [this](const QString& t) { fromWidget(detail::str(t)); });
        w = e;
    }
    detail::attachWidget(*this, w);
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        detail::installBridge(*this, w, false);                  // keys and focus
        detail::installBridge(*this, m->viewport(), true, true); // the mouse lands on the viewport
    } else {
        detail::installBridge(*this, w, true, true);
    }
    // These need the widget attached, since each finds it through the peer. BackColor applies the
    // text colour as well.
    showText();
    Locked(p_.Locked);
    PasswordChar(p_.PasswordChar);
    BackColor(p_.BackColor);
}

TextBox::Props TextBox::snapshot() const { return withCommon(p_); }

void TextBox::showText() {
    QWidget* w = detail::Access::peer(*this)->widget;
    // Without the block, a multi-line text with a lone LF would come back through fromWidget as CR
    // LF, differ from p_.Text, overwrite it and raise a second Change.
    const QSignalBlocker block(w);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(detail::qstr(p_.Text));
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setPlainText(fromCrLf(p_.Text));
}

void TextBox::fromWidget(const std::string& typed) {
    if (typed == p_.Text) return;
    p_.Text = typed;
    Change();
}

void TextBox::Text(const std::string& v) {
    if (v == p_.Text) return;
    std::string text = v;
    // The stored text is cut as well as the shown one, since the line edit cuts by itself and the
    // two would otherwise differ. A limit of 3 turns "abcd" into "abc"; 0 means no limit, and
    // multi-line text is not cut.
    if (!p_.MultiLine && p_.MaxLength > 0 && int(detail::qstr(text).size()) > p_.MaxLength)
        text = detail::str(detail::qstr(text).left(p_.MaxLength));
    p_.Text = text;
    selStart_ = selLength_ = 0;
    showText();
    // Raised last, so a handler that reads or sets the text or selection meets a box already up to
    // date.
    Change();
}

void TextBox::Locked(bool v) {
    p_.Locked = v;
    QWidget* w = detail::Access::peer(*this)->widget;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(v);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setReadOnly(v);
}

void TextBox::PasswordChar(const std::string& v) {
    p_.PasswordChar = v;
    if (auto* e = qobject_cast<QLineEdit*>(detail::Access::peer(*this)->widget.data()))
        e->setEchoMode(v.empty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::BackColor(Colour c) {
    p_.BackColor = c;
    QWidget* w = detail::Access::peer(*this)->widget;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, detail::qcolour(c));
    pal.setColor(QPalette::Text, detail::qcolour(p_.ForeColor));
    w->setPalette(pal);
}

// Stores the colour and lets BackColor write it, as that sets both palette roles together.
void TextBox::ForeColor(Colour c) {
    p_.ForeColor = c;
    BackColor(p_.BackColor);
}

int TextBox::SelStart() const {
    QWidget* w = detail::Access::peer(const_cast<TextBox&>(*this))->widget;
    // A line edit's selectionStart is -1 when nothing is selected, so the caret's position answers
    // then.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return widgetToText(p_.Text, m->textCursor().selectionStart());
    return selStart_;
}

// Clamps to the text and drops any selection, leaving just a caret.
void TextBox::SelStart(int v) {
    const int len = int(detail::qstr(p_.Text).size());
    selStart_ = std::clamp(v, 0, len);
    selLength_ = 0;
    QWidget* w = detail::Access::peer(*this)->widget;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setCursorPosition(selStart_);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor c = m->textCursor();
        c.setPosition(textToWidget(p_.Text, selStart_));
        m->setTextCursor(c);
    }
}

int TextBox::SelLength() const {
    QWidget* w = detail::Access::peer(const_cast<TextBox&>(*this))->widget;
    if (auto* e = qobject_cast<QLineEdit*>(w)) return int(e->selectedText().size());
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        const QTextCursor c = m->textCursor();
        // Each end is converted on its own, so a selected CR LF line end counts two.
        return widgetToText(p_.Text, c.selectionEnd()) - widgetToText(p_.Text, c.selectionStart());
    }
    return selLength_;
}

void TextBox::SelLength(int v) {
    const int start = SelStart();
    const int len = int(detail::qstr(p_.Text).size());
    // Cut at the end of the text: with 10 characters and a start of 7, a length of 5 becomes 3.
    selLength_ = std::clamp(v, 0, len - start);
    QWidget* w = detail::Access::peer(*this)->widget;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setSelection(start, selLength_);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor c = m->textCursor();
        c.setPosition(textToWidget(p_.Text, start));
        // KeepAnchor leaves the anchor at the start and moves only the caret, which makes the
        // selection.
        c.setPosition(textToWidget(p_.Text, start + selLength_), QTextCursor::KeepAnchor);
        m->setTextCursor(c);
    }
}

std::string TextBox::SelText() const {
    const QString q = detail::qstr(p_.Text);
    return detail::str(q.mid(SelStart(), SelLength()));
}

void TextBox::SelText(const std::string& v) {
    // Both are read before Text runs, because it resets the selection. The caret ends up after the
    // inserted text, or at the text's end if MaxLength cut it shorter.
    const int start = SelStart(), len = SelLength();
    QString q = detail::qstr(p_.Text);
    q.replace(start, len, detail::qstr(v));
    Text(detail::str(q));
    SelStart(start + int(detail::qstr(v).size()));
}

} // namespace forms
