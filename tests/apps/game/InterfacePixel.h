#pragma once

// The window pixel under which the interface mouse lands on a point, for tests that click the
// game's buttons through the input layer.

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/Mouse.h"
#include "engine/graphics/UICenter.h"

// The mapping from cursor to interface is affine, so three mapped pixels give it whole. Needs the
// main camera resolved with its interface centre.
inline glm::vec2 PixelOfInterfacePoint(glm::vec2 point) {
    MainCameraRecord& record = GetMainCamera();
    const Camera& camera = *record.GetCamera();
    const UICenter& centre = *record.GetInterfaceCentre();
    const MouseView view{glm::vec3(centre.value, 0.0f), centre.viewHeight, camera.zNear,
                         camera.zFar};
    const glm::vec2 output = Graphics::GetViewportSize();
    const glm::vec2 origin = CursorToInterface({0.0f, 0.0f}, output, view);
    const glm::mat2 perPixel(CursorToInterface({1.0f, 0.0f}, output, view) - origin,
                             CursorToInterface({0.0f, 1.0f}, output, view) - origin);
    return glm::inverse(perPixel) * (point - origin);
}
