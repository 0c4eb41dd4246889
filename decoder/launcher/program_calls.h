#pragma once
// The calls the running program makes from its launcher into the routines built so far.
#include "decoder/launcher/launcher_calls.h"
#include "decoder/launcher/launcher_chooser_side.h"

namespace decoder {

class ProgramCalls : public LauncherCalls {
public:
    void undec(const std::string& path) override;
    void scanbutt() override;
    void contentsWindow() override;
    std::string currentFilePath() override;
    void chooserForOpening() override;
    void antivirusChooser() override;
    void chooserForAdding() override;
    void createWizard() override;
    void chooserForWizard(const std::string& caption) override;
    void chooserFavourites(const std::vector<std::string>& names,
                           const std::vector<std::string>& paths) override;
    void xpmenucheck() override;
    void readpics(const std::string& path) override;
    void closePictureViewer() override;
    void pictureDirectoryChooser() override;
    void favouritePictureLists() override;
    void favouritesInPanel() override;
    // The picture-book wizard, as designed or set up to make a PICS file.
    void pictureBookWizard() override;
    void picsMaker() override;

    // The archive window and the launcher behind it.
    void openarchive() override;
    ExtractionReport extractIntoWorkDir(EntryRows& rows) override;
    void hideBehindArchiveWindow() override;
    void showAfterArchiveWindow() override;

    // The book reader, for a book from the archive window and for the wizard's sizing round.
    BookReader* bookReader() override;
    void sizeBookReader(const std::string& firstPage) override;

private:
    LauncherChooserSide chooserSide_;
};

} // namespace decoder
