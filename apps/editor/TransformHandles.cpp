/*
 * Serves all scene views from one shared record: BeginFrame stores the frame's mouse, EndFrame
 * makes it the previous one, and Update dispatches each entity pass on the tool. Move runs for
 * every pass, while rotate and scale act only for the first selected entity. Move and Scale share
 * the two bars: PlaceBars draws them, hit-tests the mouse and grabs bars on a fresh press,
 * DragStep gives the world-space mouse step, and releasing the left button drops the grab. Rotate
 * instead tracks the direction from the entity to the mouse and applies turns of at least a
 * degree. Each applied change marks the document dirty.
 */
#include "apps/editor/TransformHandles.h"

#include <imgui.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "apps/editor/EditorState.h"
#include "apps/editor/GizmoToolbar.h"
#include "apps/editor/Selection.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/DebugDraw.h"

namespace {

const Graphics::Color red(1.0f, 0.0f, 0.0f, 1.0f);
const Graphics::Color blue(0.0f, 0.0f, 1.0f, 1.0f);
const Graphics::Color white(1.0f, 1.0f, 1.0f, 1.0f);
const Graphics::Color green(0.0f, 1.0f, 0.0f, 1.0f);
const Graphics::Color cyan(0.0f, 1.0f, 1.0f, 1.0f);

// The horizontal bar is long in x and thin in y; the vertical bar is the same size turned.
const glm::vec2 horizontalSize(TransformHandles::barLength, TransformHandles::barThickness);
const glm::vec2 verticalSize(TransformHandles::barThickness, TransformHandles::barLength);
// Below this distance from the entity the mouse gives no direction to turn by.
constexpr float minimumRadius = 1e-4f;
// Turns smaller than this are held back and added up, not applied.
constexpr float minimumStepDegrees = 1.0f;

// This is the held state, true in every frame the button is down, while LeftClicked is true only
// in the press frame, with no repeat.
bool LeftDown() {
    return ImGui::GetIO().MouseDown[0];
}

bool LeftClicked() {
    return ImGui::IsMouseClicked(ImGuiMouseButton_Left, false);
}

// Other selected entities fail this test, so their passes skip rotate and scale.
bool IsFirstSelected(Entity entity) {
    return Editor::GetSelectedEntity() == entity;
}

// Signed angle from one direction to the other in degrees, counter-clockwise positive; the arc
// tangent keeps small angles exact and the sign right across the positive x axis.
float TurnDegrees(const glm::vec2& from, const glm::vec2& to) {
    // For example, from (1, 0) to (0, 1) the cross product is 1 and the dot product 0, giving +90
    // degrees; to (0, -1) it gives -90.
    const float cross = from.x * to.y - from.y * to.x;
    return glm::degrees(std::atan2(cross, glm::dot(from, to)));
}

}  // namespace

// A function-local static, built on the first call and shared by every caller.
TransformHandles& TransformHandles::Get() {
    static TransformHandles handles;
    return handles;
}

glm::vec3 TransformHandles::HorizontalCentre(const glm::vec3& position) {
    // The x offset is barLength / 2 - barThickness / 2 = 2.5 - 0.3125 = 2.1875 with the class
    // sizes; z is fixed at 1 whatever the entity's depth.
    return {position.x + barLength / 2.0f - barThickness / 2.0f, position.y, 1.0f};
}

glm::vec3 TransformHandles::VerticalCentre(const glm::vec3& position) {
    return {position.x, position.y + barLength / 2.0f - barThickness / 2.0f, 1.0f};
}

void TransformHandles::BeginFrame(const glm::vec3& mouse, bool overView) {
    currentMouse = mouse;
    mouseOverView = overView;
}

void TransformHandles::EndFrame() {
    // Called once after all passes, so every pass in a frame sees the same mouse step.
    previousMouse = currentMouse;
}

// The default branch covers the move tool and any other value, so it runs for every selected
// entity.
void TransformHandles::Update(int tool, Entity entity, Position& position) {
    switch (tool) {
        case Editor::GizmoRotate:
            if (IsFirstSelected(entity)) Rotate(entity, position.value);
            break;
        case Editor::GizmoScale:
            if (IsFirstSelected(entity)) Scale(entity, position.value);
            break;
        default:
            Move(position);
            break;
    }
}

bool TransformHandles::PressStartsDrag() const {
    // mouseDownLast is set by each pass, so within one frame only the first pass can see a fresh
    // press; the grab flags it sets are shared, so every pass then moves its entity.
    return LeftDown() && !mouseDownLast && mouseOverView && !ImGui::GetIO().KeyCtrl;
}

void TransformHandles::PlaceBars(const glm::vec3& position) {
    const glm::vec3 horizontal = HorizontalCentre(position);
    const glm::vec3 vertical = VerticalCentre(position);
    const glm::vec2 mouse(currentMouse);
    const bool overHorizontal = IsPointInRect(glm::vec2(horizontal), horizontalSize, mouse);
    const bool overVertical = IsPointInRect(glm::vec2(vertical), verticalSize, mouse);
    DebugDraw::DrawRect(horizontal, horizontalSize.x, horizontalSize.y,
                        overHorizontal ? white : red);
    DebugDraw::DrawRect(vertical, verticalSize.x, verticalSize.y, overVertical ? white : blue);
    if (!PressStartsDrag() || !(overHorizontal || overVertical)) return;
    // The OR keeps an existing grab, and a press over the square where the bars overlap grabs
    // both, so the drag moves in x and y.
    horizontalGrabbed = horizontalGrabbed || overHorizontal;
    verticalGrabbed = verticalGrabbed || overVertical;
    // Recording the frame makes DragStep return zero now, so the press frame never moves anything.
    grabFrame = ImGui::GetFrameCount();
}

