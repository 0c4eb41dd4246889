#include "platform/forms/open_failure.h"

#include "platform/forms/dialogs.h"
#include "platform/system/process_start.h"
#include "platform/system/shell_open.h"

#include <QTimer>

#include <map>
#include <utility>

namespace forms {

namespace {

constexpr int kLatePollMs = 200; // how often the late answers of openers are looked for

// What the desktop lacks a program for: an address's scheme, a file's type, else the item itself.
std::string kindOf(const std::string& target) {
    const std::size_t colon = target.find("://");
    if (colon != std::string::npos && colon > 1) return target.substr(0, colon) + " addresses";
    const std::size_t name = target.find_last_of("\\/") + 1;
    const std::size_t dot = target.rfind('.');
    if (dot == std::string::npos || dot <= name || dot + 1 == target.size()) return "it";
    return "." + target.substr(dot + 1) + " files";
}

} // namespace

std::string openFailureText(long result, const std::string& target) {
    if (result > 32) return {};
    const std::string what = "Could not open " + target;
    switch (result) {
    case sys::SE_ERR_FNF: return what + " because it does not exist.";
    case sys::SE_ERR_NOASSOC:
        return what + " because no program on this desktop opens " + kindOf(target) + ".";
    case sys::SE_ERR_DDEFAIL: return what + " because the program for it could not open it.";
    default: return what + ".";
    }
}

namespace {

struct AwaitedOpen {
    std::string target;
    std::string lead;
    std::function<void()> onLateRefusal;
};

// The openers still answering, by task id, with what their message would name.
std::map<long, AwaitedOpen>& awaitedOpens() {
    static std::map<long, AwaitedOpen> awaited;
    return awaited;
}

// Shows the late answers of the openers awaited; looks again while any is awaited.
void showLateAnswers() {
    for (const sys::LateAnswer& answer : sys::takeLateOpenerAnswers()) {
        const auto found = awaitedOpens().find(answer.pid);
        if (found == awaitedOpens().end()) continue;
        const AwaitedOpen open = found->second;
        awaitedOpens().erase(found);
        MsgBox(open.lead + openFailureText(sys::openerRefusalResult(answer.exitStatus), open.target),
               vbOKOnly | vbExclamation);
        if (open.onLateRefusal) open.onLateRefusal();
    }
    if (!awaitedOpens().empty()) QTimer::singleShot(kLatePollMs, [] { showLateAnswers(); });
}

} // namespace

bool reportOpen(long result, const std::string& target, const std::string& lead,
                std::function<void()> onLateRefusal) {
    const std::string text = openFailureText(result, target);
    if (text.empty()) {
        // An opener still at work may yet say it could not: its answer is shown when it comes.
        if (const long opener = sys::openerStillAnswering(); opener > 0) {
            const bool polling = !awaitedOpens().empty();
            awaitedOpens()[opener] = {target, lead, std::move(onLateRefusal)};
            if (!polling) QTimer::singleShot(kLatePollMs, [] { showLateAnswers(); });
        }
        return true;
    }
    MsgBox(lead + text, vbOKOnly | vbExclamation);
    return false;
}

} // namespace forms
