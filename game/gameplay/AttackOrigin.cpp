/*
 * Records where an attack was swung from and which swing it belongs to, so hits through walls can
 * be refused. `Mark` stores the attacker's centre and swing on the attack hitbox when it is made.
 * `SwingOf` and `Reaches` read the stored value later, when the hitbox strikes something.
 * `CentreOf` is the position lookup shared by them.
 */
#include "game/gameplay/AttackOrigin.h"

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/Walls.h"

bool AttackOrigin::CentreOf(const World& world, Entity entity, glm::vec2& centre) {
    const Position* position = world.GetComponent<Position>(entity);
    if (position == nullptr) return false;
    const Collider* collider = world.GetComponent<Collider>(entity);
    // The position's x and y, moved by the collider's offset when there is a collider.
    centre =
        glm::vec2(position->value) + (collider != nullptr ? collider->offset : glm::vec2(0.0f));
    return true;
}

void AttackOrigin::Mark(World& world, Entity attack, Entity attacker, unsigned swingNumber) {
    glm::vec2 centre;
    if (!CentreOf(world, attacker, centre)) return;
    // An attacker without a position leaves the attack with no origin, and `Reaches` then lets
    // that attack hit anything.
    AttackOrigin* origin = world.AddComponent<AttackOrigin>(attack);
    origin->point = centre;
    origin->swing = {attacker, swingNumber};
}

std::optional<AttackOrigin::Swing> AttackOrigin::SwingOf(const World& world, Entity attack) {
    const AttackOrigin* origin = world.GetComponent<AttackOrigin>(attack);
    // Swing number 0 marks a hitbox outside any counted swing.
    if (origin == nullptr || origin->swing.number == 0) return std::nullopt;
    return origin->swing;
}

bool AttackOrigin::Reaches(const World& world, Entity attack, Entity victim) {
    const AttackOrigin* origin = world.GetComponent<AttackOrigin>(attack);
    const Collider* collider = world.GetComponent<Collider>(victim);
    const Position* position = world.GetComponent<Position>(victim);
    if (origin == nullptr || collider == nullptr || position == nullptr) return true;
    // The victim's box is built from its collider at its position. A wall between the origin point
    // and that box stops the hit.
    return !Walls::Between(world, origin->point, CollisionBox::Of(*collider, position->value));
}

// No properties are registered, so nothing of the component is written to world files.
RTTR_REGISTRATION {
    rttr::registration::class_<AttackOrigin> origin("AttackOrigin");
    AddComponentConstructors(origin);
}
