/*
 * Each setter stores its field and marks the cached matrix stale; GetMatrix rebuilds it from
 * position, render order, rotation and scale only while stale, and reflection reads and writes
 * every property through these getters and setters.
 */
#include "engine/graphics/UITransform.h"

#include <glm/vec3.hpp>

#include "engine/core/Registration.h"
#include "engine/core/Transform.h"

void UITransform::SetPosition(glm::vec2 value) {
    position = value;
    dirty = true;
}

void UITransform::SetRotation(float degrees) {
    rotation = degrees;
    dirty = true;
}

void UITransform::SetScale(glm::vec2 value) {
    scale = value;
    dirty = true;
}

void UITransform::SetRenderOrder(float value) {
    renderOrder = value;
    dirty = true;
}

glm::mat4 UITransform::GetMatrix() {
    if (dirty) {
        // The render order becomes the translation's z.
        const glm::vec3 translation(position, renderOrder);
        matrix = BuildModelMatrix(scale, rotation, &translation);
        // Clearing the flag lets later calls return the cached matrix until a setter runs again.
        dirty = false;
    }
    return matrix;
}

RTTR_REGISTRATION {
    rttr::registration::class_<UITransform> transform("UITransform");
    AddComponentConstructors(transform);
    transform.property("Position", &UITransform::GetPosition, &UITransform::SetPosition)
        .property("Rotation", &UITransform::GetRotation, &UITransform::SetRotation)
        .property("Scale", &UITransform::GetScale, &UITransform::SetScale)
        .property("Render Order", &UITransform::GetRenderOrder, &UITransform::SetRenderOrder);
}
