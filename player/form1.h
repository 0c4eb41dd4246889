#pragma once
// The player's main window: a borderless rounded window with the title line, the song list,
// the CD button, the transport row and the progress bar. Start-up reads the command line and
// media.ini and starts what the command line asks; unloading stops, saves and ends.
#include "player/command_line.h"
#include "player/playback.h"
#include "player/settings_file.h"

#include "platform/forms/forms.h"

#include <cstdint>
#include <string>

namespace player {

// The command line after the program's name, set before the window first loads.
void setCommandLine(const std::string& commandLine);

class Form1 : public forms::Form {
public:
    Form1();

    // Owned state: the saved settings and the engine that plays.
    PlayerSettings settings;
    Playback engine{settings};
    std::string appDir;
    std::string playlistDir;
    std::string barMode = "big";
    int loadDone = 0;

    // Drags, the menu bar's highlight and the exit request (set by the menus).
    int dragging = 0;
    std::int32_t dragX = 0, dragY = 0;
    int menuHighlight = 0;
    int focusCommand = 0;

    // Design-time controls, back to front.
    forms::Image Image4;
    forms::Image Image5;
    forms::Label Label90;
    forms::ControlArray<forms::Label> Label19;
    forms::Image Image3;
    forms::ComboBox Combo1;
    forms::ListBox List3;
    forms::ListBox List8;
    forms::ListBox List1;
    forms::PictureBox Picture3;
    forms::Image Image1;
    forms::ControlArray<forms::Image> Image8;
    forms::ControlArray<forms::Image> Image2;
    forms::Label Label10;
    forms::Label Label1;
    forms::Label Label4;
    forms::Label Label3;
    forms::Label Label2;
    forms::PictureBox Picture4;
    forms::PictureBox Picture20;
    forms::CommandButton Command11;
    forms::CommandButton Command2;
    forms::CommandButton Command3;
    forms::CommandButton Command14;
    forms::FileListBox File1;
    forms::Timer Timer5;
    forms::Timer Timer1;

    void rounder();
    void roundborder(float height, float width, bool raised, float left, float top, float radius);
    static double radians(float degrees);
    void upset();
    void aplay();
    void astop();

    // The playlists, the music CD and the play-bar switch come with their own parts of the
    // window; until then these do nothing.
    void getmp3s() {}
    void showplaylists() { engine.listCategory = 1; }
    void unplaylist() {}
    void list1_Click() {}
    void Image3_Click();

    // The window's chrome.
    void Image8_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Image8_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void Image2_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Image2_MouseUp(int Index, int Button, int Shift, float X, float Y);
    void toPlayBar();
    void toFullWindow();

    // Copies what the engine shows onto the controls.
    void showEngine();

private:
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Timer5_Timer();
    void List3_Click();
    void list8_Click();
    void timer1_Timer();
    void Command11_Click();
    void Command2_Click();
    void Command3_Click();
    void wireChrome();
    void clearHighlight();
    void Label19_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Label19_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void titleDown(float x, float y);
    void titleMove(float x, float y);
    void Image1_MouseDown(int Button, int Shift, float X, float Y);
    void Image1_MouseMove(int Button, int Shift, float X, float Y);
    void Picture4_MouseDown(int Button, int Shift, float X, float Y);
    void Picture4_MouseMove(int Button, int Shift, float X, float Y);
    void Command14_GotFocus();
    bool syncing_ = false;
};

extern forms::FormRef<Form1> form1;

} // namespace player
