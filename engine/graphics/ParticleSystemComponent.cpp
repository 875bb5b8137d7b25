/*
 * Builds the particles of an emitter component from its spawn settings, fills those settings from
 * presets, and registers the component's fields for reflection under display names. Emit clamps
 * every setting through ParticleLimits::Bounded. It draws each particle's offset and velocity
 * through DrawOffset and DrawVelocity. SetTemplate copies a preset's values into the fields
 * through ApplySpawnSettings.
 */
#include "engine/graphics/ParticleSystemComponent.h"

#include <algorithm>
#include <utility>

#include "engine/core/Position.h"
#include "engine/core/Random.h"
#include "engine/core/Registration.h"
#include "engine/graphics/ParticleLimits.h"

void ParticleSystemComponent::Emit(const Position& emitter, int count) {
    using namespace ParticleLimits;
    // Both sizes are unsigned, so returning once the list is full keeps kMaxWorldParticles -
    // particles.size() below from wrapping around.
    if (count <= 0 || particles.size() >= kMaxWorldParticles) return;
    // If the list holds kMaxWorldParticles - 3 particles and count is 10, count becomes 3; the
    // result never exceeds the original count, so it fits back into an int.
    count = static_cast<int>(
        std::min(static_cast<std::size_t>(count), kMaxWorldParticles - particles.size()));
    // One reservation for the whole burst keeps the push_backs below from reallocating the list
    // more than once.
    particles.reserve(particles.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Particle particle;
        // The draws happen in this order: offset, velocity, lifetime.
        const glm::dvec2 offset = DrawOffset();
        // Only x and y get the random offset, and each coordinate is bounded after the offset is
        // added, so a far emitter plus its range still yields a bounded position.
        particle.position = glm::vec3(BoundedCoordinate(emitter.value.x + offset.x),
                                      BoundedCoordinate(emitter.value.y + offset.y),
                                      BoundedCoordinate(emitter.value.z));
        particle.velocity = DrawVelocity();
        particle.lifetime = RandomDouble(Bounded(lifetimeMin), Bounded(lifetimeMax));
        particle.size = Bounded(glm::dvec2(sizeX, sizeY));
        particle.growth = Bounded(glm::dvec2(growthRateX, growthRateY));
        particle.acceleration = Bounded(acceleration);
        // Particles start at the start colour; ParticleSystem later moves them towards the end
        // colour.
        particle.colour = Bounded(startColor);
        particles.push_back(particle);
    }
}

glm::dvec2 ParticleSystemComponent::DrawOffset() const {
    const glm::dvec2 range = ParticleLimits::Bounded(glm::dvec2(rangeX, rangeY));
    // With the range locked, the offset is either the range corner or its opposite, chosen by
    // RandomInt(0, 1): range (2, 1) gives (2, 1) or (-2, -1).
    if (lockRange) return RandomInt(0, 1) == 1 ? range : -range;
    // Unlocked, each axis is drawn on its own within plus or minus its range, filling a rectangle
    // around the emitter.
    const double x = RandomDouble(-range.x, range.x);
    const double y = RandomDouble(-range.y, range.y);
    return glm::dvec2(x, y);
}

glm::vec2 ParticleSystemComponent::DrawVelocity() const {
    const glm::vec2 low = ParticleLimits::Bounded(initialVelocityMin);
    const glm::vec2 high = ParticleLimits::Bounded(initialVelocityMax);
    // Locked velocity takes the minimum or the maximum vector whole, never mixing their
    // components.
    if (lockVelocity) return RandomInt(0, 1) == 1 ? high : low;
    const float x = RandomFloat(low.x, high.x);
    const float y = RandomFloat(low.y, high.y);
    return glm::vec2(x, y);
}

void ParticleSystemComponent::SwapColors() {
    std::swap(startColor, endColor);
}

void ParticleSystemComponent::SetTemplate(ParticlePreset preset) {
    ApplySpawnSettings(MakePresetSettings(preset));
}

void ParticleSystemComponent::ApplySpawnSettings(const ParticleSpawnSettings& settings) {
    rangeX = settings.range.x;
    rangeY = settings.range.y;
    lockRange = settings.lockRange;
    sizeX = settings.size.x;
    sizeY = settings.size.y;
    growthRateX = settings.growth.x;
    growthRateY = settings.growth.y;
    radius = 0.0;
    emissionInterval = settings.emissionInterval;
    initialVelocityMin = settings.velocityMin;
    initialVelocityMax = settings.velocityMax;
    lockVelocity = settings.lockVelocity;
    acceleration = settings.acceleration;
    lifetimeMin = settings.lifetimeMin;
    lifetimeMax = settings.lifetimeMax;
    startColor = settings.startColour;
    endColor = settings.endColour;
}

// These strings are the names that files and the editor use. "Emission Rate" holds
// emissionInterval, the seconds between bursts. Renaming a string changes which field a stored
// value loads into.
RTTR_REGISTRATION {
    using C = ParticleSystemComponent;
    rttr::registration::class_<C> emitter("ParticleSystemComponent");
    AddComponentConstructors(emitter);
    emitter.property("Emission Timer", &C::emissionTimer)
        .property("Range X", &C::rangeX)
        .property("Range Y", &C::rangeY)
        .property("Lock Range", &C::lockRange)
        .property("Size X", &C::sizeX)
        .property("Size Y", &C::sizeY)
        .property("Growth Rate X", &C::growthRateX)
        .property("Growth Rate Y", &C::growthRateY)
        .property("Radius", &C::radius)
        .property("Emission Rate", &C::emissionInterval)
        .property("Initial Velocity Min", &C::initialVelocityMin)
        .property("Initial Velocity Max", &C::initialVelocityMax)
        .property("Lock Velocity", &C::lockVelocity)
        .property("Acceleration", &C::acceleration)
        .property("Lifetime Min", &C::lifetimeMin)
        .property("Lifetime Max", &C::lifetimeMax)
        .property("Start Color", &C::startColor)
        .property("End Color", &C::endColor)
        .property("Renderer", &C::renderer)
        .property("Is Looping", &C::isLooping)
        .property("lifetime", &C::lifetime)
        .property("emission Count", &C::emissionCount);
}
