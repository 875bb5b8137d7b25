#pragma once

// The mouse cursor mapped, once per frame, into world space through the main camera and into
// interface space through the camera entity's interface centre. Main thread only.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// What an orthographic view needs to carry the cursor back into the space it sees: where it
// stands, the full height it shows, and its depth range.
struct MouseView {
    glm::vec3 position{0.0f};
    float height = 10.0f;
    float zNear = -10.0f;
    float zFar = 10.0f;
};

// The cursor, in pixels from the output's top-left corner (y down), as the point of the world the
// view shows there. outputSize must have area.
glm::vec2 CursorToWorld(glm::vec2 cursor, glm::vec2 outputSize, const MouseView& view);
// The same mapping for the interface view, without the perspective division (an orthographic
// view keeps w at 1).
glm::vec2 CursorToInterface(glm::vec2 cursor, glm::vec2 outputSize, const MouseView& view);

// Where the output's top-left corner lies in the window, subtracted from the cursor before it is
// mapped. The editor's game view sets it every frame; the game leaves it at (0, 0).
void SetViewportOffset(float x, float y);

// Maps the cursor (in window pixels) through the given views: a missing world view gives a world
// position of (0, 0), a missing interface view an interface position of (0, 0). An output without
// area (a minimised window) keeps the positions of the last mapping. The click position follows
// the interface position.
void MapMouse(glm::vec2 cursor, glm::vec2 outputSize, const MouseView* world,
              const MouseView* interface);

// True when the main camera is resolved with its entity's Position.
bool HasMainCamera();

// Once a frame, before the world update: maps the cursor over the main window into the world
// through the main camera and into the interface through its entity's UICenter, over the output
// that Graphics::GetViewportSize names (see MapMouse).
void UpdateMouse();

// The positions of the last mapping.
glm::vec2 GetMouseWorldPosition();
glm::vec2 GetMouseUIPosition();
// Where in the interface the press of the left button that this frame counts went down, mapped by
// the last UpdateMouse: a click that came with its move lands where it was made, not where the
// pointer is by the frame. The interface mouse position when the frame counts no such press.
glm::vec2 GetMouseUIClickPosition();
