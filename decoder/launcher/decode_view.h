#pragma once
// What the launcher's decode shows and asks, so the decode steps run without widgets: the
// launcher panel, its status label and progress strip, the results list, message boxes, the
// opener, the program's end, and the two helper windows that take a file over.
#include <cstdint>
#include <string>
#include <vector>

namespace decoder {

class DecodeView {
public:
    virtual ~DecodeView() = default;

    virtual void showAndRepaint() = 0;                     // the launcher, drawn at once
    virtual void statusLabel(const std::string& text) = 0; // `Label3`
    virtual void resetMousePointer() = 0;

    // The progress strip `Picture5` and its cover `Picture6`.
    virtual void stripAtPanelLeft() = 0;
    virtual void stripVisible(bool visible) = 0;
    virtual void coverLeft(float twips) = 0; // moves the cover and repaints the strip

    // The results list `List3` and its panel `Picture2`.
    virtual std::vector<std::string> results() const = 0;
    virtual void addResult(const std::string& name) = 0;
    virtual void replaceResult(int index, const std::string& name) = 0;
    virtual void redrawResultsPanel() = 0; // hidden and shown again, the launcher panel shown
    // The launcher as it stands without a current file: results panel hidden, first captions.
    virtual void noFileState() = 0;

    virtual void message(const std::string& text) = 0;  // OK only
    virtual bool askYesNo(const std::string& text) = 0; // true for Yes
    virtual void openDocument(const std::string& path) = 0;
    virtual void endProgram() = 0;

    virtual void troubleWindow() = 0;                        // `DecodeTroubleWindow`, modeless
    virtual void namingDialog(const std::string& label) = 0; // `FolderLinkWindow` with its `Frame1`, modeless
};

} // namespace decoder
