#include "game/gameplay/EnemyBody.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Audio.h"
#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Random.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/LayerComponent.h"
#include "engine/graphics/ParticleSystemComponent.h"
#include "engine/graphics/Renderer.h"
#include "game/gameplay/ArchetypeSpawn.h"
#include "game/gameplay/AttackOrigin.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/EnemyCollision.h"
#include "game/gameplay/Follower.h"
#include "game/gameplay/PlayerHitboxInfo.h"
#include "game/gameplay/Velocity.h"
#include "game/gameplay/Walls.h"

namespace {

const Graphics::Color kUntinted(1.0f, 1.0f, 1.0f, 1.0f);
// How far from its soles a fallen body's head lies, times the enemy's scale ("die" lays it 0.73
// of the scale to the side its scale x points to).
constexpr float kFallReach = 0.75f;
// The soles stand this much of the scale below the position: the skeletons' feet, the shadow and
// the bottom of the box.
constexpr float kSolesBelow = 0.6f;

float Delta() {
    return static_cast<float>(GetDeltaTime());
}

float Sign(float value) {
    return static_cast<float>((value > 0.0f) - (value < 0.0f));
}

}  // namespace

std::optional<EnemyBody::Phase> EnemyBody::Kind::PhaseOf(int state) const {
    if (state < 0 || state >= stateCount) return std::nullopt;
    return phases[state];
}

int EnemyBody::Kind::StateOf(Phase phase) const {
    return static_cast<int>(std::find(phases, phases + stateCount, phase) - phases);
}

bool EnemyBody::Attach(Behavior& behavior) {
    world = behavior.GetWorld();
    owner = behavior.GetOwner();
    world->AddComponent<Animation>(owner);
    world->AddComponent<Position>(owner);
    world->AddComponent<Scale>(owner);
    world->AddComponent<Renderer>(owner);
    world->AddComponent<Velocity>(owner);
    world->AddComponent<Collider>(owner);
    world->AddComponent<LayerComponent>(owner);
    return HasBody();
}

// Every part is asked for, so that each missing one is named.
bool EnemyBody::Ready(const Behavior& behavior) {
    const bool position = needed.Find<Position>(behavior) != nullptr;
    const bool scale = needed.Find<Scale>(behavior) != nullptr;
    const bool velocity = needed.Find<Velocity>(behavior) != nullptr;
    const bool collider = needed.Find<Collider>(behavior) != nullptr;
    return position && scale && velocity && collider;
}

bool EnemyBody::HasBody() const {
    return world != nullptr && GetPosition() != nullptr && GetScale() != nullptr &&
           GetVelocity() != nullptr && GetCollider() != nullptr;
}

Animation* EnemyBody::GetAnimation() const {
    return world->GetComponent<Animation>(owner);
}
Position* EnemyBody::GetPosition() const {
    return world->GetComponent<Position>(owner);
}
Scale* EnemyBody::GetScale() const {
    return world->GetComponent<Scale>(owner);
}
Renderer* EnemyBody::GetRenderer() const {
    return world->GetComponent<Renderer>(owner);
}
Velocity* EnemyBody::GetVelocity() const {
    return world->GetComponent<Velocity>(owner);
}
Collider* EnemyBody::GetCollider() const {
    return world->GetComponent<Collider>(owner);
}

void EnemyBody::SetUpAnimation(const char* skeleton, const char* skin) {
    Animation* animation = GetAnimation();
    if (animation == nullptr) {
        Log(3, "No animation detected");
        return;
    }
    animation->SetAnimationName(skeleton);
    animation->SetSkinName(skin);
    animation->SetLoop(true);
    animation->SetStateName("run");
    animation->SetStateName("idle");
}

// Like the player's, the box is the ground under the feet, from the soles up, so that a player
// walking up to an enemy stops as near its feet from above as from below.
void EnemyBody::SetUpCollider(glm::vec2 size) {
    Collider* collider = GetCollider();
    collider->isTrigger = false;
    collider->size = size;
    collider->offset.y = SolesBelowPosition() + 0.5f * size.y;
}

float EnemyBody::SolesBelowPosition() const {
    return -kSolesBelow * std::fabs(GetScale()->value.y);
}

void EnemyBody::SpawnCompanions() {
    SpawnFollower("SpiralStun_Enemy", 3.2f);
    SpawnFollower("EnemyShadow", SolesBelowPosition());
}

