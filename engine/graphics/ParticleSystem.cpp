#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/ParticleSystemComponent.h"

namespace {

constexpr int ParticleSystemOrder = 100;

// Moves and ages every particle once, then drops those whose time ran out, keeping the order of
// the others (one pass, however many die). Speeds, places and sizes stay bounded however long a
// particle lives.
void AdvanceParticles(std::vector<Particle>& particles, double dt) {
    using namespace ParticleLimits;
    for (Particle& particle : particles) {
        const glm::dvec2 velocity =
            Bounded(glm::dvec2(particle.velocity) + glm::dvec2(particle.acceleration) * dt);
        particle.velocity = glm::vec2(velocity);
        particle.position.x = BoundedCoordinate(particle.position.x + velocity.x * dt);
        particle.position.y = BoundedCoordinate(particle.position.y + velocity.y * dt);
        particle.size = Bounded(particle.size + particle.growth * dt);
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

// The most particles a burst of wanted may add to an emitter holding held, within room.
int AllowedBurst(int wanted, std::size_t held, std::size_t room) {
    const std::size_t free = room > held ? room - held : 0;
    const std::size_t limit = std::min(free, static_cast<std::size_t>(ParticleLimits::kMaxBurst));
    return static_cast<int>(std::min(static_cast<std::size_t>(wanted), limit));
}

// Each particle goes from "Start Color" at birth to "End Color" when its time runs out. An
// emitter whose particles live no time at all ("Lifetime Max" 0) shows them in "Start Color".
void Recolour(ParticleSystemComponent& component) {
    const Graphics::Color start = ParticleLimits::Bounded(component.startColor);
    const Graphics::Color end = ParticleLimits::Bounded(component.endColor);
    for (Particle& particle : component.particles) {
        double t = particle.lifetime / component.lifetimeMax;
        if (!std::isfinite(t)) t = 1.0;
        particle.colour =
            Graphics::Color::Lerp(end, start, static_cast<float>(ParticleLimits::Bounded(t)));
    }
}

}  // namespace

ParticleSystem::ParticleSystem(EntityList& entities, World& world)
    : System(entities, world, ParticleSystemOrder) {}

void ParticleSystem::Update() {
    const std::vector<ParticleEmitters::Emitter>& all = emitters.Of(*world);
    // Emitters come and go between frames (archetypes spawned, entities destroyed): counted anew.
    liveParticles = 0;
    for (const ParticleEmitters::Emitter& emitter : all) {
        liveParticles += emitter.component->particles.size();
    }
    for (const ParticleEmitters::Emitter& emitter : all) {
        if (emitter.position != nullptr) UpdateEmitter(emitter);
    }
    const Entity leftOut = emitters.FirstLeftOut();
    if (leftOut.IsValid() && !std::exchange(emitterLimitReported, true)) {
        Warning(
            "World %s: more than %zu particle emitters; those from %s on stand still and draw "
            "nothing",
            world->GetName().c_str(), ParticleLimits::kMaxEmitters,
            world->GetEntityName(leftOut).c_str());
    }
}

void ParticleSystem::UpdateEmitter(const ParticleEmitters::Emitter& emitter) {
    ParticleSystemComponent& component = *emitter.component;
    const std::size_t own = component.particles.size();
    const std::size_t others = liveParticles > own ? liveParticles - own : 0;
    const std::size_t room = ParticleLimits::kMaxWorldParticles > others
                                 ? ParticleLimits::kMaxWorldParticles - others
                                 : 0;
    if (UpdateEmitter(component, *emitter.position, GetDeltaTime(), room)) {
        ReportLimit(emitter.entity);
    }
    liveParticles = others + component.particles.size();
}

bool ParticleSystem::UpdateEmitter(ParticleSystemComponent& component, const Position& emitter,
                                   double dt, std::size_t room) {
    AdvanceParticles(component.particles, dt);

    bool cutShort = false;
    if (component.isLooping || component.lifetime > 0.0f) {
        component.emissionTimer += dt;
        if (dt > 0.0 && component.emissionTimer >= component.emissionInterval) {
            const int wanted = BurstSize(component.emissionCount);
            const int allowed = AllowedBurst(wanted, component.particles.size(), room);
            cutShort = allowed < wanted;
            component.Emit(emitter, allowed);
            component.emissionTimer = 0.0;
        }
    }
    if (!component.isLooping) component.lifetime -= static_cast<float>(dt);

    Recolour(component);
    return cutShort;
}

void ParticleSystem::ReportLimit(Entity emitter) {
    if (std::exchange(limitReported, true)) return;
    Warning(
        "World %s: particles of %s are cut short: a world keeps at most %zu alive, and an "
        "emitter adds at most %d a frame",
        world->GetName().c_str(), world->GetEntityName(emitter).c_str(),
        ParticleLimits::kMaxWorldParticles, ParticleLimits::kMaxBurst);
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(ParticleSystem, "ParticleSystem");
}
