#pragma once

// The scene view, the window titled "Scene": the editor world drawn through a camera of the
// window's own (never the main camera) into its render target, which fills the window. The user
// pans (middle button, or the right button with W, A, S, D), zooms (wheel, or the right button with
// Q and E), picks the entity under the mouse with Control+click (Control+Shift adds it to the
// selection), drags the selected entities with the handles of the chosen tool, and drops assets
// from the assets window: an archetype becomes an instance at the drop point, a texture becomes
// the texture of the entity it is dropped on. Needs the GL context.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "apps/editor/EditorWindowBlocks.h"
#include "apps/editor/StatsOverlay.h"
#include "apps/editor/WheelZoom.h"
#include "engine/core/Entity.h"
#include "engine/core/Position.h"
#include "engine/graphics/Camera.h"

class World;

class SceneWindow : public EditorWindowBlocks {
public:
    static constexpr float minimumOrthographicSize = 1.0f;
    static constexpr float wheelZoomStep = 5.0f;

    // The camera's render target is made here and released with the window.
    SceneWindow();

    void Draw() override;

    // Centres the view on the point, and frames size (the larger side) when it is not zero.
    void Focus(const glm::vec2& point, float size);

    Camera& GetCamera() { return camera; }
    Position& GetCameraPosition() { return cameraPosition; }
    // The scene mouse position of the last visible frame.
    const glm::vec3& GetSceneMouse() const { return sceneMouse; }
    // What the drag tooltip says while a texture is dragged over the view; empty otherwise.
    const std::string& GetDropHint() const { return dropHint; }

    RTTR_ENABLE(EditorWindowBlocks)

private:
    // Lays out the interactive area over the content region (so a press there never moves the
    // window) and answers whether the mouse is over it.
    bool PlaceView(const glm::vec2& size);
    void PrepareTarget(const glm::vec2& size);
    void DrawOverlay();
    glm::vec3 MouseToWorld() const;
    void RunTransformHandles(bool viewHovered);
    void RenderWorld();
    void ShowImage(const glm::vec2& size);
    void AcceptDrops();
    void ShowDropTarget(const World& world, Entity target, const std::string& path);
    void RunCameraControls();
    void PanWithMiddleButton(bool viewHovered);
    void MoveWithKeys();
    void PickUnderMouse();

    Camera camera;
    Position cameraPosition;
    WheelZoom wheelZoom{wheelZoomStep, minimumOrthographicSize};
    StatsOverlay overlay;
    glm::vec3 sceneMouse{0.0f};
    // The world point taken by the middle button's press over the view, which the camera keeps
    // under the pointer until the button is let go.
    std::optional<glm::vec2> panGrip;
    // Where the view's content starts inside the window, for the mouse mapping.
    glm::vec2 viewOrigin{0.0f};
    std::string dropHint;
};
