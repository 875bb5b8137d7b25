#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behavior.h"

class Collider;

// Sorts its entity by height: every frame it sets the entity's z from the height of its feet - the
// bottom edge of its collider's box - over LayerSystem's denominator, so that sprites standing
// lower draw in front. An entity without a Position or a Collider keeps its z. The fields only
// mirror the last frame's values for the inspector.
class LayerComponent : public Behavior {
public:
    // The z of a sorted sprite runs from -kDepthRange at the top of the world to kDepthRange at
    // the bottom; what should lie behind every one of them (floors) needs a z below that.
    static constexpr float kDepthRange = 8.9f;

    void Update() override;

    // Where a sprite stands: the y of the bottom edge of its collider's box at the position. Tall
    // and short sprites standing on the same line sort alike, whatever their boxes' heights.
    static float FeetY(const glm::vec3& position, const Collider& collider);

    glm::vec3 entPosition{0.0f};
    // Shown and stored, but not kept in step with the entity's Scale.
    glm::vec3 entScale{0.0f};
    float yOffset = 0.0f;
    float maxY = 0.0f;

    RTTR_ENABLE(Behavior)
};
