#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Particle.h"
#include "engine/graphics/ParticleSpawnSettings.h"
#include "engine/graphics/Renderer.h"

class Position;

// Turns its entity into a particle emitter. ParticleSystem spawns, moves, ages and recolours the
// particles every frame at the entity's Position; the render system draws them as instances of
// one quad with the embedded renderer's material (nothing is drawn while it has no shader).
// Settings are edited in place by the editor and by gameplay (an "emission Count" of 0 stops new
// particles). Live particles are not reflected and not saved; a copy copies them.
//
// Emitting appends to particles, which may move the whole list.
class ParticleSystemComponent : public Component {
public:
    // Appends count new particles around emitter (none when count is 0 or less), as many as fit
    // under ParticleLimits::kMaxWorldParticles: a file's "emission Count" must not size the list.
    // The settings are read through ParticleLimits::Bounded, so a particle holds no value that is
    // no number or absurdly large, whatever the settings hold.
    void Emit(const Position& emitter, int count);
    void SwapColors();
    // Overwrites the spawn settings and both colours with the preset's; the timer, the looping
    // flag, the emitter lifetime, the emission count, the renderer and live particles stay.
    void SetTemplate(ParticlePreset preset);

    std::vector<Particle> particles;
    double emissionTimer = 0.0;
    bool isLooping = true;
    float lifetime = 0.0f;       // seconds of emission left for a non-looping emitter
    float emissionCount = 2.0f;  // particles per burst, truncated towards zero
    double rangeX = 0.0;
    double rangeY = 0.0;
    bool lockRange = false;
    double sizeX = 0.0;
    double sizeY = 0.0;
    double growthRateX = 0.0;
    double growthRateY = 0.0;
    double radius = 0.0;            // kept for files and the editor; nothing uses it
    double emissionInterval = 0.0;  // seconds between bursts ("Emission Rate"); 0 is every frame
    glm::vec2 initialVelocityMin{0.0f};
    glm::vec2 initialVelocityMax{0.0f};
    bool lockVelocity = false;
    glm::vec2 acceleration{0.0f};
    double lifetimeMin = 0.0;
    double lifetimeMax = 0.0;
    Graphics::Color startColor;
    Graphics::Color endColor;
    Renderer renderer;

    RTTR_ENABLE(Component)

private:
    void ApplySpawnSettings(const ParticleSpawnSettings& settings);
    glm::dvec2 DrawOffset() const;
    glm::vec2 DrawVelocity() const;
};
