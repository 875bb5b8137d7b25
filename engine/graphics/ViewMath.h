#pragma once

#include <glm/glm.hpp>

// The pure arithmetic of the two-dimensional camera: projections, view matrices, the mapping of a
// point over an image into normalised device coordinates, and the culling rectangle of the world
// pass. Nothing here touches GL; Camera and the render system call these with their own values.
//
// Conventions: world units, y up, the camera looks along -z, glm column-major matrices, clip-space
// depth from -1 to 1.
namespace ViewMath {

// The width-to-height ratio of an output. An output without area (a minimised window, a target not
// sized yet) has no meaningful ratio; it is treated as square so no projection divides by zero.
float AspectRatio(const glm::vec2& outputSize);

// The visible heights a camera can show a level at: below the least whatever lies under the
// camera's centre fills the screen, from the most up a sprite one unit tall is drawn smaller than a
// pixel on any screen.
constexpr float MinOrthographicSize = 0.01f;
constexpr float MaxOrthographicSize = 10000.0f;
// Below this height the clip coordinates of a level's sprites (tens of units from the centre)
// reach tens of millions, past what a float places exactly: the graphics cut those sprites at the
// wrong edges, and parts of the screen stay black.
constexpr float LeastFaithfulOrthographicSize = 1e-5f;

// What a frame drawn through a camera of a given orthographic size shows of the world.
enum class OrthographicSizeKind {
    // From MinOrthographicSize up to, not including, MaxOrthographicSize: the level as designed.
    Usable,
    // 0, infinite, NaN, or too small to be a normal float (its reciprocal overflows): the
    // projection holds no usable number, and nothing of the world is drawn.
    Nothing,
    // Negative: the world turned half a turn, as the projection's two mirrored axes draw it.
    Turned,
    // From LeastFaithfulOrthographicSize up to MinOrthographicSize: whatever lies under the
    // camera's centre fills it.
    Magnified,
    // From the least normal float up to LeastFaithfulOrthographicSize: what lies under the centre
    // is drawn torn, with parts of the screen black.
    Torn,
    // From MaxOrthographicSize up: the world shrunk until a one-unit sprite is below a pixel.
    Shrunk,
};
OrthographicSizeKind ClassifyOrthographicSize(float orthographicSize);

// An orthographic projection whose visible height is orthographicSize and whose visible width is
// that times aspect, centred on the view axis.
glm::mat4 OrthographicProjection(float orthographicSize, float aspect, float zNear, float zFar);

// The view of a camera standing at eye: a translation by -eye, no rotation.
glm::mat4 ViewFrom(const glm::vec3& eye);

// The point under the cursor over an image drawn at origin with the given size, in normalised
// device coordinates (x right, y up, both -1..1 across the image). An image without area maps
// every point to its centre.
glm::vec2 ImagePointToNdc(const glm::vec2& point, const glm::vec2& origin, const glm::vec2& size);

// The point of the interface view that the output shows where the world view shows worldPoint. The
// two views share the output's aspect ratio, so only their centres and heights differ; cameraHeight
// must be of the usable kind (ClassifyOrthographicSize).
glm::vec2 WorldToInterface(const glm::vec2& worldPoint, const glm::vec2& cameraCentre,
                           float cameraHeight, const glm::vec2& interfaceCentre,
                           float interfaceHeight);

// Whether a sprite of the given scale centred on position may be seen by a camera at
// cameraPosition. The camera's rectangle has half extents orthographicSize * aspect and
// orthographicSize (twice the visible half extents), grown by a margin of 10 world units on each
// side; rotation and the mesh's own size play no part. A negative size shows as much as its
// magnitude, turned, and culls as that. Any NaN makes the test fail.
bool IsWithinCullBounds(const glm::vec3& cameraPosition, float orthographicSize, float aspect,
                        const glm::vec3& position, const glm::vec3& scale);

}  // namespace ViewMath
