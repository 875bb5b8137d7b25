#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behavior.h"

// A shot of an obelisk: turns its sprite, a bar, along its flight and goes out on the first solid
// collider its bar touches or that stops it (triggers and pits let it pass). Its own collider is
// kept to the box round the turned bar. It has no lifetime of its own; the collision step moves
// it by its Velocity. The player controller reads the damage when the bullet reaches the player.
class ObeliskBullet : public Behavior {
public:
    void Init() override;
    void Update() override;
    void OnCollisionEnter(Entity& other) override;
    void OnCollisionStay(Entity& other) override;

    // Written by the obelisk at the shot; not reflected, so files cannot set it.
    float damage = 0.0f;
    // The Velocity seen in the last Update.
    glm::vec3 currentVelocity{0.0f, 0.0f, 0.0f};
    // Flight direction in the x-y plane, degrees in [0, 360].
    float angleInDegrees = 0.0f;

    RTTR_ENABLE(Behavior)

private:
    void FitColliderToBar();
    void GoOutAgainst(Entity other);

    bool wentOut = false;
};
