#include "game/gameplay/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Audio.h"
#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/InputAction.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/LayerComponent.h"
#include "engine/graphics/LayerSystem.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/ParticleSystemComponent.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Window.h"
#include "game/gameplay/ArchetypeSpawn.h"
#include "game/gameplay/AttackOrigin.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/DrawnShape.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/Hazard.h"
#include "game/gameplay/HealthArithmetic.h"
#include "game/gameplay/ObeliskBullet.h"
#include "game/gameplay/PlayerData.h"
#include "game/gameplay/PlayerGodModeIndicator.h"
#include "game/gameplay/Velocity.h"
#include "game/ui/DeathVignetteBehavior.h"
#include "game/ui/ShakeBehavior.h"
#include "game/ui/TransitionBehavior.h"
#include "game/ui/TransitionPostProcessing.h"

namespace {

constexpr float kDashMultiplier = 3.0f;
constexpr double kDashSeconds = 0.5;
constexpr float kDefaultSpeed = 10.0f;
constexpr int kEnemyAttackDamage = 10;
// After a hurt the player may move for this long before anything hurts it again: a person's
// reaction (about a quarter of a second) and as long again to step out of the reach of a swing that
// goes on, so that no hit lands before a person can answer the last one.
constexpr float kMercySeconds = 0.5f;
// Below this health the camera shows the low-health vignette.
constexpr int kLowHealth = 15;
constexpr float kWalkDustDrop = 3.9f;
// A dash pressed this long before the player can move again starts once it can.
constexpr float kDashWaitSeconds = 0.25f;
// A dash starts this far inside the level's vertical range.
constexpr float kDashYMargin = 3.0f;
constexpr const char* kMovementSound = "event:/SFX/Player/Movement";
constexpr const char* kWalkParticles = "PlayerWalkParticles";
constexpr const char* kGameOverWorld = "assets/Worlds/GameOver.world";

bool AnyMovementTriggered() {
    return IsActionTriggered(MoveRight) || IsActionTriggered(MoveUp) ||
           IsActionTriggered(MoveLeft) || IsActionTriggered(MoveDown);
}

bool IsEnemyAttack(const World& world, Entity other) {
    return world.GetEntityName(other).find("EnemyAttack") != std::string::npos;
}

bool IsPlayerBlow(const World& world, Entity entity) {
    const std::string name = world.GetEntityName(entity);
    return name == "PlayerHitbox" || name == "PlayerHeavyPunch";
}

// Whether a blow of the player's lands on the entity in this step: its box met a player hitbox it
// did not touch in the last one.
bool StruckNow(const World& world, Entity entity) {
    const Collider* box = world.GetComponent<Collider>(entity);
    if (box == nullptr) return false;
    return std::any_of(box->contacts.begin(), box->contacts.end(), [&](Entity met) {
        return IsPlayerBlow(world, met) &&
               std::find(box->previousContacts.begin(), box->previousContacts.end(), met) ==
                   box->previousContacts.end();
    });
}

// A swing hurts only while its enemy is still swinging it: a blow that hurts, stuns or throws the
// enemy calls its swing off, in whichever order the two contacts of one step are handed out.
bool SwingCalledOff(const World& world, Entity attack) {
    const auto swing = AttackOrigin::SwingOf(world, attack);
    if (!swing) return false;
    if (const auto* knight = world.GetComponent<EnemyBehavior>(swing->attacker)) {
        if (knight->GetState() != EnemyBehavior::Attack) return true;
    } else if (const auto* captain = world.GetComponent<CaptainBehavior>(swing->attacker)) {
        if (captain->GetState() != CaptainBehavior::MeleeAttack) return true;
    }
    return StruckNow(world, swing->attacker);
}

// Where a hurt came from: the spot a swing's attacker swung it from (its blade may reach past the
// player's middle, which would throw the player toward the attacker); behind a shot, along the way
// it flew (a fast one may be met past the player's middle in a long frame); else the middle of
// what hurt.
bool HurtSource(const World& world, Entity other, glm::vec2 middle, glm::vec2& source) {
    if (const AttackOrigin* origin = world.GetComponent<AttackOrigin>(other)) {
        source = origin->point;
        return true;
    }
    if (const Velocity* flight = world.GetComponent<Velocity>(other)) {
        const glm::vec2 along(flight->value);
        const float speed = glm::length(along);
        if (speed > 0.0f && std::isfinite(speed)) {
            source = middle - along / speed;
            return true;
        }
    }
    return AttackOrigin::CentreOf(world, other, source);
}

}  // namespace

