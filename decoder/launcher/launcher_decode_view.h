/*
 * Declares the launcher window's implementation of DecodeView, through which a decode shows its
 * progress and results and puts questions to the user. The object owns no controls: it keeps a
 * reference to the window, which must outlive it, and the time of the last progress repaint.
 */
#pragma once
// The decode's view on the launcher window.
#include "decoder/launcher/decode_view.h"

#include <chrono>
#include <optional>

namespace decoder {

class LauncherWindow;

class LauncherDecodeView : public DecodeView {
public:
    explicit LauncherDecodeView(LauncherWindow& window) : w_(window) {}

    void showAndRepaint() override;
    void statusLabel(const std::string& text) override;
    void resetMousePointer() override;
    void stripAtPanelLeft() override;
    void stripVisible(bool visible) override;
    void coverLeft(float twips) override;
    std::vector<std::string> results() const override;
    void addResult(const std::string& name) override;
    void replaceResult(int index, const std::string& name) override;
    void redrawResultsPanel() override;
    void noFileState() override;
    void message(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    void openDocument(const std::string& path) override;
    void endProgram() override;
    void troubleWindow() override;
    void namingDialog(const std::string& label) override;

private:
    // Limits coverLeft to one repaint in 40 ms, so at most 25 a second.
    static constexpr std::chrono::milliseconds kRepaintEvery{40};
    LauncherWindow& w_;
    // Empty until coverLeft first draws, so each new view shows its first position without
    // waiting.
    std::optional<std::chrono::steady_clock::time_point> lastRepaint_;
};

} // namespace decoder
