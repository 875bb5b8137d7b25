#include "engine/graphics/MainCamera.h"

#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/UICenter.h"
#include "engine/graphics/ViewMath.h"

MainCameraRecord& GetMainCamera() {
    static MainCameraRecord record;
    return record;
}

// Components are destroyed at the world's removal flush, which runs after the render system and
// before the next frame's mouse mapping: a pointer cached before a removal must be checked here,
// at the read, not once per render.
template <class T>
T* MainCameraRecord::Checked(T*& cached) {
    if (cached != nullptr && world != nullptr) {
        T* current = world->GetComponent<T>(entity);
        if (current != cached) cached = current;
    }
    return cached;
}

// An entity without its Position is no point of view: the record goes back to chosen, so the
// render system resolves it again once the entity has one.
Position* MainCameraRecord::GetPosition() {
    if (Checked(position) == nullptr && entity.IsValid()) ResetCache();
    return position;
}
UICenter* MainCameraRecord::GetInterfaceCentre() {
    return Checked(interfaceCentre);
}
PostProcessingComponent* MainCameraRecord::GetPostProcessing() {
    return Checked(postProcessing);
}

Entity MainCameraRecord::FindEntity(const World& cameraWorld) const {
    if (IsResolved() && world == &cameraWorld) return entity;
    const ComponentList* cameras = cameraWorld.GetComponentManager().GetComponentList<Camera>();
    if (camera == nullptr || cameras == nullptr) return InvalidEntity;
    for (Entity holder : cameras->GetEntities()) {
        if (cameras->GetObject(holder) == camera) return holder;
    }
    return InvalidEntity;
}

std::optional<glm::vec2> MainCameraRecord::WorldToInterface(const World& cameraWorld,
                                                            glm::vec2 worldPoint) const {
    const Entity holder = FindEntity(cameraWorld);
    if (!holder.IsValid()) return std::nullopt;
    const Position* position = cameraWorld.GetComponent<Position>(holder);
    const UICenter* centre = cameraWorld.GetComponent<UICenter>(holder);
    if (position == nullptr || centre == nullptr ||
        ViewMath::ClassifyOrthographicSize(camera->orthographicSize) !=
            ViewMath::OrthographicSizeKind::Usable) {
        return std::nullopt;
    }
    return ViewMath::WorldToInterface(worldPoint, glm::vec2(position->value),
                                      camera->orthographicSize, centre->value, centre->viewHeight);
}

void MainCameraRecord::Choose(Camera* newCamera) {
    if (newCamera == camera) return;
    camera = newCamera;
    ResetCache();
}

void MainCameraRecord::ResetCache() {
    entity = InvalidEntity;
    world = nullptr;
    position = nullptr;
    interfaceCentre = nullptr;
    postProcessing = nullptr;
}

void MainCameraRecord::Resolve(World& cameraWorld, Entity cameraEntity, Position* cameraPosition,
                               UICenter* cameraInterfaceCentre,
                               PostProcessingComponent* cameraPostProcessing) {
    world = &cameraWorld;
    entity = cameraEntity;
    position = cameraPosition;
    interfaceCentre = cameraInterfaceCentre;
    postProcessing = cameraPostProcessing;
}

void MainCameraRecord::SetInterfaceCentre(UICenter* centre) {
    interfaceCentre = centre;
}
