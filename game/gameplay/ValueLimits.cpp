/*
 * Keeps values read from files within bounds: NaN is replaced by the fallback, others are clamped,
 * and each change is warned in one line.
 */
#include "game/gameplay/ValueLimits.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

double LimitedValue(double value, double fallback, ValueBounds bounds, const std::string& entity,
                    const std::string& what, LimitWording wording) {
    // Checked first, because std::clamp only compares, every comparison with NaN is false, and a
    // NaN would come back unchanged.
    if (std::isnan(value)) {
        Warning("%s: %s %g is not a number; %s %g.", entity.c_str(), what.c_str(), value,
                wording.refused, fallback);
        return fallback;
    }
    const double limited = std::clamp(value, bounds.least, bounds.most);
    if (limited != value) {
        Warning("%s: %s %g is out of range; %s %g.", entity.c_str(), what.c_str(), value,
                wording.clamped, limited);
    }
    return limited;
}

glm::vec2 LimitedValue(glm::vec2 value, glm::vec2 fallback, ValueBounds bounds,
                       const std::string& entity, const std::string& what) {
    // Each coordinate is limited on its own, so a NaN x falls back while y may still be clamped.
    return {static_cast<float>(LimitedValue(value.x, fallback.x, bounds, entity, what + " x")),
            static_cast<float>(LimitedValue(value.y, fallback.y, bounds, entity, what + " y"))};
}

std::string Quoted(const std::string& property) {
    return "\"" + property + "\"";
}
