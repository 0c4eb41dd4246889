#pragma once
// The program's one window: the mode word, the file name, the size and output lines, framed by
// two rectangles. Its Load is the whole program: refuse, decode or encode, then end.
#include "smalldecoder/decoder_window.h"

#include "platform/forms/forms.h"

#include <string>

namespace smalldecoder {

// The program's argument, the command line after the program's name.
void setProgramArgument(const std::string& argument);

class SmallDecoderWindow : public forms::Form, public DecoderWindow {
public:
    SmallDecoderWindow();

    // Design-time controls.
    forms::ControlArray<forms::Line> Line1;
    forms::ControlArray<forms::Line> Line2;
    forms::ControlArray<forms::Label> Label1;
    forms::ControlArray<forms::Label> Label2;
    forms::Label Label3;
    forms::Label Label4;

    // The argument without its first character.
    std::string commandPath;

    // What the decode steps show and ask.
    void showWorking() override;
    void showInputLength(std::uint64_t bytes) override;
    void showOutputName(const std::string& name) override;
    void message(const std::string& text) override;
    bool askYesNo(const std::string& text) override;

private:
    void Form_Load();
    void setMode(const std::string& word);
    void setName(const std::string& name);
    void centre();
    void encode(const struct StartRequest& request);
};

extern forms::FormRef<SmallDecoderWindow> smallDecoderWindow;

} // namespace smalldecoder