// "die" lays the body down on the side its scale x points to, away from the player that struck it,
// and a body lying across a wall shows in the room beyond: it falls the other way when that side is
// clear and its own is not.
void EnemyBody::FallClearOfWalls() {
    Scale* scale = GetScale();
    const glm::vec2 soles = glm::vec2(GetPosition()->value) + glm::vec2(0.0f, SolesBelowPosition());
    const float reach = kFallReach * std::fabs(scale->value.x);
    const auto blocked = [&](float side) {
        const glm::vec2 head = soles + glm::vec2(side * reach, 0.0f);
        return Walls::Between(*world, soles, CollisionBox{head, head});
    };
    const float side = Sign(scale->value.x);
    if (side != 0.0f && blocked(side) && !blocked(-side)) scale->value.x = -scale->value.x;
}

void EnemyBody::SpawnFollower(const char* archetype, float offsetY) {
    const Entity companion = SpawnArchetype(*world, archetype);
    if (!companion.IsValid()) return;
    Follower* follower = world->GetComponent<Follower>(companion);
    if (follower == nullptr) {
        // It would stay where it was made while the enemy walks off.
        Warning("Archetype %s has no Follower: it cannot accompany %s", archetype,
                world->GetEntityName(owner).c_str());
        world->DestroyEntity(companion);
        return;
    }
    follower->SetTargetEntity(owner);
    follower->target = world->GetEntityName(owner);
    follower->offset.y = offsetY;
    // The companion's own Init ran before it had a target, and a walk of the behaviours does not
    // reach a behaviour made during it: without this it would stay inactive and remove itself.
    follower->Init();
}

std::string EnemyBody::FootstepKey(const std::string& event) const {
    return event + std::to_string(owner.GetID());
}

void EnemyBody::StartFootsteps(const std::string& event) const {
    Audio::PlaySound(event, false, std::to_string(owner.GetID()));
}

void EnemyBody::StopFootsteps(const std::string& event) const {
    Audio::StopSound(FootstepKey(event));
}

Entity EnemyBody::FindPlayer() const {
    return world->GetEntityByName("Player");
}

Position* EnemyBody::FindPlayerPosition() {
    const Entity player = FindPlayer();
    Position* found = player.IsValid() ? world->GetComponent<Position>(player) : nullptr;
    if (found == nullptr && !playerMissingReported) {
        Log(3, "There is no player in the world!!!");
    }
    playerMissingReported = found == nullptr;
    return found;
}

void EnemyBody::PlayAnimation(const char* state, bool loop) {
    Animation* animation = GetAnimation();
    if (animation == nullptr) return;
    animation->SetLoop(loop);
    animation->SetStateName(state);
}

void EnemyBody::SetAnimationSpeed(float speed) {
    Animation* animation = GetAnimation();
    if (animation != nullptr) animation->SetSpeed(speed);
}

void EnemyBody::Tint(const Graphics::Color& color) {
    Renderer* renderer = GetRenderer();
    if (renderer != nullptr) renderer->material.SetProperty("Color", color);
}

void EnemyBody::Stop() {
    GetVelocity()->value = glm::vec3(0.0f);
}

float EnemyBody::GetStateDuration() const {
    const Animation* animation = GetAnimation();
    return animation != nullptr ? animation->GetStateDuration() : 0.0f;
}

float EnemyBody::SwingProgress() const {
    const float duration = GetStateDuration();
    return duration > 0.0f ? 1.0f - attackTimer / duration : 1.0f;
}

float EnemyBody::DistanceTo(const glm::vec3& point) const {
    return glm::distance(GetPosition()->value, point);
}

void EnemyBody::Enter(std::optional<Phase> phase, const Kind& kind, const Tuning& tuning,
                      const std::function<void()>& takeHit) {
    if (phase != Phase::Chase) StopFootsteps(kind.footsteps);
    if (!phase || !HasBody() || !FindPlayer().IsValid()) return;
    EnterPhase(*phase, kind, tuning, takeHit);
}

void EnemyBody::EnterPhase(Phase phase, const Kind& kind, const Tuning& tuning,
                           const std::function<void()>& takeHit) {
    switch (phase) {
        case Phase::Idle:
            EnterIdle(tuning.animationSpeed);
            break;
        case Phase::Chase:
            chase.Begin();
            EnterChase(kind.footsteps, tuning.animationSpeed);
            break;
        case Phase::Attack:
            EnterAttack(kind.attackSound, tuning.attackAnimationSpeed);
            break;
        case Phase::Hurt:
            takeHit();
            EnterHurt(kind.hurtSound, tuning.animationSpeed);
            break;
        case Phase::Knockback:
            EnterKnockback(hit.knockback + kind.knockbackBoost, tuning.animationSpeed);
            break;
        case Phase::Stun:
            EnterStun(tuning.animationSpeed);
            break;
        case Phase::Death:
            EnterDeath(kind.deathSound, tuning.animationSpeed);
            break;
    }
}

