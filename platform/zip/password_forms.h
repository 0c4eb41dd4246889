#pragma once
// A password as the archive's maker may have stored it. The programs hold typed text as UTF-8;
// an archive made by another tool may have encrypted with the same characters in a Windows or
// DOS code page. Each form is the whole password: nothing is ever cut or trimmed.
#include <string>
#include <vector>

namespace zipio {

// The typed password (UTF-8) first, then its Windows-1252 and code page 437 bytes where those
// differ from it and hold every character.
std::vector<std::string> passwordForms(const std::string& typed);

} // namespace zipio
