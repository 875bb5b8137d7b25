#pragma once

#include <glm/vec2.hpp>

struct Particle;

namespace Graphics {

// What one frame's particles may cover of the camera's view: ParticleLimits::kMaxFillViews whole
// views, however many particles there are and however large. A particle costs the part of the view
// it covers, so one larger than the screen costs one view, and one wholly outside the view costs
// nothing and is not drawn: a software rasteriser's time follows the pixels covered, and particles
// out of sight must not take the room of those in sight. Particles are taken in the order asked;
// those that no longer fit are left out of the frame.
class ParticleFillBudget {
public:
    // A frame through a view centred on centre reaching halfExtents world units to each side.
    void Start(glm::dvec2 centre, glm::dvec2 halfExtents);
    // True when the particle is drawn: it covers some of the view, and what it covers fits in what
    // the frame has left, which it then takes.
    bool Admit(const Particle& particle);
    // Whether a particle in sight was left out since Start.
    bool LeftSomeOut() const { return leftOut; }

private:
    double CoveredArea(const Particle& particle) const;

    glm::dvec2 low{0.0};
    glm::dvec2 high{0.0};
    double left = 0.0;
    bool leftOut = false;
};

}  // namespace Graphics
