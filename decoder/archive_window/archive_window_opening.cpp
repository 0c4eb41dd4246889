// Opening the current archive with the program's own dialogs.
#include "decoder/archive_window/archive_window.h"
#include "decoder/archive_window/open_archive.h"

#include "decoder/launcher/failure_reason.h"

#include "platform/forms/password_box.h"

namespace decoder {

namespace {

class FormsOpeningDialogs : public OpeningDialogs {
public:
    void message(const std::string& text, const std::string& title) override {
        forms::MsgBox(text, forms::vbOKOnly, title);
    }
    bool askYesNo(const std::string& text) override {
        return forms::MsgBox(text, forms::vbYesNo) == forms::vbYes;
    }
    std::optional<std::string> removeFile(const std::string& path) override { return removeWithReason(path); }
    void endProgram() override { forms::End(); }
    std::string askPassword(const std::string& prompt) override { return forms::PasswordBox(prompt); }
};

} // namespace

void openArchiveWindow() {
    FormsOpeningDialogs dialogs;
    Program& p = program();
    switch (openarchive(p.zip, p.session, p.commandLine, dialogs)) {
    case Opening::LoadWindow: (void)archiveWindow.get(); break;
    case Opening::Ended: break;
    // Nothing opened: the launcher stays when it was there; after "/un" the program ends, as the
    // window's close would have.
    case Opening::Refused:
        if (p.session.archiveWindowMode != 1) forms::End();
        break;
    }
}

} // namespace decoder
