#pragma once

// The move, rotate and scale handles of the scene view, drawn as world-space debug lines over the
// view and driven by the left mouse button. One record serves every scene view: the view writes
// the scene mouse position before the passes of a frame, runs one pass per selected entity that
// has a Position, and ends the frame after them, so a move drag acts on every selected entity at
// once while rotating and scaling act on the first selected entity once a frame.
//
// A drag only begins with a press over the scene view without Control (Control+click picks), and
// it never moves anything in the frame in which it begins, so a stale previous mouse position
// cannot make the entity jump.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Entity.h"

class Position;

class TransformHandles {
public:
    static constexpr float barLength = 5.0f;
    static constexpr float barThickness = 0.625f;
    static constexpr float rotateRadius = 4.0f;

    // The record shared by every scene view, made on first use.
    static TransformHandles& Get();

    // Before the passes of a frame: the scene mouse in world space and whether the GUI mouse is
    // over the scene view.
    void BeginFrame(const glm::vec3& mouse, bool overView);
    // One pass for one selected entity with the tool (Editor::GizmoMode) in use.
    void Update(int tool, Entity entity, Position& position);
    // After the passes: the current mouse position becomes the previous one.
    void EndFrame();

    // Where the horizontal and the vertical bar of an entity at position lie.
    static glm::vec3 HorizontalCentre(const glm::vec3& position);
    static glm::vec3 VerticalCentre(const glm::vec3& position);

private:
    void Move(Position& position);
    void Rotate(Entity entity, const glm::vec3& position);
    void Scale(Entity entity, const glm::vec3& position);
    // Places, hit-tests and draws both bars, and grabs the one under a fresh press.
    void PlaceBars(const glm::vec3& position);
    void ReleaseBars();
    // The mouse step since the last frame, zero in the frame a drag began.
    glm::vec2 DragStep() const;
    bool PressStartsDrag() const;

    glm::vec3 currentMouse{0.0f, 0.0f, 1.0f};
    glm::vec3 previousMouse{0.0f, 0.0f, 1.0f};
    bool mouseOverView = false;
    bool mouseDownLast = false;
    bool horizontalGrabbed = false;
    bool verticalGrabbed = false;
    int grabFrame = -1;
    // Rotating: the direction from the entity to the mouse at the last applied step (zero while
    // no rotation drag runs).
    bool rotating = false;
    glm::vec2 lastDirection{0.0f};
    glm::vec2 scaleSign{1.0f};
};
