#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/Entity.h"
#include "game/gameplay/CollisionBox.h"

class World;

// The ground a hurting picture covers as it is drawn: a hazard's pool or pit is a disc, an obelisk
// bullet's bar a box turned along its flight. The collider of such an entity is only the box round
// its picture, which finds the contacts; a hurt lands once the picture itself touches the struck
// box, so nothing hurts at a collider's corner where nothing is drawn.
struct DrawnShape {
    enum class Form { Disc, TurnedBox };

    Form form = Form::Disc;
    glm::vec2 centre{0.0f};
    // A disc's radius in x; a box's half width and half height before it is turned.
    glm::vec2 half{0.0f};
    // The box's turn about its centre, degrees anticlockwise.
    float degrees = 0.0f;

    // The shape the entity draws: a hazard's disc or an obelisk bullet's bar; none for anything
    // else, or without a position.
    static std::optional<DrawnShape> Of(const World& world, Entity entity);
    // Whether the picture of what hurts touches the collider box of what it strikes; a hazard's
    // disc, which lies on the ground, only where it lies under the soles along the box's bottom
    // edge. Whatever has no drawn shape hurts with its collider box, so this is true; so it is
    // when the struck entity has no box.
    static bool Reaches(const World& world, Entity hurting, Entity struck);

    // Edges and corners that meet count as touching.
    bool Touches(const CollisionBox& box) const;
};
