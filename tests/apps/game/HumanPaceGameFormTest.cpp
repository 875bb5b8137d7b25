#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "HumanPace.h"

namespace {

// The bot asks for a held walk and a tap in every frame from the first; what reaches the keys is a
// person's, whatever the frame rate: nothing before a quarter of a second of game time has passed,
// and no two taps less than an eighth of a second apart.
TEST(HumanPaceGameFormTest, AReactionAndATapGapLastTheSameGameTimeAtAnyFrameRate) {
    for (const int rate : {8, 30, 60}) {
        SCOPED_TRACE(rate);
        const double frame = 1.0 / rate;
        HumanPace pace(0.25, 1.0 / 8.0);
        const PlayerBot::Keys decided{{PlayerBot::Right}, {PlayerBot::Slam, PlayerBot::DashKey}};
        std::optional<double> firstWalk;
        std::vector<double> taps;
        // Game time as the game sums it, frame by frame.
        double now = 0.0;
        for (; now < 2.25; now += frame) {
            const PlayerBot::Keys keys = pace.Pass(decided, now);
            if (!firstWalk && keys.held.count(PlayerBot::Right)) firstWalk = now;
            if (keys.tapped.empty()) continue;
            EXPECT_EQ(keys.tapped.size(), 1u) << "two keys tapped at once";
            taps.push_back(now);
        }
        // In the first frame that ends a reaction after the decision.
        const auto reacted = [frame](double at) { return at > 0.25 - 1e-6 && at < 0.25 + frame; };
        ASSERT_TRUE(firstWalk.has_value());
        EXPECT_TRUE(reacted(*firstWalk)) << *firstWalk;
        ASSERT_FALSE(taps.empty());
        EXPECT_TRUE(reacted(taps.front())) << taps.front();
        for (std::size_t i = 1; i < taps.size(); ++i) {
            EXPECT_GE(taps[i] - taps[i - 1], 1.0 / 8.0 - 1e-6) << "tap " << i;
        }
        // Two seconds of tapping as fast as allowed: eight a second, or a little fewer where the
        // gap is not a whole number of frames.
        EXPECT_GE(taps.size(), 15u);
        EXPECT_LE(taps.size(), 16u);
    }
}

// An imprecise person's reaction is drawn for each decision between 0.3 and 0.5 s: decisions that
// change every frame reach the keys in the order they were made, none sooner than 0.3 s nor later
// than 0.5 s (and a frame) after it, and not all equally late.
TEST(HumanPaceGameFormTest, ADrawnReactionKeepsTheDecisionsInOrderWithinItsBounds) {
    for (const int rate : {8, 60}) {
        SCOPED_TRACE(rate);
        const double frame = 1.0 / rate;
        HumanPace pace(0.3, 1.0 / 8.0, 0.2, 7);
        int lastReached = -1;
        std::vector<double> delays;
        int decision = 0;
        for (double now = 0.0; now < 10.0; now += frame, ++decision) {
            // Each decision names its own frame by the number of keys held.
            PlayerBot::Keys decided;
            for (int key = 0; key <= decision; ++key) decided.held.insert(key);
            const PlayerBot::Keys keys = pace.Pass(decided, now);
            if (keys.held.empty()) continue;
            const int reached = static_cast<int>(keys.held.size()) - 1;
            EXPECT_GE(reached, lastReached) << "a decision overtook an earlier one";
            if (reached == lastReached) continue;
            lastReached = reached;
            delays.push_back(now - reached * frame);
        }
        ASSERT_FALSE(delays.empty());
        const auto [shortest, longest] = std::minmax_element(delays.begin(), delays.end());
        EXPECT_GE(*shortest, 0.3 - 1e-6);
        EXPECT_LE(*longest, 0.5 + frame + 1e-6);
        EXPECT_GE(*longest - *shortest, frame - 1e-6) << "every reaction equally late";
    }
}

}  // namespace
