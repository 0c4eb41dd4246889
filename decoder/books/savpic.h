#pragma once
// The lists window `SavPic`: one window with three faces. The progress panel lies over the lists
// panel, which lies over the copy controls; a visible panel covers what lies under it. This is
// the window, its load and its progress face, on which the chooser's mergers and the PICS writer
// show how far a long job has come on one or two bars. The lists and copy faces fill in the
// lists panel and use the copy controls.
#include "decoder/books/progress_face.h"

#include "platform/forms/forms.h"

#include <string>

namespace decoder {

class SavPic : public forms::Form, public books::ProgressFace {
public:
    static constexpr int kBarWidth = 3750; // twips; a cover's left edge at kBarWidth x f shows f

    SavPic();

    // ---- Copy controls (the bottom layer)
    forms::DirListBox Dir1;
    forms::DriveListBox Drive1;
    forms::FileListBox File1;

    // ---- Lists panel (the middle layer)
    forms::Frame Frame2;

    // ---- Progress panel (the top layer)
    forms::Frame Frame1;
    forms::Label Label1;
    forms::PictureBox Picture5; // the first bar: the whole job
    forms::PictureBox Picture6; // its cover
    forms::PictureBox Picture1; // the second bar: the current part
    forms::PictureBox Picture2; // its cover
    forms::PictureBox Picture3; // holds both percentages
    forms::Label Label2;
    forms::Label Label5;

    void Form_Load();

    // The progress panel shown with one bar (the second hidden) or two.
    void showProgress(int bars);

    // ProgressFace
    void caption(const std::string& text) override;
    void showProgress() override { showProgress(2); }
    void wholeJob(double fraction) override;
    void currentPart(double fraction) override;
    void closeProgress() override;
    void message(const std::string& text) override;
};

extern forms::FormRef<SavPic> savPic;

// "50%": the whole number part of 100 x f.
std::string percentText(double fraction);

} // namespace decoder
