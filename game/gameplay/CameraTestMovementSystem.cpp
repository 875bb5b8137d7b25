/*
 * Pans and zooms cameras from the keyboard, for trying a world by hand. Each frame `Update` turns
 * the frame time into a step, applies it to every entity with both a camera and a position through
 * `MoveByFirstHeldKey`, then clamps the zoom.
 */
#include "game/gameplay/CameraTestMovementSystem.h"

#include <GLFW/glfw3.h>

#include "engine/core/EntityList.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"

namespace {

// The sum is taken in double and narrowed to float only once.
float Add(float value, double step) {
    return static_cast<float>(value + step);
}

// The else-if chain acts on the first held key only: with W and D both held, the camera moves up
// and not right.
void MoveByFirstHeldKey(Position& position, Camera& camera, double step) {
    if (IsKeyDown(GLFW_KEY_W)) {
        position.value.y = Add(position.value.y, step);
    } else if (IsKeyDown(GLFW_KEY_S)) {
        position.value.y = Add(position.value.y, -step);
    } else if (IsKeyDown(GLFW_KEY_D)) {
        position.value.x = Add(position.value.x, step);
    } else if (IsKeyDown(GLFW_KEY_A)) {
        position.value.x = Add(position.value.x, -step);
    } else if (IsKeyDown(GLFW_KEY_Q)) {
        camera.orthographicSize = Add(camera.orthographicSize, step);
    } else if (IsKeyDown(GLFW_KEY_E)) {
        camera.orthographicSize = Add(camera.orthographicSize, -step);
    }
}

}  // namespace

CameraTestMovementSystem::CameraTestMovementSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Default) {}

void CameraTestMovementSystem::Update() {
    // Ten units per second: a frame of 0.016 s gives a step of 0.16.
    const double step = 10.0 * GetDeltaTime();
    entities->ForEach<Camera, Position>([step](Entity, Camera* camera, Position* position) {
        MoveByFirstHeldKey(*position, *camera, step);
        // The clamp comes after the move, so E cannot push the size below 1. Example: 1.05 minus
        // 0.16 gives 0.89, which is raised to 1.
        if (camera->orthographicSize < 1.0f) camera->orthographicSize = 1.0f;
    });
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(CameraTestMovementSystem, "CameraTestMovementSystem");
}
