#include "game/gameplay/PlayerCollision.h"

#include "engine/core/EntityList.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/gameplay/Velocity.h"

PlayerCollision::PlayerCollision(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::CollisionResponse) {}

void PlayerCollision::Update() {
    const float dt = static_cast<float>(GetDeltaTime());
    for (const auto& [entity, velocity, position] : movers.Of(*world)) {
        position->value.x += dt * velocity->value.x;
        position->value.y += dt * velocity->value.y;
    }
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(PlayerCollision, "PlayerCollision");
}
