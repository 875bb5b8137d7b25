#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/graphics/Color.h"

// Coloured line segments that any code may request during a frame (collider boxes, velocities,
// button bounds, editor handles), kept in two lists: one in world units, drawn through the render
// system's world view, one in interface units, drawn through its interface view, both over the
// frame's world and interface. The editor empties both
// with Clear: its scene view once it has drawn them, its game view before it updates the world, so
// each line shows once in the scene view whichever of the two is drawn first in a frame.
//
// Only the editor build draws debug lines: in the game build the requests are ignored, so the
// lists never grow. Main thread only.
namespace DebugDraw {

void DrawRect(const glm::vec3& centre, float width, float height, const Graphics::Color& colour);
void DrawUIRect(const glm::vec3& centre, float width, float height, const Graphics::Color& colour);
void DrawLine(const glm::vec3& from, const glm::vec3& to, const Graphics::Color& colour);
// A 25-sided circle at z = 1.
void DrawCircle(const glm::vec2& centre, float radius, const Graphics::Color& colour);
// 25 dashes round centre, at z = centre.z + 1.
void DrawDashedCircle(const glm::vec3& centre, float radius, const Graphics::Color& colour);

// Draw the world / interface list onto framebuffer with the shader "engine_DebugLine", using the
// projection, view and blending the calling pass has set. Nothing happens while a list is empty,
// the lines are hidden or the shader is missing. The world lines are drawn without depth writes.
void RenderWorldLines(std::uint32_t framebuffer);
void RenderUILines(std::uint32_t framebuffer);

void Clear();

// Whether the render passes draw the lists (on at start). Requests are kept while hidden: the
// editor hides them from its game view, which shows what the game shows, and draws them in its
// scene view.
void SetShown(bool shown);
bool IsShown();
// Forgets the line mesh (a world load or the end of graphics removes every unique mesh); the next
// draw makes a new one.
void ResetMesh();

// The vertex count of each list, for tests and the editor's statistics.
std::size_t GetWorldVertexCount();
std::size_t GetUIVertexCount();

}  // namespace DebugDraw

// Whether point lies strictly inside the axis-aligned rectangle of size centred on centre: a point
// on an edge is outside.
bool IsPointInRect(const glm::vec2& centre, const glm::vec2& size, const glm::vec2& point);