bool PlayerController::HasComponents() const {
    return GetComponent<PlayerData>() && GetComponent<Position>() && GetComponent<Animation>() &&
           GetComponent<Renderer>() && GetComponent<Velocity>() && GetComponent<Scale>();
}

void PlayerController::AddComponents() {
    world->AddComponent<PlayerData>(owner);
    world->AddComponent<Position>(owner);
    world->AddComponent<Animation>(owner);
    world->AddComponent<Renderer>(owner);
    world->AddComponent<Velocity>(owner);
    world->AddComponent<Scale>(owner);
    world->AddComponent<LayerComponent>(owner);
}

void PlayerController::Init() {
    AddComponents();
    dashMultiplier = kDashMultiplier;
    attacking = false;
    if (PlayerData* playerData = GetComponent<PlayerData>()) playerData->speed = 0.0f;
    ShakeBehavior::LimitSettings(cameraShakeAmount, cameraShakeIntensity,
                                 world->GetEntityName(owner), "Camera Shake Amount",
                                 "Camera Shake Intensity");
    // The player starts facing right.
    Face(1.0f);
}

// A negative x scale draws the player facing right.
void PlayerController::Face(float direction) {
    facing = direction;
    Scale* scale = GetComponent<Scale>();
    if (scale == nullptr) return;
    const bool turnedAway = direction > 0.0f ? scale->value.x > 0.0f : scale->value.x < 0.0f;
    if (turnedAway) scale->value.x = -scale->value.x;
}

// The steps of a frame below rely on every component being there.
void PlayerController::Update() {
    if (!HasComponents()) {
        Log(3, "Player Controller is missing necessary component(s).\n");
        AddComponents();
        return;
    }
    UpdateLowHealthVignette();
    if (IsSpared()) mercyCountdown -= static_cast<float>(GetDeltaTime());
    HoldDashPressedWhileBusy();
    UpdateState();
    UpdateWalkDust();
}

void PlayerController::UpdateLowHealthVignette() {
    const Entity camera = world->GetEntityByName("Camera");
    if (!camera.IsValid()) return;
    DeathVignetteBehavior* vignette = world->GetComponent<DeathVignetteBehavior>(camera);
    if (vignette == nullptr) return;
    if (state == PlayerState::Death || health >= kLowHealth) {
        vignette->Disable();
    } else {
        vignette->Enable();
    }
}

void PlayerController::StopMoving() {
    if (Velocity* velocity = GetComponent<Velocity>()) velocity->value = {0.0f, 0.0f, 0.0f};
}

void PlayerController::SetState(PlayerState newState) {
    if (newState == state) return;
    state = newState;
    switch (newState) {
        case PlayerState::Idle:
            StopMoving();
            PlayAnimation("idle", true);
            break;
        case PlayerState::Run:
            PlayAnimation("Run", true);
            break;
        case PlayerState::Attack:
            StopMoving();
            break;
        case PlayerState::Dash:
            PlayAnimation("Dash", true);
            break;
        case PlayerState::Hurt:
            StopMoving();
            PlayAnimation("hurt", false);
            Audio::PlaySound("event:/SFX/Player/Hurt", true, "");
            SpawnHitParticles();
            hurtCountdown = hitCooldown;
            hurtThrow.Stop();
            break;
        case PlayerState::Death:
            StopMoving();
            PlayAnimation("Death", false);
            Audio::PlaySound("event:/SFX/Player/Death", true, "");
            deathCountdown = deathCooldown;
            break;
    }
}

void PlayerController::SpawnHitParticles() {
    const Entity particles = SpawnArchetype(*world, "PlayerHitParticles");
    if (!particles.IsValid()) return;
    const Position* position = GetComponent<Position>();
    if (Position* placed = world->GetComponent<Position>(particles); placed && position) {
        placed->value = {position->value.x, position->value.y, position->value.z + 0.01f};
    }
    world->DestroyEntityAfter(particles, 0.5f);
}

