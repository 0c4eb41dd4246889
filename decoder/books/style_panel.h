#pragma once
// The style panel of the picture-book wizard's step two: seven buttons over the page style and a
// preview box that takes every change at once. The style itself is books::PageStyle; the panel
// only shows it. The wizard owns the panel and places it; the book writer reads style().
#include "decoder/books/page_style.h"

#include "platform/forms/forms.h"

#include <string>

namespace decoder {

// The preview's sample text: seven lines, each ended by a blank and a line end.
std::string stylePreviewText();

class StylePanel {
public:
    StylePanel(forms::Container* parent, forms::Rect at);

    forms::PictureBox Picture1; // the panel
    forms::TextBox Text1;       // the preview
    forms::CommandButton Command13, Command14, Command10, Command11, Command9, Command8, Command12;

    const books::PageStyle& style() const { return style_; }

    void command8_Click();  // "Change background color"
    void Command9_Click();  // "Change font color"
    void Command10_Click(); // bold
    void Command11_Click(); // italic
    void Command12_Click(); // "Reset"
    void Command13_Click(); // larger
    void Command14_Click(); // smaller

private:
    void showStyle();

    books::PageStyle style_;
};

} // namespace decoder
