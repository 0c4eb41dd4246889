/*
 * Connects the results panel's logic to the launcher window's controls, so that ResultsPanel works
 * through the PanelView interface alone. The window's event handlers build a view for one command
 * and pass it to ResultsPanel together with the session. Calls then come back through the
 * overrides, which read or change the window's list and buttons or open dialogs.
 */
#pragma once
// The results panel's view on the launcher window.
#include "decoder/launcher/results_panel.h"

namespace decoder {

class LauncherWindow;

class LauncherPanelView : public PanelView {
public:
    explicit LauncherPanelView(LauncherWindow& window) : w_(window) {}

    void message(const std::string& text, const std::string& title) override;
    bool askYesNo(const std::string& text) override;
    std::optional<std::string> removeFile(const std::string& path) override;
    void endProgram() override;
    int selectedIndex() const override;
    std::string entry(int index) const override;
    int entryCount() const override;
    void setEntry(int index, const std::string& name) override;
    void removeEntry(int index) override;
    void disableFileButtons() override;
    bool askCarefully(const std::string& text, const std::string& title) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
    void openDocument(const std::string& path) override;
    void troubleWindow() override;
    void antivirusChooser() override;

private:
    // Borrowed, not owned: the window must outlive the view.
    LauncherWindow& w_;
};

} // namespace decoder
