#pragma once
// What a click on one of the launcher's six options does, told by the option labels' texts:
// the labels say whether a file is current and what kind of file it is.
#include <string>

namespace decoder {

enum class LauncherAction {
    Nothing,
    ChooseFile,  // no current file: the chooser opens
    OpenArchive, // a ZIP or HTX file
    ReadPics,    // a PICS file
    Decode,      // any other file
    VirusScan,
    CreateWizard,
    ViewContents,
    About,
    Exit,
    OtherPrograms,
};

// `index` is the option (1..6); apt1..apt3 the texts of the first three labels.
LauncherAction optionAction(int index, const std::string& apt1, const std::string& apt2,
                            const std::string& apt3);

} // namespace decoder
