#pragma once
// The results panel's work apart from its window: opening a listed file after the virus-name list
// and the risky-type checks, renaming, erasing, the anti-virus run, help and exit. The listed
// names are files of the current directory.
#include "decoder/launcher/session.h"

#include "common/virus_warnings.h"

#include <optional>
#include <string>

namespace decoder {

// The panel's list and buttons, the dialogs and the windows it hands over to.
class PanelView : public common::WarningDialogs {
public:
    virtual int selectedIndex() const = 0; // -1 when nothing is selected
    virtual std::string entry(int index) const = 0;
    virtual int entryCount() const = 0;
    virtual void setEntry(int index, const std::string& name) = 0;
    virtual void removeEntry(int index) = 0;
    virtual void disableFileButtons() = 0; // Rename, Erase file and Virus check file

    // A Yes/No question with a question icon and No as the default; true for Yes.
    virtual bool askCarefully(const std::string& text, const std::string& title = {}) = 0;
    // An input box; nothing when cancelled.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) = 0;
    virtual void openDocument(const std::string& path) = 0; // the desktop's program for the file
    virtual void troubleWindow() = 0;                       // `DecodeTroubleWindow`, modeless
    virtual void antivirusChooser() = 0;                    // the chooser in its anti-virus mode
};

class ResultsPanel {
public:
    ResultsPanel(Session& session, PanelView& view) : session_(session), view_(view) {}

    void openSelected();    // double click on a listed file
    void renameSelected();  // "Rename"
    void eraseSelected();   // "Erase file"
    void scanSelected();    // "Virus check file"
    void scanCurrentFile(); // the launcher's "Virus Scan" option
    void help();
    void exit() { view_.endProgram(); }

    // Runs the anti-virus program on the file, or offers to set one up.
    void scan(const std::string& file);

private:
    // The listed file's path in the current directory.
    std::string pathOf(const std::string& name) const;
    // Renames a picture that lacks its extension; the path to open.
    std::string fixPictureName(int index, const std::string& path);

    Session& session_;
    PanelView& view_;
};

// A name typed for a file of the current folder: no folder, drive or "..".
bool isPlainFileName(const std::string& name);

} // namespace decoder
