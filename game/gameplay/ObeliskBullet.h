#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behavior.h"

// A shot of an obelisk: turns its sprite along its flight and goes out on the first solid collider
// it meets (triggers and pits let it pass). It has no lifetime of its own; the collision step moves
// it by its Velocity. The player controller reads the damage when the bullet reaches the player.
class ObeliskBullet : public Behavior {
public:
    void Init() override;
    void Update() override;
    void OnCollisionEnter(Entity& other) override;

    // Written by the obelisk at the shot; not reflected, so files cannot set it.
    float damage = 0.0f;
    // The Velocity seen in the last Update.
    glm::vec3 currentVelocity{0.0f, 0.0f, 0.0f};
    // Flight direction in the x-y plane, degrees in [0, 360].
    float angleInDegrees = 0.0f;

    RTTR_ENABLE(Behavior)
};
