#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/graphics/RenderTexture.h"

class Position;

// The orthographic camera of the two-dimensional renderer. An entity with a Camera and a Position
// is a point of view: the camera gives the height of the visible area and the depth range, the
// Position places it. One camera at a time is the main camera (see MainCameraRecord): the world is
// drawn, and the mouse mapped, through it.
//
// The editor also keeps cameras outside any entity (scene view, previews); those have a generated
// render texture, and the render system then renders at its size and composites into it.
//
// Conventions: y up, the camera looks along -z; with the default planes a point is visible within
// 10 units of the camera's z, a larger z lying nearer the viewer.
class Camera : public Component {
public:
    Camera() = default;
    // Copies the settings; the copy owns no GL objects and is never the main camera.
    Camera(const Camera& other);
    Camera& operator=(const Camera& other);
    // Gives up the main-camera role when holding it.
    ~Camera() override;

    // The projection for the output's aspect ratio (the viewport render texture, else the window).
    static glm::mat4 GetProjectionMatrix(const Camera& camera);
    static glm::mat4 GetProjectionMatrixForAspect(const Camera& camera, float aspect);
    static glm::mat4 GetViewMatrix(const Position& cameraPosition);
    static glm::mat4 GetViewProjectionMatrix(const Camera& camera, const Position& cameraPosition);
    static glm::mat4 GetInverseViewProjectionMatrix(const Camera& camera,
                                                    const Position& cameraPosition);
    // A point in normalised device coordinates carried back into the world.
    static glm::vec3 NdcToWorld(const Camera& camera, const Position& cameraPosition,
                                const glm::vec3& ndc);
#ifdef VONN_EDITOR
    // The mouse over the editor's scene image carried into the world. Called while the scene
    // window is being built, before its image is drawn: the image's origin is the window's layout
    // cursor, its size the camera's render texture.
    static glm::vec3 SceneViewMouseToWorld(const Camera& camera, const Position& cameraPosition,
                                           const glm::vec2& mouse);
#endif

    bool IsMainCamera() const;
    // true takes the role (from any other camera); false gives it up when this camera holds it.
    void SetMainCamera(bool value);

    float orthographicSize = 10.0f;  // full visible height in world units
    float zNear = -10.0f;
    float zFar = 10.0f;
    RenderTexture renderTexture;

    RTTR_ENABLE(Component)
};
