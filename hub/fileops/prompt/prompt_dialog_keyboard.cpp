// The prompt's on-screen keyboard: keys type at the end of the input box, the key under the
// pointer is highlighted and made the default button.
#include "hub/fileops/prompt/onscreen_keyboard.h"
#include "hub/fileops/prompt/prompt_dialog.h"

namespace hub {

void PromptDialog::letter_Click(int Index) {
    switch (prompt::keyAction(Index)) {
    case prompt::KeyAction::ToggleCase: {
        // The case key's caption is the only record of the current case. It is read before the
        // loop, and the one answer serves all 26 letters and the key itself, so they cannot
        // disagree.
        const bool upper = prompt::asksForUpperCase(letter[prompt::kUpperCaseKey].Caption());
        for (int i = 1; i <= prompt::kLetterKeys; ++i)
            letter[i].Caption(prompt::letterCaptionAfter(letter[i].Caption(), upper));
        letter[prompt::kUpperCaseKey].Caption(prompt::caseKeyCaptionAfter(upper));
        break;
    }
    case prompt::KeyAction::Clear:
        Text2.Text("");
        Text2.SetFocus();
        break;
    case prompt::KeyAction::Append:
    case prompt::KeyAction::Back:
        // The caption as now shown is passed, so a letter goes in with the case last chosen.
        Text2.Text(prompt::typedWithKey(Index, letter[Index].Caption(), Text2.Text()));
        break;
    }
}

void PromptDialog::letter_MouseMove(int Index, int, int, float, float) {
    // Movement within one key arrives many times; without this, each would reset all keys and take
    // the focus again.
    if (Index == hoveredKey) return;
    setlet();
    forms::CommandButton& key = letter[Index];
    key.FontBold(true);
    key.FontUnderline(true);
    key.SetFocus();
    key.Default(true);
    Label5.Caption(key.Caption());
    hoveredKey = Index;
    Label4.Visible(prompt::showsSelectedLabel(Index));
}

void PromptDialog::setlet() {
    for (int i = 1; i <= prompt::kKeyCount; ++i) {
        letter[i].FontBold(false);
        letter[i].FontUnderline(false);
    }
}

void PromptDialog::clearlet() {
    Label4.Visible(false);
    Label5.Caption("");
    // With no key highlighted, the focus and default button are left alone, so moving over the
    // background does not pull the user out of the input box.
    if (hoveredKey > 0) {
        letter[hoveredKey].FontBold(false);
        Command58.Default(true);
        Command58.SetFocus();
        hoveredKey = 0;
    }
}

} // namespace hub
