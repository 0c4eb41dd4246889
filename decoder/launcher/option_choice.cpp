/*
 * Turns a click on an option into an action by reading label texts alone, with no state of its
 * own. Options 1 to 3 each depend on their own label, 4 to 6 are fixed, and any other index gives
 * Nothing.
 */
#include "decoder/launcher/option_choice.h"

#include "platform/system/ascii_case.h"

namespace decoder {

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The kind of the current file, from the last four characters of the first label.
LauncherAction openAction(const std::string& apt1) {
    if (startsWith(apt1, "Selec")) return LauncherAction::ChooseFile;
    // A text of four characters or fewer is taken whole. "TRIP.PICS" gives "pics" and "a.pic"
    // gives ".pic", which is why one ending is compared without its dot.
    const std::string tail = sys::lowerAscii(apt1.size() > 4 ? apt1.substr(apt1.size() - 4) : apt1);
    if (tail == ".zip" || tail == ".htx") return LauncherAction::OpenArchive;
    if (tail == "pics" || tail == ".pic") return LauncherAction::ReadPics;
    return LauncherAction::Decode;
}

} // namespace

LauncherAction optionAction(int index, const std::string& apt1, const std::string& apt2,
                            const std::string& apt3) {
    switch (index) {
    case 1: return openAction(apt1);
    case 2: return startsWith(apt2, "Virus") ? LauncherAction::VirusScan : LauncherAction::CreateWizard;
    case 3: return startsWith(apt3, "View") ? LauncherAction::ViewContents : LauncherAction::Nothing;
    case 4: return LauncherAction::About;
    case 5: return LauncherAction::Exit;
    case 6: return LauncherAction::OtherPrograms;
    default: return LauncherAction::Nothing;
    }
}

} // namespace decoder
