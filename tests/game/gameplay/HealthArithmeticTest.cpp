/*
 * Checks that taking damage from or adding healing to an int health saturates at the int limits
 * instead of wrapping. It also checks that a float damage becomes a whole int by truncating toward
 * zero, held to the int range, with NaN giving 0 and one log line whenever the float did not fit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/gameplay/HealthArithmetic.h"

namespace {

constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();

// Each row gives damaged = health - change and healed = health + change, held to the int range.
// For example, -5 minus the lowest int is the highest int minus 4, which fits, while -5 plus the
// lowest int falls below the range and stays at the lowest.
TEST(HealthArithmeticTest, HealthSaturatesAtTheLimitsOfAnInt) {
    const struct {
        int health;
        int change;
        int damaged;
        int healed;
    } cases[] = {
        {100, 30, 70, 130},
        {kHighest - 10, 30, kHighest - 40, kHighest},
        {kLowest + 10, 30, kLowest, kLowest + 40},
        {kLowest, kHighest, kLowest, -1},
        {0, kLowest, kHighest, kLowest},
        {-5, kLowest, kHighest - 4, kLowest},
        {kHighest, -1, kHighest, kHighest - 1},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(DamagedHealth(entry.health, entry.change), entry.damaged)
            << entry.health << " - " << entry.change;
        EXPECT_EQ(HealedHealth(entry.health, entry.change), entry.healed)
            << entry.health << " + " << entry.change;
    }
}

TEST(HealthArithmeticTest, FloatDamageIsClampedToAnIntAndLoggedWhenItDoesNotFit) {
    // Drains whatever earlier tests left in the log, so the first case reads only its own text.
    TakeLogText();
    // 2147483520 is the largest float below 2^31 and -2147483648 is exactly the lowest int, so
    // both convert without a line; 3e9, 1e10 and the infinities do not fit.
    const struct {
        float damage;
        int whole;
        bool logged;
    } cases[] = {
        {12.9f, 12, false},
        {-3.5f, -3, false},
        {2147483520.0f, 2147483520, false},
        {-2147483648.0f, kLowest, false},
        {3e9f, kHighest, true},
        {1e10f, kHighest, true},
        {-3e9f, kLowest, true},
        {std::numeric_limits<float>::infinity(), kHighest, true},
        {-std::numeric_limits<float>::infinity(), kLowest, true},
        {std::nanf(""), 0, true},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(WholeDamage(entry.damage, "Obelisk Bullet"), entry.whole) << entry.damage;
        const std::string log = TakeLogText();
        EXPECT_EQ(log.find("Obelisk Bullet: \"Damage\"") != std::string::npos, entry.logged)
            << entry.damage << ": " << log;
        // Whatever the input, one call adds at most one line.
        EXPECT_LE(std::count(log.begin(), log.end(), '\n'), 1);
    }
}

}  // namespace
