#include "game/gameplay/EnemyChase.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/gameplay/CollisionEntry.h"
#include "game/gameplay/CollisionSystem.h"
#include "game/gameplay/Velocity.h"

namespace {

constexpr float kRetargetMin = 1.0f;
constexpr float kRetargetMax = 2.0f;
constexpr float kSpreadX = 30.0f;
constexpr float kSpreadY = 20.0f;
// A random first target is reached within this.
constexpr float kArrived = 0.5f;
// A step shorter than this toward the player's box is no step: the body slides along the box.
constexpr float kCloseEnough = 0.01f;
// A player who gave a chase no way round and stays within this of where it stood is left alone.
constexpr float kPlayerStillWithin = 1.0f;
// A way too long for the search to find is looked for again only once its aim has moved by this
// share of the distance to it: a crowd beyond reach of a walking player searched again and again,
// every one of them failing at the search's whole cost, and starved the searches of those that
// could come.
constexpr float kBeyondReachShare = 0.25f;

float Delta() {
    return static_cast<float>(GetDeltaTime());
}

Entity FindPlayer(const World& world) {
    return world.GetEntityByName("Player");
}

// What to add to a spot of the player's to find where the body's position must go for its box to
// stand on the player's box: a chase makes for the player's feet with its own feet, not with the
// middle of its body (which left it three units lower, unable to follow the player through a
// gap). Nothing when either has no box.
glm::vec2 FeetAlignment(const World& world, Entity body) {
    const Collider* collider = world.GetComponent<Collider>(body);
    const Collider* playerBox = world.GetComponent<Collider>(FindPlayer(world));
    if (playerBox == nullptr || collider == nullptr) return glm::vec2(0.0f);
    return playerBox->offset - collider->offset;
}

// The velocity toward the aim at the speed, but no faster than reaches it in this frame: a fast
// body that stepped past its aim turned back and stepped past it again, for ever.
glm::vec3 Toward(const glm::vec3& from, glm::vec2 aim, float moveSpeed) {
    const glm::vec3 direction{aim.x - from.x, aim.y - from.y, -from.z};
    const float length = glm::length(direction);
    // Standing on the aim gives no direction: stand still rather than move by NaN.
    if (!(length > 0.0f)) return glm::vec3(0.0f);
    const float dt = Delta();
    const float speed = dt > 0.0f ? std::min(moveSpeed, length / dt) : moveSpeed;
    return direction / length * speed;
}

// The collision step tests only the first entity of a pair as the mover, and the player comes
// before the enemies: the chase itself keeps out of the player's box, or the enemy would walk on
// until it stood on the player. Met at a corner, it goes on along the box on the one axis the box
// leaves free, the faster first, to where it can swing.
glm::vec3 KeepOffPlayer(const World& world, Entity body, const glm::vec3& velocity) {
    const Entity player = FindPlayer(world);
    Position* at = world.GetComponent<Position>(player);
    Collider* box = world.GetComponent<Collider>(player);
    if (at == nullptr || box == nullptr) return velocity;
    Velocity step;
    const CollisionEntry mover{world.GetComponent<Position>(body),
                               world.GetComponent<Collider>(body), &step, body};
    const auto free = [&](const glm::vec3& tried) {
        step.value = tried;
        return !CollisionSystem::Stops(mover, {at, box, nullptr, player}, Delta());
    };
    if (free(velocity)) return velocity;
    // A step that would reach into the box ends at its side, as the collision step would end it:
    // a fast body stopped whole stood a long way off, never in reach to swing.
    step.value = velocity;
    const glm::vec3 cut = CollisionSystem::VelocityPast(mover, {at, box, nullptr, player}, Delta());
    if (glm::length(glm::vec2(cut)) * Delta() > kCloseEnough) return cut;
    const int faster = std::fabs(velocity.y) > std::fabs(velocity.x) ? 1 : 0;
    for (const int axis : {faster, 1 - faster}) {
        glm::vec3 along(0.0f, 0.0f, velocity.z);
        along[axis] = velocity[axis];
        if (along[axis] != 0.0f && free(along)) return along;
    }
    return glm::vec3(0.0f);
}

}  // namespace

