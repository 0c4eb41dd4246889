#pragma once
// A window shown over its owner: the owner takes no key or click while it is up (a box of its
// own), and the call returns at once, as a modeless Show does.
namespace forms {

class Form;

// Shows `f` over `owner`; without one, over the window it was shown over before (while that is
// still up), else over the window it is opened from (the active one).
void ShowOverOwner(Form& f, Form* owner = nullptr);

} // namespace forms
