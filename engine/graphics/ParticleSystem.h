#pragma once

#include "engine/core/System.h"

class ParticleSystemComponent;
class Position;

// Moves every particle emitter of the world one frame in scaled time: ages, moves and removes its
// particles, emits the bursts that are due at the entity's Position and recolours the particles
// from "Start Color" to "End Color" over their lifetime. It does not run in the editor's edit
// mode, so particles stand still there while the render system keeps drawing them.
class ParticleSystem : public System {
public:
    ParticleSystem(EntityList& entities, World& world);

    void Update() override;

    // One frame of one emitter with the frame delta time.
    void UpdateEmitter(ParticleSystemComponent& component, const Position& emitter);
    // One frame of one emitter lasting dt seconds of scaled time. A frame of no time (a paused
    // game) emits nothing, so a paused emitter does not pile up particles.
    static void UpdateEmitter(ParticleSystemComponent& component, const Position& emitter,
                              double dt);

    RTTR_ENABLE(System)
};