void EnemyChase::Begin() {
    path.Reset();
    spotGivenUp = false;
}

glm::vec3 EnemyChase::Target(glm::vec2 standing, const glm::vec3& playerPosition,
                             std::optional<float> laterInterval) {
    if (retargetTimer == 0.0f) retargetTimer = RandomFloat(kRetargetMin, kRetargetMax);
    // Only the first target is random: a player standing at the origin is a target like any
    // other, not a sign that none was chosen (every knight would wander from one random spot to
    // the next for ever). It lies no farther from the player than the enemy stands, or a fast one
    // ran out of its aggro range and gave the chase up.
    if (!targetChosen) {
        glm::vec2 spread{RandomFloat(-kSpreadX, kSpreadX), RandomFloat(-kSpreadY, kSpreadY)};
        const float away = glm::distance(standing, glm::vec2(playerPosition));
        if (glm::length(spread) > away) spread *= away / glm::length(spread);
        target = glm::vec3(glm::vec2(playerPosition) + spread, 0.0f);
        targetChosen = true;
    }
    if (GetTotalTime() != 0.0) retargetTimer -= Delta();
    // A fast enemy reaches the random spot long before its time is up: it goes on to the player
    // rather than stand there.
    const bool reached = glm::distance(standing, glm::vec2(target)) < kArrived;
    if (retargetTimer <= 0.0f || reached) {
        target = playerPosition;
        spotGivenUp = false;
        retargetTimer = laterInterval ? *laterInterval : RandomFloat(kRetargetMin, kRetargetMax);
    }
    return target;
}

std::optional<glm::vec3> EnemyChase::Step(const World& world, Entity body,
                                          const glm::vec3& playerPosition, float moveSpeed,
                                          std::optional<float> laterInterval) {
    const glm::vec3& from = world.GetComponent<Position>(body)->value;
    const glm::vec2 alignment = FeetAlignment(world, body);
    const glm::vec2 aim =
        glm::vec2(Target(glm::vec2(from) - alignment, playerPosition, laterInterval)) + alignment;
    const glm::vec3 velocity = Toward(from, aim, moveSpeed);
    const std::optional<glm::vec3> steered = path.Steer(world, body, aim, velocity, Delta());
    if (!steered) {
        GiveUpAim(from, playerPosition);
        return std::nullopt;
    }
    return KeepOffPlayer(world, body, *steered);
}

void EnemyChase::GiveUpAim(const glm::vec3& from, const glm::vec3& playerPosition) {
    // A way too long to search stays so until the aim moves by a share of the distance.
    const bool beyondReach = path.RanOutOfBudget();
    const auto retryAfter = [&](const glm::vec3& aim) {
        const float apart = glm::distance(glm::vec2(from), glm::vec2(aim));
        return beyondReach ? kBeyondReachShare * apart : 0.0f;
    };
    // A spot the player has left (the first, random one may lie beyond the walls) is given up for
    // where the player stands now; the player itself only when no way leads to it. Once given up,
    // the next failure ends the chase: a player on the move always stands somewhere else than a
    // frame before, and the enemy searched again every frame, failing every time.
    if (!spotGivenUp &&
        glm::distance(glm::vec2(target), glm::vec2(playerPosition)) > retryAfter(target)) {
        target = playerPosition;
        spotGivenUp = true;
        return;
    }
    shutOutFrom = playerPosition;
    shutOutReach = std::max(kPlayerStillWithin, retryAfter(playerPosition));
}

bool EnemyChase::ShutOut(const glm::vec3& playerPosition) const {
    return shutOutFrom &&
           glm::distance(glm::vec2(playerPosition), glm::vec2(*shutOutFrom)) < shutOutReach;
}

void EnemyChase::ForgetShutOut() {
    shutOutFrom.reset();
}
