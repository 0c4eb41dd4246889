/*
 * Keeps a flag raised while InputBox runs; the local object's destructor lowers it on return and
 * on an exception alike.
 */
#include "platform/forms/password_box.h"

#include "platform/forms/dialogs.h"

namespace forms {

namespace {

bool asking = false;

} // namespace

std::string PasswordBox(const std::string& prompt, const std::string& title) {
    struct Asking {
        Asking() { asking = true; }
        ~Asking() { asking = false; }
    } during;
    return InputBox(prompt, title);
}

bool askingForPassword() { return asking; }

} // namespace forms
