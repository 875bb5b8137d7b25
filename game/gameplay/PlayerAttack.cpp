#include "game/gameplay/PlayerAttack.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/Audio.h"
#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/InputAction.h"
#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "game/gameplay/AttackOrigin.h"
#include "game/gameplay/MotionLimits.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerData.h"
#include "game/gameplay/PlayerHitboxInfo.h"
#include "game/gameplay/ValueLimits.h"
#include "game/gameplay/Velocity.h"

namespace {

constexpr double kCooldownSeconds = 0.05;
constexpr int kComboLength = 3;
// A slam holds its pose once this share of its delay has passed, relative to what is left.
constexpr double kSlamHoldRatio = 0.13;

// +1 when the player faces right (a negative x scale), -1 when left, 0 for a zero scale.
float FacingOfScale(const Scale* scale) {
    if (scale == nullptr || scale->value.x == 0.0f) return 0.0f;
    return scale->value.x < 0.0f ? 1.0f : -1.0f;
}

}  // namespace

// A swing's size places its hitbox, and its knockback is the speed a struck enemy is thrown at per
// unit of distance: a value no body can use would put every hitbox, or every struck enemy, at no
// number.
void PlayerAttack::Init() {
    const std::string name = world->GetEntityName(owner);
    const std::pair<PlayerAttackData*, const char*> attacks[] = {
        {&lightAttackData, "Light Attack Data"},
        {&heavyAttackData, "Heavy Attack Data"},
        {&slamAttackData, "Slam Attack Data"},
        {&kickAttackData, "Kick Attack Data"}};
    for (const auto& [data, property] : attacks) {
        const std::string attack = Quoted(property) + " ";
        data->attackSize = LimitedValue(data->attackSize, glm::vec2(0.0f), kSizeLength, name,
                                        attack + Quoted("Attack Size"));
        data->knockback =
            static_cast<float>(LimitedValue(data->knockback, 0.0, {-kMaxBodySpeed, kMaxBodySpeed},
                                            name, attack + Quoted("Knockback")));
    }
}

void PlayerAttack::PlayAttackAnimation(const std::string& name) {
    Animation* animation = GetComponent<Animation>();
    if (animation == nullptr) return;
    animation->SetLoop(false);
    animation->SetStateName(name);
    // Measured at speed 1: an attack started while the last one's speed still holds (during the
    // cooldown) is stretched from the animation's own length, not from the stretched one.
    animation->SetSpeed(1.0f);
    const float length = animation->GetStateDuration();
    // No duration (the default data) or no such animation: play it at its own pace rather than
    // dividing by zero or freezing it.
    attackAnimationSpeed = currentData.attackDuration > 0.0f && length > 0.0f
                               ? length / currentData.attackDuration
                               : 1.0f;
    animation->SetSpeed(attackAnimationSpeed);
}

void PlayerAttack::StartAttack(Kind kind) {
    PlayerController* controller = needed.Find<PlayerController>(*this);
    if (kind == currentKind || controller == nullptr) return;
    switch (kind) {
        case Light:
            currentData = lightAttackData;
            PlayAttackAnimation("attack" + std::to_string(comboStep));
            Audio::PlaySound("event:/SFX/Player/Attack/Light Attack", true, "");
            comboStep = comboStep % kComboLength + 1;
            break;
        case Heavy:
            currentData = heavyAttackData;
            PlayAttackAnimation("attack3");
            Audio::PlaySound("event:/SFX/Player/Attack/Heavy Attack", true, "");
            break;
        case Slam:
            currentData = slamAttackData;
            PlayAttackAnimation("Stamp");
            break;
        case None:
            break;
    }
    controller->SetAttacking(kind != None);
    if (kind != None) {
        controller->SetState(PlayerState::Attack);
        attackTime = 0.0;
        StopPlayer();
        if (PlayerData* data = GetComponent<PlayerData>()) data->speed = 0.0f;
    } else {
        cooldownLeft = kCooldownSeconds;
    }
    currentKind = kind;
}

