/*
 * Keeps speeds read from files to values a body can move by, handing the range check and its
 * warning to LimitedValue, and tests whether one step keeps a position finite.
 */
#include "game/gameplay/MotionLimits.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/gameplay/ValueLimits.h"

float LimitedSpeed(float speed, float fallback, const std::string& entityName,
                   const char* property) {
    constexpr ValueBounds speeds{-kMaxBodySpeed, kMaxBodySpeed};
    return static_cast<float>(LimitedValue(speed, fallback, speeds, entityName, Quoted(property),
                                           {"it moves at", "it moves at"}));
}

float LimitedChaseSpeed(float speed, float fallback, const std::string& entityName) {
    // A NaN goes on to LimitedSpeed, which refuses it with its own warning, while zero or a
    // negative speed stops here: -3 logs and returns the fallback.
    if (std::isnan(speed) || speed > 0.0f)
        return LimitedSpeed(speed, fallback, entityName, "Move Speed");
    Warning("%s: \"Move Speed\" %g would never bring it to the player; it moves at %g.",
            entityName.c_str(), static_cast<double>(speed), static_cast<double>(fallback));
    return fallback;
}

bool IsFiniteStep(const glm::vec3& position, const glm::vec3& velocity, float dt) {
    // z is not checked.
    return std::isfinite(position.x + dt * velocity.x) &&
           std::isfinite(position.y + dt * velocity.y);
}
