#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/Entity.h"

class Camera;
class Position;
class PostProcessingComponent;
class UICenter;
class World;

// The process-wide record of the main camera: the camera the render system draws the world
// through, the input layer maps the mouse through, and gameplay reads the entity of. One instance,
// reached through GetMainCamera.
//
// States: no camera; chosen (a camera, entity unknown, nothing cached); resolved (the render system
// found the camera's entity and cached its Position, UICenter and PostProcessingComponent). Any
// change of camera drops the cache, and a camera's destruction clears the record, so the record
// never names a destroyed camera.
//
// The cached components are checked against the camera entity whenever they are read: one removed
// from the entity since it was cached is never returned; the entity's current component (or null)
// takes its place. The post-processing component is otherwise looked up only when the record is
// resolved, so one added later takes effect when the camera is chosen again.
class MainCameraRecord {
public:
    Camera* GetCamera() const { return camera; }
    // The camera's entity; invalid (id -1) until resolved.
    Entity GetEntity() const { return entity; }
    // The camera's entity in world, also before the render system resolved the record (the first
    // frame after a load, or after a refused load gave the camera back): the holder of the chosen
    // camera. Invalid when world holds no main camera.
    Entity FindEntity(const World& world) const;
    bool IsResolved() const { return camera != nullptr && entity.IsValid(); }

    // Where the interface is drawn over worldPoint of world, so an interface element can stand
    // over something of the world. Nothing when world holds no main camera, when the camera's
    // entity has no Position or no UICenter (no interface is drawn), or when its size is unusable.
    std::optional<glm::vec2> WorldToInterface(const World& world, glm::vec2 worldPoint) const;

    // Null until resolved, or when the entity has none. A Position gone from the resolved entity
    // drops the cache, so the record is resolved again once the entity has one.
    Position* GetPosition();
    UICenter* GetInterfaceCentre();
    PostProcessingComponent* GetPostProcessing();

    // Makes camera the main camera (null: none). A change drops the cache.
    void Choose(Camera* newCamera);
    // Drops the entity and the cached components, keeping the camera.
    void ResetCache();
    // Records the camera's entity in world with its components.
    void Resolve(World& world, Entity cameraEntity, Position* position, UICenter* interfaceCentre,
                 PostProcessingComponent* postProcessing);
    void SetInterfaceCentre(UICenter* interfaceCentre);

private:
    template <class T>
    T* Checked(T*& cached);

    Camera* camera = nullptr;
    Entity entity;
    World* world = nullptr;
    Position* position = nullptr;
    UICenter* interfaceCentre = nullptr;
    PostProcessingComponent* postProcessing = nullptr;
};

MainCameraRecord& GetMainCamera();
