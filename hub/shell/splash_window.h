#pragma once
// The splash window, the program's start-up object: its load sets the hub's directories,
// and five seconds later its timer hands over to the main window.
#include "platform/forms/forms.h"

namespace hub {

class SplashWindow : public forms::Form {
public:
    SplashWindow();

    forms::Image Image1;
    forms::Line Line1;
    forms::Timer Timer1;

    void Form_Load();
    void timer1_Timer();
    void fukme();

    // Kept for callers that never came: two do nothing, one sizes the splash to a picture.
    void capp() {}
    void rago() {}
    void picme(const forms::Picture& picture);
};

inline forms::FormRef<SplashWindow> splashWindow;

// Starts the hub: loads and shows the splash.
void startHub();

} // namespace hub
