/*
 * Maps the window cursor back through orthographic views into world and interface coordinates,
 * keeping the results in one function-local state. UpdateMouse reads the cursor from GLFW, builds
 * a world view from the main camera and an interface view from its UICenter, and feeds both to
 * MapMouse, which writes the state; the getters only read it. A left-button press reported for the
 * frame is mapped first, so that its interface point survives as the click position.
 */
#include "engine/graphics/Mouse.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Input.h"
#include "engine/core/Position.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/ViewMath.h"
#include "engine/graphics/Window.h"
#include "engine/graphics/UICenter.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace {

// world, interface and interfaceClick hold the results of the latest mapping; viewportOffset is
// subtracted from each cursor before it is mapped.
struct MouseState {
    glm::vec2 viewportOffset{0.0f};
    glm::vec2 world{0.0f};
    glm::vec2 interface { 0.0f };
    glm::vec2 interfaceClick{0.0f};
};

MouseState& State() {
    static MouseState state;
    return state;
}

glm::vec4 Unproject(glm::vec2 cursor, glm::vec2 outputSize, const MouseView& view) {
    // Setting top to 0 and bottom to the height flips y: for an 800 by 600 output, pixel (400,
    // 300) lands on NDC (0, 0) and pixel (0, 0) on (-1, 1).
    const glm::mat4 pixelsToNdc = glm::ortho(0.0f, outputSize.x, outputSize.y, 0.0f, 0.0f, 1.0f);
    const glm::mat4 viewProjection =
        ViewMath::OrthographicProjection(view.height, ViewMath::AspectRatio(outputSize), view.zNear,
                                         view.zFar) *
        ViewMath::ViewFrom(view.position);
    // Undoing the view-projection after the pixel step carries the NDC point into the space the
    // view looks at.
    return glm::inverse(viewProjection) * pixelsToNdc * glm::vec4(cursor, 0.0f, 1.0f);
}

}  // namespace

glm::vec2 CursorToWorld(glm::vec2 cursor, glm::vec2 outputSize, const MouseView& view) {
    const glm::vec4 point = Unproject(cursor, outputSize, view);
    return glm::vec2(point.x / point.w, point.y / point.w);
}

glm::vec2 CursorToInterface(glm::vec2 cursor, glm::vec2 outputSize, const MouseView& view) {
    const glm::vec4 point = Unproject(cursor, outputSize, view);
    return glm::vec2(point.x, point.y);
}

void SetViewportOffset(float x, float y) {
    State().viewportOffset = glm::vec2(x, y);
}

void MapMouse(glm::vec2 cursor, glm::vec2 outputSize, const MouseView* world,
              const MouseView* interface) {
    // Written so that a NaN side counts as no area too.
    if (!(outputSize.x > 0.0f && outputSize.y > 0.0f)) return;
    MouseState& state = State();
    const glm::vec2 point = cursor - state.viewportOffset;
    state.world = world ? CursorToWorld(point, outputSize, *world) : glm::vec2(0.0f);
    state.interface =
        interface ? CursorToInterface(point, outputSize, *interface) : glm::vec2(0.0f);
    // Each mapping resets the click to the new interface point; UpdateMouse puts a press position
    // back afterwards.
    state.interfaceClick = state.interface;
}

bool HasMainCamera() {
    MainCameraRecord& record = GetMainCamera();
    return record.IsResolved() && record.GetPosition() != nullptr;
}

void UpdateMouse() {
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(mainWindow, &x, &y);
    const glm::vec2 cursor(static_cast<float>(x), static_cast<float>(y));
    const glm::vec2 output = Graphics::GetViewportSize();
    if (!HasMainCamera()) {
        // With no camera both positions become (0, 0), unless the output has no area.
        MapMouse(cursor, output, nullptr, nullptr);
        return;
    }
    MainCameraRecord& record = GetMainCamera();
    const Camera& camera = *record.GetCamera();
    const MouseView world{record.GetPosition()->value, camera.orthographicSize, camera.zNear,
                          camera.zFar};
    // The interface view stands where the centre says, as high as it says, in the camera's depth.
    const UICenter* centre = record.GetInterfaceCentre();
    MouseView interface;
    if (centre) {
        interface = MouseView{glm::vec3(centre->value, 0.0f), centre->viewHeight, camera.zNear,
                              camera.zFar};
    }
    const MouseView* interfaceView = centre ? &interface : nullptr;
    const std::optional<glm::vec2> press = GetPressCursor(GLFW_MOUSE_BUTTON_LEFT);
    glm::vec2 click{0.0f};
    // The press is mapped before the current cursor, so that the world and interface positions end
    // up holding the current cursor's mapping.
    if (press) {
        MapMouse(*press, output, &world, interfaceView);
        click = State().interface;
    }
    MapMouse(cursor, output, &world, interfaceView);
    // Restored because the second MapMouse overwrote interfaceClick.
    if (press) State().interfaceClick = click;
}

glm::vec2 GetMouseWorldPosition() {
    return State().world;
}

glm::vec2 GetMouseUIPosition() {
    return State().interface;
}

glm::vec2 GetMouseUIClickPosition() {
    return State().interfaceClick;
}
