/*
 * Turns the shown forms into text or a picture by walking the list of loaded forms and reading
 * their live state. The text comes from a recursive walk through each visible form's controls; the
 * picture is a grab of the first visible form's widget. Nothing is kept between calls, so each
 * result shows the moment it was asked for.
 */
#include "platform/forms/snapshot.h"

#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/internal/form_state.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/label.h"
#include "platform/forms/textbox.h"

#include <QImage>
#include <QWidget>

#include <cstdlib>

namespace forms {

namespace {

void describe(const Container& container, const std::string& indent, std::string& out) {
    for (const Control* c : container.Controls()) {
        // A hidden control is left out together with all it contains.
        if (!c->Visible()) continue;
        if (auto* l = dynamic_cast<const Label*>(c))
            out += indent + "label " + l->Caption() + "\n";
        else if (auto* b = dynamic_cast<const CommandButton*>(c))
            out += indent + "button " + b->Caption() + "\n";
        else if (auto* o = dynamic_cast<const OptionButton*>(c))
            out += indent + "option " + o->Caption() + "\n";
        else if (auto* k = dynamic_cast<const CheckBox*>(c))
            out += indent + "check " + k->Caption() + "\n";
        else if (auto* t = dynamic_cast<const TextBox*>(c))
            out += indent + "text " + t->Text() + "\n";
        else if (auto* f = dynamic_cast<const Frame*>(c))
            out += indent + "frame " + f->Caption() + "\n";
        // A container of a kind not named above adds no line itself, but its controls are still
        // listed, two spaces deeper.
        if (auto* inner = dynamic_cast<const Container*>(c)) describe(*inner, indent + "  ", out);
    }
}

} // namespace

bool holdingStill() {
    const char* still = std::getenv(kStillVariable);
    // A variable set to an empty string counts as not set.
    return still && *still;
}

std::string snapshotText() {
    std::string out;
    for (Form* f : detail::loadedForms()) {
        if (!f->Visible()) continue;
        out += "form " + f->Caption() + "\n";
        describe(*f, "  ", out);
    }
    return out;
}

bool saveScreenshot(const std::string& hostPath) {
    for (Form* f : detail::loadedForms()) {
        if (!f->Visible()) continue;
        const QImage shot = detail::Access::peer(*f)->widget->grab().toImage();
        // The first visible form decides the result: if its save fails, no other form is tried.
        return shot.save(detail::qstr(hostPath), "PNG");
    }
    return false;
}

} // namespace forms
