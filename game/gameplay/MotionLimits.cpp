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

bool IsFiniteStep(const glm::vec3& position, const glm::vec3& velocity, float dt) {
    return std::isfinite(position.x + dt * velocity.x) &&
           std::isfinite(position.y + dt * velocity.y);
}
