#pragma once

// A person's hands on the bot's decisions: each decision reaches the keys a reaction time after the
// frame it was made from, so the player acts on what it saw that long ago, and keys are tapped (an
// attack, a dash) no more often than a finger taps them, one at a time; a tap asked for sooner is
// dropped. Held keys (the walk) go down and up as decided. Both times are seconds of game time, so
// a person is as quick at any frame rate: however long a frame, no decision reaches the keys
// sooner than the reaction time. A person is not equally quick each time: given a spread, each
// decision's reaction is drawn between the reaction time and that much more, and a decision never
// overtakes the one before it.

#include <algorithm>
#include <deque>
#include <optional>
#include <random>
#include <utility>

#include "PlayerBot.h"

class HumanPace {
public:
    HumanPace(double reactionSeconds, double tapGapSeconds, double reactionSpread = 0.0,
              unsigned seed = 0)
        : reactionSeconds(reactionSeconds),
          tapGapSeconds(tapGapSeconds),
          reactionSpread(reactionSpread),
          random(seed) {}

    // The keys for the coming frame, given the decision made from the sight at the game time now:
    // the newest decision whose reaction has passed, or nothing while none has.
    PlayerBot::Keys Pass(const PlayerBot::Keys& decided, double now) {
        const double due = std::max(lastDue, now + Reaction());
        lastDue = due;
        waiting.emplace_back(due, decided);
        std::optional<PlayerBot::Keys> reached;
        while (!waiting.empty() && now >= waiting.front().first - Slack) {
            reached = std::move(waiting.front().second);
            waiting.pop_front();
        }
        if (!reached) return {};
        PlayerBot::Keys keys = std::move(*reached);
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

    double Reaction() {
        if (reactionSpread <= 0.0) return reactionSeconds;
        return std::uniform_real_distribution<double>(reactionSeconds,
                                                      reactionSeconds + reactionSpread)(random);
    }

    double reactionSeconds;
    double tapGapSeconds;
    double reactionSpread;
    std::mt19937 random;
    double lastDue = 0.0;
    std::optional<double> lastTap;
    std::deque<std::pair<double, PlayerBot::Keys>> waiting;
};
