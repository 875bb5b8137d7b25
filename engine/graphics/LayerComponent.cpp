#include "engine/graphics/LayerComponent.h"

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/LayerSystem.h"

void LayerComponent::Update() {
    Position* position = world->GetComponent<Position>(owner);
    Collider* collider = world->GetComponent<Collider>(owner);
    world->GetComponent<Scale>(owner);  // looked up with the others, though nothing uses it
    if (position == nullptr || collider == nullptr) return;

    const float denominator = GetLayerBounds().highest;
    maxY = denominator;
    entPosition = position->value;
    // A world measured as a single line at y = 0 has nothing to sort by: keep the depths finite.
    const float depth =
        denominator == 0.0f ? 0.0f : FeetY(position->value, *collider) / denominator * kDepthRange;
    position->value.z = depth * -1.0f;
    yOffset = depth;
}

float LayerComponent::FeetY(const glm::vec3& position, const Collider& collider) {
    return position.y + collider.offset.y - 0.5f * collider.size.y;
}

RTTR_REGISTRATION {
    rttr::registration::class_<LayerComponent> layer("LayerComponent");
    AddComponentConstructors(layer);
    layer.property("Ent Position", &LayerComponent::entPosition)
        .property("Ent Scale", &LayerComponent::entScale)
        .property("Y offset", &LayerComponent::yOffset)
        .property("MaxY", &LayerComponent::maxY);
}
