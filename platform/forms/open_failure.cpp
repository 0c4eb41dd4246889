#include "platform/forms/open_failure.h"

#include "platform/forms/dialogs.h"
#include "platform/system/shell_open.h"

namespace forms {

std::string openFailureText(long result, const std::string& target) {
    if (result > 32) return {};
    const std::string what = "Could not open " + target;
    switch (result) {
    case sys::SE_ERR_FNF: return what + " because it does not exist.";
    case sys::SE_ERR_NOASSOC: return what + " because no program on this computer could be started for it.";
    case sys::SE_ERR_DDEFAIL: return what + " because the program for it could not open it.";
    default: return what + ".";
    }
}

bool reportOpen(long result, const std::string& target, const std::string& lead) {
    const std::string text = openFailureText(result, target);
    if (text.empty()) return true;
    MsgBox(lead + text, vbOKOnly | vbExclamation);
    return false;
}

} // namespace forms
