#include "game/gameplay/MotionLimits.h"

#include <cmath>

#include "engine/core/Log.h"

float LimitedSpeed(float speed, float fallback, const std::string& entityName,
                   const char* property) {
    if (std::isnan(speed)) {
        Warning("%s: \"%s\" %g is not a number; it moves at %g.", entityName.c_str(), property,
                static_cast<double>(speed), static_cast<double>(fallback));
        return fallback;
    }
    if (std::fabs(speed) <= kMaxBodySpeed) return speed;
    const float limited = std::copysign(kMaxBodySpeed, speed);
    Warning("%s: \"%s\" %g is out of range; it moves at %g.", entityName.c_str(), property,
            static_cast<double>(speed), static_cast<double>(limited));
    return limited;
}

float LimitedChaseSpeed(float speed, float fallback, const std::string& entityName) {
    if (std::isnan(speed) || speed > 0.0f)
        return LimitedSpeed(speed, fallback, entityName, "Move Speed");
    Warning("%s: \"Move Speed\" %g would never bring it to the player; it moves at %g.",
            entityName.c_str(), static_cast<double>(speed), static_cast<double>(fallback));
    return fallback;
}

bool IsFiniteStep(const glm::vec3& position, const glm::vec3& velocity, float dt) {
    return std::isfinite(position.x + dt * velocity.x) &&
           std::isfinite(position.y + dt * velocity.y);
}