void PlayerController::UpdateState() {
    switch (state) {
        case PlayerState::Idle:
        case PlayerState::Run:
            UpdateMovement();
            break;
        case PlayerState::Attack:
            break;
        case PlayerState::Dash:
            UpdateDash();
            break;
        case PlayerState::Hurt:
            UpdateHurt();
            break;
        case PlayerState::Death:
            UpdateDeath();
            break;
    }
}

bool PlayerController::IsSpared() const {
    return mercyCountdown > kSameInstant;
}

// The throw moves through the collision step like any walk, so a wall stops it, and it carries as
// far at any frame length.
void PlayerController::UpdateHurt() {
    hurtCountdown -= static_cast<float>(GetDeltaTime());
    if (hurtCountdown > kSameInstant) {
        const glm::vec2 throwVelocity = hurtThrowVelocity * hurtThrow.TakeFrame(GetDeltaTime());
        GetComponent<Velocity>()->value = glm::vec3(throwVelocity, 0.0f);
        return;
    }
    SetState(PlayerState::Idle);
    // The part of the frame past the hurt's end is already spent from the mercy.
    mercyCountdown = kMercySeconds + hurtCountdown;
}

// A dash carries the player as far at any frame rate: it moves from the frame it starts in, and
// the frame it runs out in moves only for the part of the frame it still had.
void PlayerController::UpdateDash() {
    if (dash.IsOver()) {
        SetState(PlayerState::Idle);
        // The frame after the dash is the player's to move in: standing still for it would cost
        // a slow frame more of the way than a quick one.
        UpdateMovement();
        return;
    }
    const float share = dash.TakeFrame(GetDeltaTime());
    Velocity* velocity = GetComponent<Velocity>();
    if (velocity->value.y == 0.0f) {
        velocity->value.x = GetComponent<PlayerData>()->speed * dashMultiplier * facing * share;
        GetComponent<Animation>()->SetStateName("Dash");
    }
}

void PlayerController::UpdateMovement() {
    PlayerData* playerData = GetComponent<PlayerData>();
    Velocity* velocity = GetComponent<Velocity>();
    if (playerData->speed == 0.0f) playerData->speed = kDefaultSpeed;
    const float speed = playerData->speed;

    const bool movementTriggered = AnyMovementTriggered();
    if (movementTriggered) Audio::PlaySound(kMovementSound, false, "");
    if (state != PlayerState::Run && !movementTriggered) Audio::StopSound(kMovementSound);

    // A key moves the player for as long as it was held in the frame: a tap shorter than a slow
    // frame carries the player only as far as the tap lasted, not a whole frame's walk.
    if (IsActionDown(MoveRight)) {
        Face(1.0f);
        velocity->value.x = speed * GetActionHeldShare(MoveRight);
        SetState(PlayerState::Run);
    } else if (IsActionDown(MoveLeft)) {
        Face(-1.0f);
        velocity->value.x = -speed * GetActionHeldShare(MoveLeft);
        SetState(PlayerState::Run);
    } else {
        velocity->value.x = 0.0f;
    }

    if (IsActionDown(MoveUp)) {
        velocity->value.y = speed * GetActionHeldShare(MoveUp);
        SetState(PlayerState::Run);
    } else if (IsActionDown(MoveDown)) {
        velocity->value.y = -speed * GetActionHeldShare(MoveDown);
        SetState(PlayerState::Run);
    } else if (IsActionTriggered(Dash) || dashWaitLeft > 0.0f) {
        StartDash();
    } else {
        velocity->value.y = 0.0f;
    }
    // A waiting dash that a held vertical key kept from starting is dropped with it.
    dashWaitLeft = 0.0f;

    // A dash from standing goes the way the player faces.
    if (state == PlayerState::Dash) {
        UpdateDash();
    } else if (velocity->value.x == 0.0f && velocity->value.y == 0.0f) {
        SetState(PlayerState::Idle);
    }
}