std::optional<EnemyBody::Phase> EnemyBody::Step(Phase phase, int health, const Kind& kind,
                                                const Tuning& tuning, double& decayTimer,
                                                const Position* player) {
    switch (phase) {
        case Phase::Hurt:
            return accumulatedImpact >= tuning.knockbackThreshold || health <= 0 ? Phase::Knockback
                                                                                 : Phase::Stun;
        case Phase::Knockback:
            if (!UpdateKnockback(kind.knockbackTrail)) return std::nullopt;
            return health <= 0 ? Phase::Death : Phase::Stun;
        case Phase::Stun:
            if (!UpdateStun()) return std::nullopt;
            return Phase::Idle;
        case Phase::Death:
            UpdateDeath(decayTimer);
            return std::nullopt;
        default:
            return UpdateIdle(player, tuning.aggroRange);
    }
}

std::optional<EnemyBody::Phase> EnemyBody::UpdateIdle(const Position* player, float aggroRange) {
    if (player == nullptr) return std::nullopt;
    PlayAnimation("idle", true);
    Stop();
    if (GivesUp(player->value, aggroRange)) return std::nullopt;
    return Phase::Chase;
}

bool EnemyBody::GivesUp(const glm::vec3& playerPosition, float aggroRange) const {
    if (chase.ShutOut(playerPosition)) return true;
    if (DistanceTo(playerPosition) < aggroRange) return false;
    // Beyond the range but struck by the player, the enemy is in the fight: a knockback must not
    // leave it standing wherever it landed.
    return !struck || WallBetweenPlayerAnd(playerPosition);
}

bool EnemyBody::WallBetweenPlayerAnd(const glm::vec3& playerPosition) const {
    const Entity player = FindPlayer();
    const Collider* playerBox = world->GetComponent<Collider>(player);
    glm::vec2 feet;
    if (playerBox == nullptr || !AttackOrigin::CentreOf(*world, owner, feet)) return false;
    return Walls::Between(*world, feet, CollisionBox::Of(*playerBox, playerPosition));
}

bool EnemyBody::StruckBy(Entity other) {
    const std::string name = world->GetEntityName(other);
    if (name != "PlayerHitbox" && name != "PlayerHeavyPunch") return false;
    if (!AttackOrigin::Reaches(*world, other, owner)) return false;
    if (const auto* info = world->GetComponent<PlayerHitboxInfo>(other)) hit = info->data;
    return true;
}

void EnemyBody::ShowHit(Entity other) {
    EndSwing();
    if (world->GetEntityName(other) == "PlayerHitbox") SpawnHitParticles();
}

void EnemyBody::EndSwing() {
    if (!attackEntity.IsValid()) return;
    world->DestroyEntity(attackEntity);
    attackEntity = InvalidEntity;
}

void EnemyBody::EnterIdle(float speed) {
    SetAnimationSpeed(speed);
    Tint(kUntinted);
}

void EnemyBody::EnterChase(const char* footsteps, float speed) const {
    StartFootsteps(footsteps);
    if (Animation* animation = GetAnimation()) animation->SetSpeed(speed);
}

void EnemyBody::EnterAttack(const char* sound, float speed) {
    Audio::PlaySound(sound, true, "");
    SetAnimationSpeed(speed);
    PlayAnimation("attack", false);
    ++swingCount;
    attackTimer = GetStateDuration();
    Stop();
}

// The blow stops the enemy where it stands: a chase that went on through the hurt frame carried it
// a frame's walk further at a low frame rate before the throw began.
void EnemyBody::EnterHurt(const char* sound, float speed) {
    Stop();
    struck = true;
    chase.ForgetShutOut();
    accumulatedImpact += hit.impact;
    Audio::PlaySound(sound, true, "");
    SetAnimationSpeed(speed);
    PlayAnimation("idle", false);
    PlayAnimation(RandomInt(0, 1) != 0 ? "hurt" : "hurt 2", false);
}

void EnemyBody::EnterKnockback(float strength, float speed) {
    const Position* player = world->GetComponent<Position>(FindPlayer());
    if (player == nullptr) return;
    knockbackVelocity = (GetPosition()->value - player->value) * strength;
    knockback.Start(GetStateDuration() * 0.5f);
    SetAnimationSpeed(speed);
}

void EnemyBody::EnterStun(float speed) {
    Tint(Graphics::Color(0.73f, 0.6f, 1.0f, 1.0f));
    SetAnimationSpeed(speed);
    stunTimer = GetStateDuration() + hit.stunTime;
    Stop();
}

