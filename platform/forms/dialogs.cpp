#include "platform/forms/dialogs.h"

#include "platform/forms/app.h"
#include "platform/forms/internal/modal_state.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/menu.h"
#include "platform/forms/password_box.h"
#include "platform/forms/popup_menu.h"
#include "platform/forms/screen_place.h"
#include "platform/forms/snapshot.h"
#include "platform/system/host_names.h"

#include <QColorDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>

#include <cstdlib>
#include <fstream>

namespace forms {

namespace {

QWidget* dialogParent() {
    Form* f = detail::activeForm();
    return f ? detail::formSurface(*f)->window() : nullptr;
}

// Adds a message box to the log a test asked for.
void logMessage(const QString& title, const QString& text) {
    const char* path = std::getenv(kMessageLogVariable);
    if (!path || !*path) return;
    std::ofstream(path, std::ios::app | std::ios::binary) << detail::str(title) << '\n'
                                                          << detail::str(text) << "\n\f\n"
                                                          << std::flush;
}

// A box as narrow as a short message would leave its frame no room for the title: the window
// manager cuts it down to a letter and dots. The box is made wide enough for the whole title
// beside the frame's buttons (a box's own layout sizes it, so the room is a spacer in it).
void keepTitleWhole(QMessageBox& box) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    constexpr int kFrameButtonsRoom = 140; // close, maximise and minimise buttons, the frame's edges
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kFrameButtonsRoom;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// A box over no window of the program (a start-up error, say) is centred on the screen, where a
// second copy of the program would put its box exactly over the first's: a later copy's box stands
// a step aside, as its windows do. A box over a window follows that window.
template <class Box>
class OwnPlaceBox : public Box {
public:
    using Box::Box;

protected:
    void showEvent(QShowEvent* event) override {
        Box::showEvent(event); // sized and centred by the toolkit
        if (this->parentWidget() || event->spontaneous()) return;
        const int t = Screen::TwipsPerPixelX();
        const QRect frame = this->frameGeometry();
        const ScreenPlace at =
            placeForThisCopy(frame.x() * t, frame.y() * t, frame.width() * t, frame.height() * t);
        this->move(at.Left / t, at.Top / t);
    }
};

// The real dialogs, as windows of their own.
class WindowDialogs : public DialogService {
public:
    int messageBox(const MessageRequest& r) override {
        OwnPlaceBox<QMessageBox> box(dialogParent());
        box.setWindowTitle(detail::qstr(r.title));
        // A carriage return alone breaks the line, as CR LF does.
        QString text = detail::qstr(r.prompt);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        box.setText(text);
        switch (r.buttons & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        struct Choice {
            QMessageBox::StandardButton button;
            int answer;
        };
        std::vector<Choice> choices;
        switch (r.buttons & 7) {
        case vbOKCancel: choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore:
            choices = {{QMessageBox::Abort, vbAbort},
                       {QMessageBox::Retry, vbRetry},
                       {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo: choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: choices = {{QMessageBox::Ok, vbOK}}; break;
        }
        for (const Choice& c : choices) box.addButton(c.button);
        const size_t defaultIndex = (r.buttons & vbDefaultButton3)   ? 2
                                    : (r.buttons & vbDefaultButton2) ? 1
                                                                     : 0;
        if (defaultIndex < choices.size()) box.setDefaultButton(choices[defaultIndex].button);
        keepTitleWhole(box);
        logMessage(box.windowTitle(), text);
        const auto clicked = QMessageBox::StandardButton(box.exec());
        for (const Choice& c : choices)
            if (c.button == clicked) return c.answer;
        // Closed by the window's close box: the answer of Cancel where there is one.
        for (const Choice& c : choices)
            if (c.answer == vbCancel) return vbCancel;
        return choices.front().answer;
    }

    std::optional<std::string> inputBox(const InputRequest& r) override {
        OwnPlaceBox<QInputDialog> box(dialogParent());
        box.setWindowTitle(detail::qstr(r.title));
        box.setLabelText(detail::qstr(r.prompt));
        box.setTextValue(detail::qstr(r.defaultText));
        box.setTextEchoMode(askingForPassword() ? QLineEdit::Password : QLineEdit::Normal);
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        return detail::str(box.textValue());
    }

    std::optional<Colour> chooseColour(Colour initial) override {
        const QColor c = QColorDialog::getColor(detail::qcolour(initial), dialogParent());
        if (!c.isValid()) return std::nullopt;
        return detail::fromQColor(c);
    }

    Menu* popupMenu(Menu& menu, int x, int y) override {
        QMenu popup;
        Menu* picked = nullptr;
        detail::fillQMenu(popup, menu, [&picked](Menu* m) { picked = m; });
        popup.exec(QPoint(x, y));
        detail::reportPointerAfterPopup();
        return picked;
    }
};

DialogService* g_service = nullptr;

} // namespace

DialogService& dialogs() {
    static WindowDialogs* real = new WindowDialogs();
    return g_service ? *g_service : *real;
}

void setDialogService(DialogService* service) { g_service = service; }

// A message names files from outside: a mark in a name that turns the drawing order would turn
// the words around it too ("readme<U+202E>txt.exe" read as a text file), so each is shown by its
// code, as the lists show it.
int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    detail::ensureApplication();
    const detail::ModalScope box(nullptr);
    return dialogs().messageBox({sys::visibleDirectionMarks(prompt),
                                 sys::visibleDirectionMarks(title.empty() ? App::Title() : title), buttons});
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    detail::ensureApplication();
    const detail::ModalScope box(nullptr);
    auto answer =
        dialogs().inputBox({sys::visibleDirectionMarks(prompt),
                            sys::visibleDirectionMarks(title.empty() ? App::Title() : title), defaultText});
    return answer ? *answer : std::string();
}

bool ChooseColour(Colour& colour) {
    detail::ensureApplication();
    std::optional<Colour> answer;
    {
        const detail::ModalScope box(nullptr);
        answer = dialogs().chooseColour(colour);
    }
    if (!answer) return false;
    colour = *answer;
    return true;
}

bool TrackPopupMenu(Menu& menu, int x, int y) { return TrackPopupMenu(menu, x, y, {}); }

bool TrackPopupMenu(Menu& menu, int x, int y, const std::function<void()>& closed) {
    detail::ensureApplication();
    menu.Click(); // the submenu's own Click runs as it opens
    Menu* chosen = nullptr;
    {
        const detail::ModalScope popup(nullptr);
        chosen = dialogs().popupMenu(menu, x, y);
    }
    if (closed) closed();
    if (!chosen || !chosen->Enabled()) return false;
    chosen->Click();
    return true;
}

} // namespace forms