void TransformHandles::ReleaseBars() {
    horizontalGrabbed = false;
    verticalGrabbed = false;
}

glm::vec2 TransformHandles::DragStep() const {
    // For example, a grab in frame 100 gives zero in frame 100; in frame 101, a mouse moved from
    // (2, 0) to (2.5, 0) gives (0.5, 0).
    if (grabFrame == ImGui::GetFrameCount()) return glm::vec2(0.0f);
    return glm::vec2(currentMouse - previousMouse);
}

void TransformHandles::Move(Position& position) {
    PlaceBars(position.value);
    mouseDownLast = LeftDown();
    // Releasing the button drops both grabs and leaves the position as it is.
    if (!mouseDownLast) {
        ReleaseBars();
        return;
    }
    const glm::vec2 step = DragStep();
    // A zero step is skipped, so a still mouse never marks the document dirty.
    if (horizontalGrabbed && step.x != 0.0f) {
        position.value.x += step.x;
        Editor::MarkDirty();
    }
    if (verticalGrabbed && step.y != 0.0f) {
        position.value.y += step.y;
        Editor::MarkDirty();
    }
}

void TransformHandles::Rotate(Entity entity, const glm::vec3& position) {
    Rotation* rotation = Editor::GetWorld().GetComponent<Rotation>(entity);
    if (rotation == nullptr) {
        // Logged only in the press frame, so holding the button does not repeat the message.
        if (LeftClicked() && mouseOverView && !ImGui::GetIO().KeyCtrl) {
            Log(3,
                "Object is missing a Rotation component. Please add a rotation component in "
                "the\n[error] --> properties window.");
        }
        return;
    }
    const glm::vec2 centre(position);
    DebugDraw::DrawDashedCircle(position, rotateRadius, green);
    DebugDraw::DrawLine(glm::vec3(centre, 2.0f), glm::vec3(glm::vec2(currentMouse), 2.0f), red);
    // This is read before mouseDownLast is updated, because PressStartsDrag compares against the
    // previous state.
    const bool starting = PressStartsDrag();
    mouseDownLast = LeftDown();
    if (!mouseDownLast) {
        rotating = false;
        // Clearing the direction makes the next drag take its first direction afresh instead of
        // turning from an old one.
        lastDirection = glm::vec2(0.0f);
        return;
    }
    rotating = rotating || starting;
    const glm::vec2 direction = glm::vec2(currentMouse) - centre;
    if (!rotating || glm::length(direction) < minimumRadius) return;
    // The first usable frame of a drag only records the direction; turning starts from the next
    // frame.
    if (lastDirection == glm::vec2(0.0f)) {
        lastDirection = direction;
        return;
    }
    DebugDraw::DrawLine(glm::vec3(centre, 2.0f), glm::vec3(centre + lastDirection, 2.0f), cyan);
    // Small movements add up against the last applied direction until they reach a degree.
    const float degrees = TurnDegrees(lastDirection, direction);
    // For example, at 0.4 degrees of mouse motion per frame, lastDirection stays put, and the
    // third frame applies about 1.2 degrees at once.
    if (std::fabs(degrees) < minimumStepDegrees) return;
    rotation->value += degrees;
    lastDirection = direction;
    Editor::MarkDirty();
}

void TransformHandles::Scale(Entity entity, const glm::vec3& position) {
    PlaceBars(position);
    // The button state is tracked before the component check, so an entity without Scale still
    // sees presses and releases in order.
    mouseDownLast = LeftDown();
    ::Scale* scale = Editor::GetWorld().GetComponent<::Scale>(entity);
    if (scale == nullptr) {
        if (LeftClicked() && mouseOverView && !ImGui::GetIO().KeyCtrl) {
            Log(3,
                "Object is missing a Scale component. Please add a scale component in "
                "the\n[error] --> properties window.");
        }
        // The grabs are dropped so that bars grabbed over an entity without Scale do not stay
        // held.
        ReleaseBars();
        return;
    }
    if (!mouseDownLast) {
        ReleaseBars();
        // A drag to the right or upwards always makes the scale's magnitude larger.
        scaleSign = {scale->value.x < 0.0f ? -1.0f : 1.0f, scale->value.y < 0.0f ? -1.0f : 1.0f};
        return;
    }
    const glm::vec2 step = DragStep();
    if (horizontalGrabbed && step.x != 0.0f) {
        // For example, a scale x of -2 with sign -1 and a step of +0.5 becomes -2.5.
        scale->value.x += step.x * scaleSign.x;
        Editor::MarkDirty();
    }
    if (verticalGrabbed && step.y != 0.0f) {
        scale->value.y += step.y * scaleSign.y;
        Editor::MarkDirty();
    }
}
