#pragma once
// The program's start: its one argument names the board window to open. "1" to "3" are levels
// this program does not have; "4" and "5" open the 4D board (the latter at half level); anything
// else, nothing included, opens the 3D board.
#include "platform/forms/forms.h"

#include <string>

namespace game::start {

enum class StartChoice { Notice, Board4D, Board4DHalf, Board3D };

// The argument is compared whole and exactly: "4 " or "04" are not "4".
StartChoice chooseStart(const std::string& argument);

inline const std::string kLevelNotice =
    "Could not fit this level in, only the 3D and 4D levels fit in this mini version. Please see the whole "
    "game "
    "at https://hexaro.example.org/ to try it. Sorry, tried to put it here but made .exe too big.";

// The program's argument, the command line after the program's name.
void setProgramArgument(const std::string& argument);

// The invisible start-up form: its Load records the base folder, opens the board window the
// argument names (or shows the notice) and unloads the form.
class StartUpForm : public forms::Form {
public:
    StartUpForm();

private:
    void Form_Load();
};

extern forms::FormRef<StartUpForm> startUpForm;

} // namespace game::start
