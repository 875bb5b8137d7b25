#pragma once

#include <deque>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

// An axis-aligned box on an entity, centred at its position plus the offset, and the contacts it
// had in this step and the previous one. The collision step fills the contacts and sets collided;
// the post-collision step turns the two lists into collision events; the clean-up step moves the
// contacts to the previous ones. The contact lists and the flag are never stored in files.
class Collider : public Component {
public:
    // The other entities whose boxes touched this one in the current step, in the order recorded.
    std::deque<Entity> contacts;
    // The contacts of the previous step.
    std::deque<Entity> previousContacts;
    // Whether a contact was recorded in the current step.
    bool collided = false;
    // Full width and height of the box in world units.
    glm::vec2 size{0.0f, 0.0f};
    // The box centre relative to the entity's position.
    glm::vec2 offset{0.0f, 0.0f};
    // A trigger records contacts but never blocks a mover.
    bool isTrigger = false;

    RTTR_ENABLE(Component)
};
