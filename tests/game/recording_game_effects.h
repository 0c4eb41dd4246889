#pragma once
// The effects both boards share, recorded one line an event, with questions answered from a script
// (No when it runs out).
#include "game/shared/game_effects.h"

#include <deque>
#include <string>
#include <vector>

namespace game::testing {

template <class Effects>
class RecordingGameEffects : public Effects {
public:
    std::deque<Answer> answers;
    std::vector<std::string> events;
    bool ended = false;

    void pause(Millis length) override { events.push_back("pause " + std::to_string(length.count())); }
    void beep() override { events.push_back("beep"); }
    void message(const std::string& text) override { events.push_back("message " + text); }
    Answer question(const std::string& text, const std::string& title) override {
        events.push_back("question " + title + ": " + text);
        if (answers.empty()) return Answer::No;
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
            if (e.rfind(prefix, 0) == 0) kept.push_back(e);
        return kept;
    }
};

} // namespace game::testing
