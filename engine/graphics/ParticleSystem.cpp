#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/ParticleSystemComponent.h"

namespace {

constexpr int ParticleSystemOrder = 100;

// Moves and ages every particle once, then drops those whose time ran out, keeping the order of
// the others (one pass, however many die).
void AdvanceParticles(std::vector<Particle>& particles, double dt) {
    for (Particle& particle : particles) {
        const glm::dvec2 velocity =
            glm::dvec2(particle.velocity) + glm::dvec2(particle.acceleration) * dt;
        particle.velocity = glm::vec2(velocity);
        particle.position.x = static_cast<float>(particle.position.x + velocity.x * dt);
        particle.position.y = static_cast<float>(particle.position.y + velocity.y * dt);
        particle.size += particle.growth * dt;
        particle.lifetime -= dt;
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.lifetime <= 0.0; }),
                    particles.end());
}

// "emission Count" truncated towards zero; a count that is no number, or too large for an int,
// is taken as none or as the largest count.
int BurstSize(float emissionCount) {
    if (!(emissionCount >= 1.0f)) return 0;
    if (emissionCount >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(emissionCount);
}

// Each particle goes from "Start Color" at birth to "End Color" when its time runs out. An
// emitter whose particles live no time at all ("Lifetime Max" 0) shows them in "Start Color".
void Recolour(ParticleSystemComponent& component) {
    for (Particle& particle : component.particles) {
        double t = particle.lifetime / component.lifetimeMax;
        if (!std::isfinite(t)) t = 1.0;
        particle.colour =
            Graphics::Color::Lerp(component.endColor, component.startColor, static_cast<float>(t));
    }
}

}  // namespace

ParticleSystem::ParticleSystem(EntityList& entities, World& world)
    : System(entities, world, ParticleSystemOrder) {}

void ParticleSystem::Update() {
    entities->ForEach<ParticleSystemComponent, Position>(
        [this](Entity, ParticleSystemComponent* component, Position* position) {
            UpdateEmitter(*component, *position);
        });
}

void ParticleSystem::UpdateEmitter(ParticleSystemComponent& component, const Position& emitter) {
    UpdateEmitter(component, emitter, GetDeltaTime());
}

void ParticleSystem::UpdateEmitter(ParticleSystemComponent& component, const Position& emitter,
                                   double dt) {
    AdvanceParticles(component.particles, dt);

    if (component.isLooping || component.lifetime > 0.0f) {
        component.emissionTimer += dt;
        if (dt > 0.0 && component.emissionTimer >= component.emissionInterval) {
            component.Emit(emitter, BurstSize(component.emissionCount));
            component.emissionTimer = 0.0;
        }
    }
    if (!component.isLooping) component.lifetime -= static_cast<float>(dt);

    Recolour(component);
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(ParticleSystem, "ParticleSystem");
}
