#pragma once

#include <glm/vec2.hpp>
#include <rttr/type>

// The seven values of one player attack. The hitbox of an attack carries a copy (PlayerHitboxInfo),
// which the struck enemy reads: damage, impact, stun time and knockback are the enemy's to
// interpret; delay, duration and size shape the attack itself.
struct PlayerAttackData final {
    float damage = 0.0f;
    float impact = 0.0f;
    float stunTime = 0.0f;
    float knockback = 0.0f;
    // Seconds from the start of the attack to its hitbox.
    float attackDelay = 0.0f;
    // Seconds the hitbox lasts; the attack animation is stretched to this length.
    float attackDuration = 0.0f;
    // Width and height of the hitbox.
    glm::vec2 attackSize{0.0f, 0.0f};

    RTTR_ENABLE()
};
