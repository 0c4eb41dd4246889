// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#pragma once
// The "Show files..." panel's part of the hub's main window: the panel with its choices, its
// filter and the playlist picker, and the file box the playlists are read with; with them the
// folder its playlist face returns to.
#include "hub/shell/design_props.h"

#include "platform/forms/forms.h"

#include <string>

namespace hub {

class ShowFilesPart {
public:
    explicit ShowFilesPart(FormParts& parts);

private:
    FormParts& parts_;

public:
    std::string playlistReturnDir; // the folder to go back to when the playlist face closes

    DesignedArray<forms::Image> Image4{parts_, "Image4"};
    forms::FileListBox File2 = parts_.make<forms::FileListBox>(parts_.window(), "File2", {.Visible = false});
    forms::PictureBox Picture20 = parts_.make<forms::PictureBox>(parts_.window(), "Picture20");
    DesignedArray<forms::Label> Label9{parts_, "Label9"};
    forms::OptionButton Option1 = parts_.make<forms::OptionButton>(&Picture20, "Option1");
    forms::OptionButton Option2 = parts_.make<forms::OptionButton>(&Picture20, "Option2");
    forms::OptionButton Option3 = parts_.make<forms::OptionButton>(&Picture20, "Option3");
    forms::OptionButton Option4 = parts_.make<forms::OptionButton>(&Picture20, "Option4");
    forms::OptionButton Option5 = parts_.make<forms::OptionButton>(&Picture20, "Option5");
    forms::CommandButton Command1 = parts_.make<forms::CommandButton>(&Picture20, "Command1");
    forms::CommandButton command2 = parts_.make<forms::CommandButton>(&Picture20, "command2");
    forms::Frame Frame3 = parts_.make<forms::Frame>(&Picture20, "Frame3");
    DesignedArray<forms::CheckBox> chck{parts_, "chck"};
    forms::Frame Frame4 = parts_.make<forms::Frame>(&Picture20, "Frame4");
    DesignedArray<forms::Label> Label10{parts_, "Label10"};
    DesignedArray<forms::Label> Label11{parts_, "Label11"};
    forms::TextBox Text1 = parts_.make<forms::TextBox>(&Frame4, "Text1");
    forms::ListBox List8 = parts_.make<forms::ListBox>(&Picture20, "List8");
    forms::ListBox List9 = parts_.make<forms::ListBox>(&Picture20, "List9");
    forms::Label Label17 = parts_.make<forms::Label>(&Picture20, "Label17");
    DesignedArray<forms::Label> Label12{parts_, "Label12"};
};

} // namespace hub
