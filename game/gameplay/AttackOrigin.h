#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

class World;

// Where an attack's hitbox was swung from: the middle of its attacker's box (the ground under its
// feet) when the hitbox was made. A hitbox is larger than what it strikes and may reach past a
// wall; a hit lands only where the attacker could reach, with no wall between this point and the
// struck box. Added to attack hitboxes only; not saved.
class AttackOrigin : public Component {
public:
    // One swing of one attacker. An attacker that makes a fresh hitbox every frame of a swing
    // marks them all with the same swing, so that what they strike can tell them apart from the
    // next swing's.
    struct Swing {
        Entity attacker;
        unsigned number = 0;

        bool operator==(const Swing& other) const {
            return attacker == other.attacker && number == other.number;
        }
    };

    glm::vec2 point{0.0f, 0.0f};
    // Number 0: the hitbox is no part of a counted swing.
    Swing swing;

    // Gives the attack its attacker's origin: the middle of the attacker's collider, or its
    // position without one, and the attacker's swing by its number (0 when it counts none).
    // Nothing when the attacker has no position.
    static void Mark(World& world, Entity attack, Entity attacker, unsigned swingNumber = 0);
    // The counted swing the attack is part of; none for any other attack.
    static std::optional<Swing> SwingOf(const World& world, Entity attack);
    // Whether the attack reaches the victim's box. An attack without an origin reaches everything
    // it touches, and so does every attack on a victim without a box.
    static bool Reaches(const World& world, Entity attack, Entity victim);
    // The middle of the entity's collider, or its position without one; nothing without a
    // position.
    static bool CentreOf(const World& world, Entity entity, glm::vec2& centre);

    RTTR_ENABLE(Component)
};