void PlayerController::StartDash() {
    Audio::PlaySound("event:/SFX/Player/Dash", true, "");
    SetState(PlayerState::Dash);
    // Every dash, the first included, lasts the same time, however the last one ended.
    dash.Start(kDashSeconds);
    // Keeps a dash from starting outside the level. A world whose range was never measured (no
    // layer system) has no range to keep to.
    const LevelYRange& range = GetLevelYRange();
    if (range.highest <= range.lowest) return;
    float& y = GetComponent<Position>()->value.y;
    if (y < range.lowest) {
        y = range.lowest + kDashYMargin;
    } else if (y > range.highest) {
        y = range.highest - kDashYMargin;
    }
}

// A dash pressed late in an attack or a hurt is the player's next move, not a press lost: it starts
// in the first frame the player moves again. One pressed early is let go, as before: a dash that
// came long after its press would carry the player off when it no longer meant to go.
void PlayerController::HoldDashPressedWhileBusy() {
    if (dashWaitLeft > 0.0f) dashWaitLeft -= static_cast<float>(GetDeltaTime());
    const bool busy = state == PlayerState::Attack || state == PlayerState::Hurt;
    if (busy && IsActionTriggered(Dash)) dashWaitLeft = kDashWaitSeconds;
}

void PlayerController::UpdateDeath() {
    deathCountdown -= static_cast<float>(GetDeltaTime());
    if (deathCountdown > 0.0f) return;
    TransitionBehavior* transition = DeathTransition();
    // Nothing could show the transition or tell when it is over: the game goes on at once rather
    // than leaving the dead player on screen for good.
    if (transition == nullptr) {
        ChangeToGameOver();
    } else if (!deathTransitionStarted) {
        transition->StartDeathTransition(1.5f, 1.0f, -1.0f);
        deathTransitionStarted = true;
    } else if (transition->IsDone()) {
        ChangeToGameOver();
    }
}

// Found through the chosen camera, not the render step's record: a death in the first frame after
// a load, before the record is resolved, still fades.
TransitionBehavior* PlayerController::DeathTransition() const {
    const Entity camera = GetMainCamera().FindEntity(*world);
    if (!camera.IsValid()) return nullptr;
    const auto* effects = world->GetComponent<PostProcessingComponent>(camera);
    const bool hasPass =
        effects != nullptr && (effects->GetPass<TransitionPostProcessing>() != nullptr ||
                               effects->GetUIPass<TransitionPostProcessing>() != nullptr);
    return hasPass ? world->AddComponent<TransitionBehavior>(camera) : nullptr;
}

void PlayerController::ChangeToGameOver() {
    if (gameOverRequested) return;
    gameOverRequested = true;
    if (mainWindow != nullptr) Window::SetCursorHidden(false);
    world->ChangeWorld(kGameOverWorld);
}

void PlayerController::PlayAnimation(const char* name, bool loop) {
    Animation* animation = GetComponent<Animation>();
    if (animation == nullptr) return;
    animation->SetLoop(loop);
    animation->SetStateName(name);
}

ParticleSystemComponent* PlayerController::WalkEmitter() const {
    return walkEmitter.IsValid() ? world->GetComponent<ParticleSystemComponent>(walkEmitter)
                                 : nullptr;
}

void PlayerController::UpdateWalkDust() {
    const Velocity* velocity = GetComponent<Velocity>();
    if (velocity->value.x == 0.0f && velocity->value.y == 0.0f) {
        if (ParticleSystemComponent* emitter = WalkEmitter()) emitter->emissionCount = 0.0f;
        return;
    }
    // A "PlayerWalkParticles" the world file placed itself is left alone.
    if (!world->GetEntityByName(kWalkParticles).IsValid()) {
        walkEmitter = SpawnArchetype(*world, kWalkParticles);
        if (const ParticleSystemComponent* emitter = WalkEmitter()) {
            walkEmission = emitter->emissionCount;
        }
    }
    if (!walkEmitter.IsValid()) return;
    if (Position* placed = world->GetComponent<Position>(walkEmitter)) {
        const Position* position = GetComponent<Position>();
        placed->value.x = position->value.x;
        placed->value.y = position->value.y - kWalkDustDrop;
    }
    if (ParticleSystemComponent* emitter = WalkEmitter()) emitter->emissionCount = walkEmission;
}

