#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

// Places an interface element (a button, a health bar, a fade overlay) in interface units. The
// interface pass draws every entity with a Renderer and a UITransform with GetMatrix. The render
// order is the element's z: with the depth test it decides which element covers which.
//
// The matrix is cached and rebuilt by GetMatrix after a setter has run. A new transform whose
// setters were never called yields the all-zero matrix (it draws nothing); reading one from a file
// goes through the setters, so a loaded transform has a built matrix.
class UITransform : public Component {
public:
    glm::vec2 GetPosition() const { return position; }
    void SetPosition(glm::vec2 value);
    float GetRotation() const { return rotation; }
    void SetRotation(float degrees);
    glm::vec2 GetScale() const { return scale; }
    void SetScale(glm::vec2 value);
    float GetRenderOrder() const { return renderOrder; }
    void SetRenderOrder(float value);

    // translate(position, render order) · rotate(rotation about z) · scale(scale, 1).
    glm::mat4 GetMatrix();

    RTTR_ENABLE(Component)

private:
    glm::vec2 position{0.0f};
    float renderOrder = 0.0f;
    glm::vec2 scale{1.0f};
    float rotation = 0.0f;
    glm::mat4 matrix{0.0f};
    bool dirty = false;
};
