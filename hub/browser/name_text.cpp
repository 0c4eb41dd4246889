/*
 * Cuts names by bytes for the extension tests and for display; both functions accept names shorter
 * than the cut.
 */
#include "hub/browser/name_text.h"

#include "platform/system/host_names.h"

namespace hub {

std::string lastChars(const std::string& text, std::size_t n) {
    return text.size() <= n ? text : text.substr(text.size() - n);
}

std::string shownName(const std::string& name, bool showExtensions) {
    // Without a dot find() returns npos and substr() keeps the whole name; "a.tar.gz" shows as
    // "a".
    return sys::visibleText(showExtensions ? name : name.substr(0, name.find('.')));
}

} // namespace hub
