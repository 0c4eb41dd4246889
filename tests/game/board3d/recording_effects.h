#pragma once
// Effects that record what a pass shows, one line an event, and answer questions from a script.
#include "game/board3d/board_effects.h"
#include "tests/game/recording_game_effects.h"

#include <string>
#include <vector>

namespace game::board3d::testing {

inline std::string joined(std::span<const int> lines) {
    std::string text;
    for (int line : lines) text += (text.empty() ? "" : ",") + std::to_string(line);
    return text;
}

class RecordingEffects : public game::testing::RecordingGameEffects<BoardEffects> {
public:
    CheckMarks marks;
    // When set, paint and focus events are left out so the sequences read as what the user sees.
    bool quiet = true;

    CheckMarks checkMarks() override { return marks; }
    void paintLine(int line) override { note("paint " + std::to_string(line)); }
    void paintInverse(int line, Colour colour) override {
        note("inverse " + std::to_string(line) + " " + std::to_string(colour));
    }
    void flashunit(std::span<const int> lines) override { events.push_back("flash " + joined(lines)); }
    void restoreunit(std::span<const int> lines) override { events.push_back("restore " + joined(lines)); }
    void focus(Focus target) override { note("focus " + std::to_string(static_cast<int>(target))); }
    void enterIsDefault() override { note("enter default"); }
    void copyToClipboard(const std::string& code) override { events.push_back("clipboard " + code); }
    void closePanelsForClick() override { events.push_back("close panels"); }
    void hideScoresPanel() override { note("hide scores"); }
    void restoreScoresPanel() override { note("restore scores"); }
    void cumulativeScoresCommand() override { events.push_back("cumulative scores"); }
    void boardReset() override { events.push_back("board reset"); }
    void repaintNow() override { note("repaint"); }

private:
    void note(const std::string& event) {
        if (!quiet) events.push_back(event);
    }
};

} // namespace game::board3d::testing
