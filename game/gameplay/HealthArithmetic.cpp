/*
 * Keeps health arithmetic inside int's range: the builtins report an overflow and the result is
 * pinned at the limit the true value passed, while a float damage is range-checked before it is
 * cast.
 */
#include "game/gameplay/HealthArithmetic.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace {

constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();
// 2^31: every float below it and at or above its negation converts to int exactly.
constexpr float kIntRange = 2147483648.0f;

// Logs the bad value with its entity, then returns the replacement so each caller can return it
// directly.
int Clamped(float damage, const std::string& entityName, int to, const char* why) {
    Log(2, "%s: \"Damage\" %g %s; it deals %d.", entityName.c_str(), static_cast<double>(damage),
        why, to);
    return to;
}

}  // namespace

int DamagedHealth(int health, int damage) {
    int result = 0;
    // Health -2147483640 minus damage 10 overflows downward, so it gives kLowest.
    if (__builtin_sub_overflow(health, damage, &result)) return damage > 0 ? kLowest : kHighest;
    return result;
}

int HealedHealth(int health, int amount) {
    int result = 0;
    if (__builtin_add_overflow(health, amount, &result)) return amount > 0 ? kHighest : kLowest;
    return result;
}

int WholeDamage(float damage, const std::string& entityName) {
    if (std::isnan(damage)) return Clamped(damage, entityName, 0, "is not a number");
    if (damage >= kIntRange) return Clamped(damage, entityName, kHighest, "is out of range");
    if (damage < -kIntRange) return Clamped(damage, entityName, kLowest, "is out of range");
    return static_cast<int>(damage);
}
