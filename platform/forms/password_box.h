#pragma once
// The input box for a password: what is typed shows as dots. It goes through the dialog service
// like any input box; while it is asked, the services can tell it is a password box.
#include <string>

namespace forms {

// The typed password; "" when cancelled.
std::string PasswordBox(const std::string& prompt, const std::string& title = "");

// Whether the input box being asked right now is a password box.
bool askingForPassword();

} // namespace forms
