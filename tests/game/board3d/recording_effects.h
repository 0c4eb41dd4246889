#pragma once
// Effects that record what a pass shows, one line an event, and answer questions from a script.
#include "game/board3d/board_effects.h"

#include <deque>
#include <string>
#include <vector>

namespace game::board3d::testing {

inline std::string joined(std::span<const int> lines) {
    std::string text;
    for (int line : lines)
        text += (text.empty() ? "" : ",") + std::to_string(line);
    return text;
}

class RecordingEffects : public BoardEffects {
public:
    CheckMarks marks;
    std::deque<Answer> answers;
    std::vector<std::string> events;
    bool ended = false;
    // When set, paint and focus events are left out so the sequences read as what the user sees.
    bool quiet = true;

    CheckMarks checkMarks() override { return marks; }
    void paintLine(int line) override { note("paint " + std::to_string(line)); }
    void paintInverse(int line, Colour colour) override {
        note("inverse " + std::to_string(line) + " " + std::to_string(colour));
    }
    void flashUnit(std::span<const int> lines) override { events.push_back("flash " + joined(lines)); }
    void restoreUnit(std::span<const int> lines) override { events.push_back("restore " + joined(lines)); }
    void focus(Focus target) override { note("focus " + std::to_string(static_cast<int>(target))); }
    void enterIsDefault() override { note("enter default"); }
    void copyToClipboard(const std::string& code) override { events.push_back("clipboard " + code); }
    void closePanelsForClick() override { events.push_back("close panels"); }
    void hideScoresPanel() override { note("hide scores"); }
    void restoreScoresPanel() override { note("restore scores"); }
    void cumulativeScoresCommand() override { events.push_back("cumulative scores"); }
    void boardReset() override { events.push_back("board reset"); }
    void repaintNow() override { note("repaint"); }
    void pause(Millis length) override { events.push_back("pause " + std::to_string(length.count())); }
    void beep() override { events.push_back("beep"); }
    void message(const std::string& text) override { events.push_back("message " + text); }
    Answer question(const std::string& text, const std::string& title) override {
        events.push_back("question " + title + ": " + text);
        if (answers.empty())
            return Answer::No;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void startCountdown() override { events.push_back("countdown start"); }
    void stopCountdown() override { events.push_back("countdown stop"); }
    void endProgram() override {
        ended = true;
        events.push_back("end");
    }

    // The events that start with `prefix`, in order.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> kept;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0)
                kept.push_back(e);
        return kept;
    }

private:
    void note(const std::string& event) {
        if (!quiet)
            events.push_back(event);
    }
};

} // namespace game::board3d::testing
