#pragma once

// A person's hands on the bot's decisions: each decision reaches the keys a reaction time after the
// frame it was made from, so the player acts on what it saw that long ago, and keys are tapped (an
// attack, a dash) no more often than a finger taps them, one at a time; a tap asked for sooner is
// dropped. Held keys (the walk) go down and up as decided.

#include <deque>

#include "PlayerBot.h"

class HumanPace {
public:
    HumanPace(int reactionFrames, int tapGapFrames)
        : reactionFrames(reactionFrames), tapGapFrames(tapGapFrames) {}

    // The keys for the coming frame, given the decision made from this frame's sight.
    PlayerBot::Keys Pass(const PlayerBot::Keys& decided) {
        ++frame;
        waiting.push_back(decided);
        if (static_cast<int>(waiting.size()) <= reactionFrames) return {};
        PlayerBot::Keys keys = waiting.front();
        waiting.pop_front();
        if (keys.tapped.empty()) return keys;
        if (frame - lastTap < tapGapFrames) {
            keys.tapped.clear();
        } else {
            keys.tapped = {*keys.tapped.begin()};
            lastTap = frame;
        }
        return keys;
    }

private:
    int reactionFrames;
    int tapGapFrames;
    long frame = 0;
    long lastTap = -1000;
    std::deque<PlayerBot::Keys> waiting;
};
