#pragma once
// A window shown without taking the keyboard: a start-up picture that must not take the keyboard
// from the window the user is working in, another program's message box among them.
namespace forms {

class Form;

// Shows the form (modeless) without raising it or asking for the keyboard: the window manager
// leaves the keyboard where it is, and once the window is on screen it asks to go below that
// window when another program holds it.
void ShowWithoutActivating(Form& f);

} // namespace forms
