#pragma once
// A window shown without taking the keyboard: a start-up picture that must not come up over the
// window the user is working in, another program's message box among them.
namespace forms {

class Form;

// Shows the form (modeless) without asking for the keyboard: the window manager leaves the
// keyboard where it is and stacks the window below the window that holds it.
void ShowWithoutActivating(Form& f);

} // namespace forms
