#pragma once
// What the program's windows share under the window manager: the icon they carry and the window
// the user is working in, which a secondary window is shown over.
namespace forms {

class Form;
class Picture;

namespace App {
// The icon of every window of the program that has none of its own (the task bar shows it).
void Icon(const Picture& icon);
} // namespace App

namespace Screen {
// The form the user is working in (the last one shown or activated), nullptr when none is: the
// owner a secondary window is shown with.
Form* ActiveForm();
} // namespace Screen

} // namespace forms
