#pragma once
// What the decode steps show and ask: the program's window and its message boxes.
#include <cstdint>
#include <string>

namespace smalldecoder {

class DecoderWindow {
public:
    virtual ~DecoderWindow() = default;
    virtual void showWorking() = 0;                           // show the window and repaint it
    virtual void showInputLength(std::uint64_t bytes) = 0;    // the size line
    virtual void showOutputName(const std::string& name) = 0; // the output line, then repaint
    virtual void message(const std::string& text) = 0;        // OK only
    virtual bool askYesNo(const std::string& text) = 0;       // true for Yes
};

} // namespace smalldecoder
