#pragma once

#include <cstddef>

#include "engine/core/System.h"
#include "engine/graphics/ParticleEmitters.h"
#include "engine/graphics/ParticleLimits.h"

class ParticleSystemComponent;
class Position;

// Moves every particle emitter of the world one frame in scaled time: ages, moves and removes its
// particles, emits the bursts that are due at the entity's Position and recolours the particles
// from "Start Color" to "End Color" over their lifetime. It does not run in the editor's edit
// mode, so particles stand still there while the render system keeps drawing them.
//
// The emitters share the world's room (ParticleLimits::kMaxWorldParticles) in ascending entity
// id: once the world holds that many particles, bursts are cut short until some die. The first
// burst a limit cuts short in a world is logged, once. A world runs at most
// ParticleLimits::kMaxEmitters emitters (ParticleEmitters); that it holds more is logged, once.
class ParticleSystem : public System {
public:
    ParticleSystem(EntityList& entities, World& world);

    void Update() override;

    // One frame of one emitter with the frame delta time, in the room the world's other particles
    // leave it.
    void UpdateEmitter(const ParticleEmitters::Emitter& emitter);
    // One frame of one emitter lasting dt seconds of scaled time, after which it holds at most room
    // particles (its own that live on included). A frame of no time (a paused game) emits nothing,
    // so a paused emitter does not pile up particles. True when a limit cut a burst short: the room
    // or ParticleLimits::kMaxBurst.
    static bool UpdateEmitter(ParticleSystemComponent& component, const Position& emitter,
                              double dt, std::size_t room = ParticleLimits::kMaxWorldParticles);

    RTTR_ENABLE(System)

private:
    void ReportLimit(Entity emitter);

    ParticleEmitters emitters;
    // Particles alive in the world's emitters, kept up to date through Update.
    std::size_t liveParticles = 0;
    bool limitReported = false;
    bool emitterLimitReported = false;
};