void PlayerAttack::Update() {
    const PlayerController* controller = needed.Find<PlayerController>(*this);
    if (controller == nullptr || controller->GetState() == PlayerState::Death) return;
    // A press made while hurt waits for the hurt to end: the player answers the blow as soon as
    // it can, rather than losing the press to it.
    const std::optional<Kind> pressed = PressedAttack();
    const bool hurt = controller->GetState() == PlayerState::Hurt;
    if (pressed && hurt) waitingPress = pressed;
    if (currentKind != None) {
        UpdateRunningAttack();
        // An attack that ended in this frame has already handed the rest of the frame to its
        // cooldown, and the next attack may start in the same frame.
        if (currentKind != None) return;
    } else {
        RunCooldown(GetDeltaTime());
    }
    if (hitbox.IsValid()) {
        world->DestroyEntity(hitbox);
        hitbox = Entity();
    }
    if (hurt) return;
    const std::optional<Kind> next = waitingPress ? waitingPress : pressed;
    waitingPress.reset();
    if (next) StartAttack(*next);
}

void PlayerAttack::RunCooldown(double seconds) {
    if (!cooldownLeft) return;
    *cooldownLeft -= seconds;
    if (*cooldownLeft > kSameInstant) return;
    cooldownLeft.reset();
    if (Animation* animation = GetComponent<Animation>()) animation->SetSpeed(1.0f);
    // Reached from Update only, which checked the controller. A hurt that came during the attack
    // keeps its own time.
    PlayerController* controller = GetComponent<PlayerController>();
    if (controller->GetState() == PlayerState::Attack) controller->SetState(PlayerState::Idle);
}

// Of attacks pressed together the slam wins, then the light attack.
std::optional<PlayerAttack::Kind> PlayerAttack::PressedAttack() const {
    if (IsActionTriggered(Attack3)) return Slam;
    if (IsActionTriggered(Attack1)) return Light;
    if (IsActionTriggered(Attack2)) return Heavy;
    return std::nullopt;
}

void PlayerAttack::UpdateRunningAttack() {
    StopPlayer();
    attackTime += GetDeltaTime();
    if (attackTime < currentData.attackDelay - kSameInstant) {
        if (currentKind == Slam) HoldSlamPose();
        return;
    }
    if (!hitbox.IsValid()) CreateHitbox();
    const double overrun =
        attackTime - static_cast<double>(currentData.attackDelay) - currentData.attackDuration;
    if (overrun < -kSameInstant) return;
    StartAttack(None);
    RunCooldown(overrun);
}

void PlayerAttack::HoldSlamPose() {
    const double delayLeft = currentData.attackDelay - attackTime;
    if (attackTime <= kSlamHoldRatio * delayLeft) return;
    if (Animation* animation = GetComponent<Animation>()) animation->SetSpeed(0.0f);
}

void PlayerAttack::CreateHitbox() {
    if (currentKind == Slam) {
        if (Animation* animation = GetComponent<Animation>()) {
            animation->SetSpeed(attackAnimationSpeed);
        }
        Audio::PlaySound("event:/SFX/Player/Attack/Stomp", true, "");
    }
    StopPlayer();

    hitbox = world->CreateEntity();
    world->SetEntityName(hitbox, "PlayerHitbox");
    Position* placed = world->AddComponent<Position>(hitbox);
    if (const Position* player = GetComponent<Position>()) placed->value = player->value;
    world->AddComponent<Velocity>(hitbox)->value = {0.0f, 0.0f, 1.0f};
    Collider* collider = world->AddComponent<Collider>(hitbox);
    collider->size = currentData.attackSize;
    collider->isTrigger = true;
    // The blade is drawn at the player's body, which stands on its feet's box: the swing reaches
    // as far behind that box as in front of it, not from the soles' line.
    if (const Collider* feet = GetComponent<Collider>()) collider->offset.y = feet->offset.y;
    world->AddComponent<PlayerHitboxInfo>(hitbox)->data = currentData;
    // Half its width in front of the player.
    placed->value.x += 0.5f * currentData.attackSize.x * FacingOfScale(GetComponent<Scale>());
    world->AddComponent<LocalToWorldMatrix>(hitbox);
    AttackOrigin::Mark(*world, hitbox, owner);
    std::fputs("Heavy Punch start\n", stdout);
}

void PlayerAttack::StopPlayer() const {
    if (Velocity* velocity = GetComponent<Velocity>()) velocity->value = {0.0f, 0.0f, 0.0f};
}

RTTR_REGISTRATION {
    rttr::registration::class_<PlayerAttack> attack("PlayerAttack");
    AddComponentConstructors(attack);
    attack.property("Light Attack Data", &PlayerAttack::lightAttackData)
        .property("Heavy Attack Data", &PlayerAttack::heavyAttackData)
        .property("Slam Attack Data", &PlayerAttack::slamAttackData)
        .property("Kick Attack Data", &PlayerAttack::kickAttackData);
}