void EnemyBody::EnterDeath(const char* sound, float speed) {
    Audio::PlaySound(sound, true, "");
    Stop();
    // A corpse is not stunned; the Idle entry, which clears the stun tint otherwise, never comes.
    Tint(kUntinted);
    FallClearOfWalls();
    if (world->GetSystem(rttr::type::get<EnemyCollision>()) != nullptr) {
        EnemyCollision::RecordKill(*world);
    } else if (!killUncountedReported) {
        Warning("No EnemyCollision system in the world: the death of %s is not counted",
                world->GetEntityName(owner).c_str());
        killUncountedReported = true;
    }
    GetCollider()->isTrigger = true;
    SetAnimationSpeed(speed);
}

Entity EnemyBody::SpawnAttackHitbox(const HitboxShape& shape) const {
    const Position* position = GetPosition();
    const Scale* scale = GetScale();
    const Entity hitbox = world->CreateEntity();
    world->SetEntityName(hitbox, "EnemyAttack");
    Position* at = world->AddComponent<Position>(hitbox);
    world->AddComponent<Velocity>(hitbox)->value = {0.0f, 0.0f, 1.0f};
    Scale* size = world->AddComponent<Scale>(hitbox);
    size->value = {scale->value.x * 2.0f, scale->value.y * 2.0f, scale->value.z};
    const glm::vec2 middle = SwingOffset(shape, size->value.x < 0.0f);
    at->value = position->value;
    at->value.x += middle.x;
    Collider* box = world->AddComponent<Collider>(hitbox);
    box->size = glm::vec2(3.0f) * shape.sizeFactor;
    box->offset.y = middle.y;
    box->isTrigger = true;
    world->AddComponent<LocalToWorldMatrix>(hitbox);
    AttackOrigin::Mark(*world, hitbox, owner, swingCount);
    return hitbox;
}

glm::vec2 EnemyBody::SwingOffset(const HitboxShape& shape, bool facingRight) const {
    return {facingRight ? shape.reach : -shape.reach, GetCollider()->offset.y};
}

bool EnemyBody::SwingReaches(const HitboxShape& shape, const glm::vec3& playerPosition) const {
    const Position* position = GetPosition();
    const Collider* playerBox = world->GetComponent<Collider>(FindPlayer());
    if (playerBox == nullptr) return true;
    // Placed as SpawnAttackHitbox will place it once the enemy has turned toward the player.
    const glm::vec2 middle =
        glm::vec2(position->value) + SwingOffset(shape, playerPosition.x > position->value.x);
    const glm::vec2 half = 1.5f * shape.sizeFactor;
    const CollisionBox swing{middle - half, middle + half};
    return swing.Overlaps(CollisionBox::Of(*playerBox, playerPosition)) &&
           !WallBetweenPlayerAnd(playerPosition);
}

void EnemyBody::SpawnHitParticles() const {
    // Also reached from a collision, outside the frame guard.
    const Position* position = GetPosition();
    if (position == nullptr) return;
    const Entity particles = SpawnArchetype(*world, "EnemyHitParticles");
    if (!particles.IsValid()) return;
    Position* at = world->AddComponent<Position>(particles);
    at->value = position->value;
    at->value.z += 0.1f;
    world->DestroyEntityAfter(particles, 0.3f);
}

bool EnemyBody::UpdateStun() {
    if (stunTimer > 0.0f) stunTimer -= Delta();
    if (stunTimer > 0.0f) return false;
    PlayAnimation("idle", true);
    return true;
}

// The last part frame of the throw is moved before the throw is over: the next phase's entry
// stops the enemy, so the throw ends in the following update.
bool EnemyBody::UpdateKnockback(const char* trailArchetype) {
    if (knockback.IsOver()) {
        accumulatedImpact = 0.0f;
        return true;
    }
    GetVelocity()->value = knockbackVelocity * knockback.TakeFrame(GetDeltaTime());
    if (!knockbackTrail.entity.IsValid()) {
        Spawn(knockbackTrail, trailArchetype);
    } else {
        SetEmission(knockbackTrail, savedEmission);
        if (Position* at = world->GetComponent<Position>(knockbackTrail.entity)) {
            at->value = GetPosition()->value;
        }
    }
    return false;
}

void EnemyBody::UpdateDeath(double& decayTimer) {
    PlayAnimation("die", false);
    GetCollider()->isTrigger = true;
    decayTimer -= GetDeltaTime();
    GetPosition()->value.z = -7.0f;
    if (Renderer* renderer = GetRenderer())
        renderer->material.SetProperty("Cutoff", static_cast<float>(decayTimer));
    // Asked again every frame; the first request's time stands.
    if (decayTimer <= 0.0) world->DestroyEntityAfter(owner, 1.0f);
}

