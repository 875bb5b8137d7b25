#include "engine/graphics/ParticleFillBudget.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Particle.h"
#include "engine/graphics/ParticleLimits.h"

namespace Graphics {

void ParticleFillBudget::Start(glm::dvec2 centre, glm::dvec2 halfExtents) {
    const glm::dvec2 reach(std::abs(halfExtents.x), std::abs(halfExtents.y));
    low = centre - reach;
    high = centre + reach;
    // A view of no size (or no number) shows nothing worth any fill.
    const double viewArea = (high.x - low.x) * (high.y - low.y);
    left = viewArea > 0.0 ? viewArea * ParticleLimits::kMaxFillViews : 0.0;
    leftOut = false;
}

bool ParticleFillBudget::Admit(const Particle& particle) {
    const double area = CoveredArea(particle);
    if (!(area > 0.0)) return false;
    if (area > left) {
        leftOut = true;
        return false;
    }
    left -= area;
    return true;
}

// The overlap of the particle's quad (its size centred on its position) with the view; 0 for a
// quad outside it, of no size, or of no number.
double ParticleFillBudget::CoveredArea(const Particle& particle) const {
    const auto overlap = [](double centre, double size, double viewLow, double viewHigh) {
        const double half = std::abs(size) * 0.5;
        const double extent = std::min(centre + half, viewHigh) - std::max(centre - half, viewLow);
        return extent > 0.0 ? extent : 0.0;
    };
    return overlap(particle.position.x, particle.size.x, low.x, high.x) *
           overlap(particle.position.y, particle.size.y, low.y, high.y);
}

}  // namespace Graphics
