/*
 * Builds the byte strings to try for one typed password by converting it with iconv and keeping
 * each result that is complete, not empty and not yet listed.
 */
#include "platform/zip/password_forms.h"

#include <algorithm>
#include <iconv.h>

namespace zipio {

namespace {

// The text in another encoding; empty when a character has no place there.
std::string converted(const std::string& utf8, const char* encoding) {
    const iconv_t cd = ::iconv_open(encoding, "UTF-8");
    if (cd == iconv_t(-1)) return {};
    // Four bytes for each input byte is more than these single-byte code pages need, so room never
    // runs out.
    std::string out(utf8.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* at = out.data();
    std::size_t outLeft = out.size();
    const bool whole = ::iconv(cd, &in, &inLeft, &at, &outLeft) != std::size_t(-1) && inLeft == 0;
    ::iconv_close(cd);
    if (!whole) return {};
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

std::vector<std::string> passwordForms(const std::string& typed) {
    std::vector<std::string> forms{typed};
    for (const char* encoding : {"CP1252", "CP437"}) {
        const std::string form = converted(typed, encoding);
        // "é" gives three forms, C3 A9, E9 and 82; plain ASCII such as "abc" gives just one.
        if (!form.empty() && std::find(forms.begin(), forms.end(), form) == forms.end())
            forms.push_back(form);
    }
    return forms;
}

} // namespace zipio