void EnemyBody::UpdateChase(const glm::vec3& playerPosition, float moveSpeed,
                            std::optional<float> laterInterval) {
    PlayAnimation("run", true);
    if (!walkParticles.entity.IsValid()) {
        Spawn(walkParticles, "PlayerWalkParticles");
    } else {
        PlaceWalkParticles();
    }
    const std::optional<glm::vec3> velocity =
        chase.Step(*world, owner, playerPosition, moveSpeed, laterInterval);
    if (velocity) {
        GetVelocity()->value = *velocity;
    } else {
        Stop();
    }
}

void EnemyBody::PlaceWalkParticles() {
    const Position* position = GetPosition();
    const Scale* scale = GetScale();
    if (Position* at = world->GetComponent<Position>(walkParticles.entity)) {
        at->value = {position->value.x + 2.0f * Sign(scale->value.x), position->value.y - 3.9f,
                     position->value.z + 0.001f};
    }
    SetEmission(walkParticles, savedEmission);
}

bool EnemyBody::Spawn(Emitter& emitter, const char* archetype) {
    if (emitter.missing) return false;
    emitter.entity = SpawnArchetype(*world, archetype);
    emitter.missing = !emitter.entity.IsValid();
    if (emitter.missing) return false;
    if (auto* particles = world->GetComponent<ParticleSystemComponent>(emitter.entity)) {
        savedEmission = particles->emissionCount;
    }
    return true;
}

void EnemyBody::SetEmission(const Emitter& emitter, float count) const {
    if (!emitter.entity.IsValid()) return;
    if (auto* particles = world->GetComponent<ParticleSystemComponent>(emitter.entity)) {
        particles->emissionCount = count;
    }
}

void EnemyBody::SwitchOffParticles(Phase phase) const {
    if (phase != Phase::Chase) SetEmission(walkParticles, 0.0f);
    if (phase != Phase::Knockback) SetEmission(knockbackTrail, 0.0f);
}

void EnemyBody::FollowPlayer(Phase phase, const glm::vec3& playerPosition,
                             const HitboxShape& swing) {
    FollowPlayerDepth(playerPosition, swing);
    if (phase != Phase::Death) FacePlayer(playerPosition);
}

float EnemyBody::FeetY(Entity entity, const glm::vec3& at) const {
    const Collider* box = world->GetComponent<Collider>(entity);
    return box != nullptr ? LayerComponent::FeetY(at, *box) : at.y;
}

// Compared by the feet, as the sprites are sorted: the enemy's position is the middle of its body,
// the player's its soles, so comparing positions put an enemy standing in front behind the player.
// An enemy close enough to swing at the player, or whose figure stands over the player's, is drawn
// behind it wherever its feet are: its picture is larger than the player's, and in front it hid
// the player it was fighting, blows and all.
void EnemyBody::FollowPlayerDepth(const glm::vec3& playerPosition, const HitboxShape& swing) {
    Position* position = GetPosition();
    const float playerFeet = FeetY(FindPlayer(), playerPosition);
    const float feet = FeetY(owner, position->value);
    if (feet > playerFeet || SwingReaches(swing, playerPosition) ||
        FigureCovers(playerPosition, playerFeet - feet)) {
        position->value.z = playerPosition.z - 1.0f;
    } else if (playerFeet > feet) {
        position->value.z = playerPosition.z + 1.0f;
    }
}

// The figures stand about as wide as the feet boxes under them and rise from the feet about the
// body's drawn height (its scale), so a figure whose feet stand below the player's by less than
// that height, across the player's feet, is drawn over the player's.
bool EnemyBody::FigureCovers(const glm::vec3& playerPosition, float feetBelowPlayer) const {
    const Collider* playerBox = world->GetComponent<Collider>(FindPlayer());
    if (playerBox == nullptr) return false;
    const CollisionBox player = CollisionBox::Of(*playerBox, playerPosition);
    const CollisionBox own = CollisionBox::Of(*GetCollider(), GetPosition()->value);
    const bool across = own.min.x < player.max.x && player.min.x < own.max.x;
    return across && feetBelowPlayer < std::fabs(GetScale()->value.y);
}

void EnemyBody::FacePlayer(const glm::vec3& playerPosition) {
    Position* position = GetPosition();
    Scale* scale = GetScale();
    const float size = std::fabs(scale->value.x);
    scale->value.x = playerPosition.x > position->value.x ? -size : size;
}
