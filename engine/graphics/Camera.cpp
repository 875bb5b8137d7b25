/*
 * Implements the orthographic camera component. Its projection and view matrices come from
 * ViewMath, built from the camera's settings and its entity's Position. Mapping NDC or the
 * editor's mouse into the world inverts that product. The main-camera role lives in a shared
 * MainCameraRecord, which stores a camera pointer. Copying never transfers that role, and
 * destruction releases it, so the record is not left holding a freed camera.
 */
#include "engine/graphics/Camera.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/ComponentRequireMap.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/ViewMath.h"

#ifdef VONN_EDITOR
#include <imgui.h>
#endif

// The main-camera role is not copied: the record still points at other, not at this copy.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographicSize(other.orthographicSize),
      zNear(other.zNear),
      zFar(other.zFar),
      renderTexture(other.renderTexture) {}

// Only the four settings are assigned. The Component base and the main-camera role of both cameras
// stay as they were.
Camera& Camera::operator=(const Camera& other) {
    orthographicSize = other.orthographicSize;
    zNear = other.zNear;
    zFar = other.zFar;
    renderTexture = other.renderTexture;
    return *this;
}

Camera::~Camera() {
    // Without this, a main camera that is destroyed would leave the record pointing at freed
    // memory.
    SetMainCamera(false);
}

glm::mat4 Camera::GetProjectionMatrix(const Camera& camera) {
    // The aspect comes from the current viewport size, so the visible width follows the output
    // while the height stays orthographicSize.
    return GetProjectionMatrixForAspect(camera, ViewMath::AspectRatio(Graphics::GetViewportSize()));
}

glm::mat4 Camera::GetProjectionMatrixForAspect(const Camera& camera, float aspect) {
    return ViewMath::OrthographicProjection(camera.orthographicSize, aspect, camera.zNear,
                                            camera.zFar);
}

glm::mat4 Camera::GetViewMatrix(const Position& cameraPosition) {
    return ViewMath::ViewFrom(cameraPosition.value);
}

glm::mat4 Camera::GetViewProjectionMatrix(const Camera& camera, const Position& cameraPosition) {
    return GetProjectionMatrix(camera) * GetViewMatrix(cameraPosition);
}

glm::mat4 Camera::GetInverseViewProjectionMatrix(const Camera& camera,
                                                 const Position& cameraPosition) {
    return glm::inverse(GetViewProjectionMatrix(camera, cameraPosition));
}

glm::vec3 Camera::NdcToWorld(const Camera& camera, const Position& cameraPosition,
                             const glm::vec3& ndc) {
    // The matrices are affine: w stays 1, no division needed.
    return glm::vec3(GetInverseViewProjectionMatrix(camera, cameraPosition) * glm::vec4(ndc, 1.0f));
}

#ifdef VONN_EDITOR
glm::vec3 Camera::SceneViewMouseToWorld(const Camera& camera, const Position& cameraPosition,
                                        const glm::vec2& mouse) {
    const ImVec2 windowPosition = ImGui::GetWindowPos();
    const ImVec2 cursor = ImGui::GetCursorPos();
    // The image's top-left corner on screen is the window position plus the layout cursor inside
    // the window.
    const glm::vec2 origin(windowPosition.x + cursor.x, windowPosition.y + cursor.y);
    const glm::vec2 size(static_cast<float>(camera.renderTexture.GetWidth()),
                         static_cast<float>(camera.renderTexture.GetHeight()));
    const glm::vec2 ndc = ViewMath::ImagePointToNdc(mouse, origin, size);
    const glm::mat4 viewProjection =
        GetProjectionMatrixForAspect(camera, ViewMath::AspectRatio(size)) *
        GetViewMatrix(cameraPosition);
    // The mouse point is unprojected at NDC depth 1.
    return glm::vec3(glm::inverse(viewProjection) * glm::vec4(ndc, 1.0f, 1.0f));
}
#endif

bool Camera::IsMainCamera() const {
    // Compares addresses, so a copy of the main camera is not the main camera.
    return GetMainCamera().GetCamera() == this;
}

void Camera::SetMainCamera(bool value) {
    MainCameraRecord& record = GetMainCamera();
    if (value) {
        record.Choose(this);
    } else if (record.GetCamera() == this) {
        record.Choose(nullptr);
    }
}

namespace {
rttr::detail::metadata Tooltip(const char* text) {
    // Attaches the text as Information metadata, which is shown as the property's tooltip.
    return rttr::metadata(Metadata::Information, std::string(text));
}
}  // namespace

RTTR_REGISTRATION {
    rttr::registration::class_<Camera> camera("Camera");
    camera(rttr::metadata(Metadata::ComponentRequirements,
                          ComponentRequireMap{rttr::type::get<Position>()}));
    AddComponentConstructors(camera);
    camera
        .property("Orthographic Size", &Camera::orthographicSize)(
            Tooltip("Scalar value from the aspect ratio of the screen. Essentally the zoom value."))
        .property("Z Far",
                  &Camera::zFar)(Tooltip("The maximum z-value the camera is willing to render"))
        .property("Z Near",
                  &Camera::zNear)(Tooltip("The minimum z-value the camera is willing to render"))
        .property("Set As Main Camera", &Camera::IsMainCamera, &Camera::SetMainCamera)(
            Tooltip("Set this camera as the camera for Mouse and UI operations"));
}