std::optional<int> PlayerController::DamageFrom(Entity other) const {
    if (IsEnemyAttack(*world, other)) {
        // A swing that cannot reach the player past a wall deals nothing.
        if (!AttackOrigin::Reaches(*world, other, owner)) return std::nullopt;
        if (swingLanded && AttackOrigin::SwingOf(*world, other) == swingLanded) return std::nullopt;
        if (SwingCalledOff(*world, other)) return std::nullopt;
        return kEnemyAttackDamage;
    }
    if (const Hazard* hazard = world->GetComponent<Hazard>(other)) return hazard->damage;
    if (const ObeliskBullet* bullet = world->GetComponent<ObeliskBullet>(other)) {
        return WholeDamage(bullet->damage, world->GetEntityName(other));
    }
    return std::nullopt;
}

// Hazards lie still: the player walks into one, which it can always answer, and a hazard entered
// during the mercy would otherwise never hurt while the player stood in it. The hazard that hurt
// the player last is spared all the same: its hurt threw the player out of it, and stepping
// straight back in is one stumble, hurt once, as it was when the player stood in it through the
// hurt.
bool PlayerController::SparedFrom(Entity other) const {
    if (!IsSpared()) return false;
    return IsEnemyAttack(*world, other) || other == lastHurtBy ||
           world->GetComponent<Hazard>(other) == nullptr;
}

void PlayerController::OnCollisionEnter(Entity& other) {
    Forget(other);
    Meet(other);
}

// A hurt comes the first time the picture of what hurts touches the player during a contact; the
// boxes may have met before it did, at a corner of the box round a round pool.
void PlayerController::OnCollisionStay(Entity& other) {
    Meet(other);
}

void PlayerController::OnCollisionExit(Entity& other) {
    Forget(other);
}

void PlayerController::Meet(Entity other) {
    if (std::find(metHurts.begin(), metHurts.end(), other) != metHurts.end()) return;
    const std::optional<int> damage = DamageFrom(other);
    if (!damage || !DrawnShape::Reaches(*world, other, owner)) return;
    // Met once per contact, also while hurt or dead: a pool stood in through the hurt does not
    // hurt again once it ends.
    metHurts.push_back(other);
    if (state == PlayerState::Hurt || state == PlayerState::Death || SparedFrom(other)) return;
    const auto* godMode = GetComponent<PlayerGodModeIndicator>();
    if (godMode != nullptr && godMode->IsEnabled()) return;
    if (const auto swing = AttackOrigin::SwingOf(*world, other)) swingLanded = swing;
    health = DamagedHealth(health, *damage);
    lastHurtBy = other;
    SetState(health <= 0 ? PlayerState::Death : PlayerState::Hurt);
    if (state == PlayerState::Hurt) ThrowFrom(other);
}

// A player hurt by what it did not see sees where the hurt came from: it is thrown back from it,
// facing it. The throw starts in the next frame, where the collision step sees it.
void PlayerController::ThrowFrom(Entity other) {
    glm::vec2 source;
    glm::vec2 middle;
    if (!AttackOrigin::CentreOf(*world, owner, middle) ||
        !HurtSource(*world, other, middle, source)) {
        return;
    }
    const glm::vec2 away = middle - source;
    const float length = glm::length(away);
    // Met at the player's very middle (or at no number), the hurt has no side to throw from.
    if (!(length > 0.0f) || !std::isfinite(length)) return;
    if (away.x != 0.0f) Face(away.x < 0.0f ? 1.0f : -1.0f);
    hurtThrowVelocity = away / length * static_cast<float>(kHurtThrowDistance / kHurtThrowSeconds);
    hurtThrow.Start(kHurtThrowSeconds);
}

void PlayerController::Forget(Entity other) {
    metHurts.erase(std::remove(metHurts.begin(), metHurts.end(), other), metHurts.end());
}

RTTR_REGISTRATION {
    rttr::registration::class_<PlayerController> controller("PlayerController");
    AddComponentConstructors(controller);
    controller.property("Health", &PlayerController::health)
        .property("Hit Cooldown", &PlayerController::hitCooldown)
        .property("Death Cooldown", &PlayerController::deathCooldown)
        .property("Camera Shake Amount", &PlayerController::cameraShakeAmount)
        .property("Camera Shake Duration", &PlayerController::cameraShakeDuration)
        .property("Camera Shake Intensity", &PlayerController::cameraShakeIntensity);
}
