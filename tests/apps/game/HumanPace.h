#pragma once

// A person's hands on the bot's decisions: each decision reaches the keys a reaction time after the
// frame it was made from, so the player acts on what it saw that long ago, and keys are tapped (an
// attack, a dash) no more often than a finger taps them, one at a time; a tap asked for sooner is
// dropped. Held keys (the walk) go down and up as decided. Both times are seconds of game time, so
// a person is as quick at any frame rate: however long a frame, no decision reaches the keys
// sooner than the reaction time.

#include <deque>
#include <optional>
#include <utility>

#include "PlayerBot.h"

class HumanPace {
public:
    HumanPace(double reactionSeconds, double tapGapSeconds)
        : reactionSeconds(reactionSeconds), tapGapSeconds(tapGapSeconds) {}

    // The keys for the coming frame, given the decision made from the sight at the game time now:
    // the newest decision at least a reaction old, or nothing while none is.
    PlayerBot::Keys Pass(const PlayerBot::Keys& decided, double now) {
        waiting.emplace_back(now, decided);
        std::optional<PlayerBot::Keys> due;
        while (!waiting.empty() && now - waiting.front().first >= reactionSeconds - Slack) {
            due = std::move(waiting.front().second);
            waiting.pop_front();
        }
        if (!due) return {};
        PlayerBot::Keys keys = std::move(*due);
        if (keys.tapped.empty()) return keys;
        if (lastTap && now - *lastTap < tapGapSeconds - Slack) {
            keys.tapped.clear();
        } else {
            keys.tapped = {*keys.tapped.begin()};
            lastTap = now;
        }
        return keys;
    }

private:
    // Game time is a sum of frame times: a reaction of exactly two frames may add up a hair short.
    static constexpr double Slack = 1e-6;

    double reactionSeconds;
    double tapGapSeconds;
    std::optional<double> lastTap;
    std::deque<std::pair<double, PlayerBot::Keys>> waiting;
};
