#pragma once
// Keys held down. The keyboard repeats a held key as further presses; one press acts once, so
// the repeats reach no window, except those of the keys that move (arrows, pages, Home, End)
// and of typing in a text box, which repeat as users expect.
class QKeyEvent;
class QWidget;

namespace forms::detail {

// Whether a key press or release is one of the keyboard's repeats of a key held down. `seen`
// takes every key event first: the X server repeats a held key as a release and a press at one
// time, and the toolkit marks the pair as a repeat only when it sees both at once, which a busy
// program may not.
class KeyRepeats {
public:
    void seen(const QKeyEvent& k);
    bool isRepeat(const QKeyEvent& k) const;

private:
    int lastReleasedKey_ = 0;
    unsigned long long lastReleaseTime_ = 0;
};

// Whether a repeat of this key may reach `receiver`: a key that moves, or typing in a box that
// takes text.
bool repeatsAsTyped(QWidget* receiver, const QKeyEvent& k);

// A key a control heard goes on to the windows around it when the control's window leaves it
// unused: the controls there (the form with its KeyPreview, a panel) do not hear it again.
void keyHeardByControl(const QKeyEvent& k);
bool keyHeardAlready(const QKeyEvent& k);

// The one record of repeats the program's key filters share.
KeyRepeats& keyRepeats();

// Swallows the repeats of held keys before any window hears them (once per application).
void watchHeldKeys();

} // namespace forms::detail
