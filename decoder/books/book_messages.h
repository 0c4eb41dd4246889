#pragma once
// How the picture-book routines speak to the user: a message box with an OK button.
#include <string>

namespace decoder::books {

class BookMessages {
public:
    virtual ~BookMessages() = default;
    virtual void message(const std::string& text) = 0;
};

} // namespace decoder::books
