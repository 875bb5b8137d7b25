#include "game/gameplay/EnemyBehavior.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Renderer.h"
#include "game/gameplay/HealthArithmetic.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerGodModeIndicator.h"
#include "game/gameplay/PlayerHitboxInfo.h"

namespace {

constexpr const char* kFootsteps = "event:/SFX/Enemy/Knight/Movement";
constexpr EnemyBody::HitboxShape kSwing{{1.5f, 1.2f}, 1.5f, 1.8f};

}  // namespace

void EnemyBehavior::Init() {
    if (!body.Attach(*this)) return;
    if (Renderer* renderer = body.GetRenderer()) renderer->material.SetShader("enemy");
    decayTimer = 4.0;
    body.Stop();
    body.GetScale()->value = glm::vec3(5.0f);
    body.knockbackTimer = -1.0f;
    attackRange = 4;
    body.SetUpAnimation("MeleeEnemy", "Knight");
    SetState(Idle);
    body.SetUpCollider({1.8f, 1.6f});
}

void EnemyBehavior::Start() {
    if (body.HasBody()) body.SpawnCompanions();
}

void EnemyBehavior::Exit() {
    if (state == Chase) body.StopFootsteps(kFootsteps);
}

void EnemyBehavior::SetState(int newState) {
    if (!body.BeginEntry(newState == Chase, kFootsteps)) {
        state = newState;
        return;
    }
    switch (newState) {
        case Idle:
            body.EnterIdle(animationSpeed);
            break;
        case Attack:
            body.EnterAttack("event:/SFX/Enemy/Knight/Attack", attackAnimationSpeed);
            break;
        case Hurt:
            EnterHurt();
            break;
        case Knockback:
            body.EnterKnockback(body.hit.knockback, animationSpeed);
            break;
        case Stun:
            body.EnterStun(animationSpeed);
            break;
        case Death:
            body.EnterDeath("event:/SFX/Enemy/Knight/Death", animationSpeed);
            break;
        case Chase:
            body.EnterChase(kFootsteps, animationSpeed);
            break;
        default:
            break;
    }
    state = newState;
}

void EnemyBehavior::EnterHurt() {
    const auto* godMode = world->GetComponent<PlayerGodModeIndicator>(body.FindPlayer());
    if (godMode != nullptr && godMode->IsEnabled()) {
        health = 0;
    } else {
        health = DamagedHealth(health, WholeDamage(body.hit.damage, "PlayerHitbox"));
    }
    body.EnterHurt("event:/SFX/Enemy/Knight/Hurt", animationSpeed);
}

void EnemyBehavior::Update() {
    if (!body.Ready(*this)) return;
    const Position* player = body.FindPlayerPosition();
    switch (state) {
        case Attack:
            UpdateAttack();
            break;
        case Hurt:
            SetState(body.accumulatedImpact >= knockbackThreshold || health <= 0 ? Knockback
                                                                                 : Stun);
            break;
        case Knockback:
            UpdateKnockback();
            break;
        case Stun:
            if (body.UpdateStun()) SetState(Idle);
            break;
        case Death:
            UpdateDeath();
            break;
        case Chase:
            UpdateChase(player);
            break;
        default:
            UpdateIdle(player);
            break;
    }
    body.SwitchOffParticles(state == Chase, state == Knockback);
    if (player == nullptr) return;
    body.FollowPlayerDepth(player->value);
    if (state != Death) body.FacePlayer(player->value);
}

void EnemyBehavior::UpdateIdle(const Position* player) {
    if (player == nullptr) return;
    body.PlayAnimation("idle", true);
    body.Stop();
    if (body.DistanceTo(player->value) < aggroRange) SetState(Chase);
}

void EnemyBehavior::UpdateAttack() {
    if (!body.attackEntity.IsValid() && body.attackTimer >= body.GetStateDuration()) {
        body.attackEntity = body.SpawnAttackHitbox(kSwing);
    }
    // The hitbox takes part in exactly one collision pass: it goes at the end of this step.
    if (body.attackEntity.IsValid()) {
        world->DestroyEntity(body.attackEntity);
        body.attackEntity = InvalidEntity;
    }
    if (body.attackTimer > 0.0f) body.attackTimer -= static_cast<float>(GetDeltaTime());
    if (body.attackTimer <= 0.0f) SetState(Chase);
}

void EnemyBehavior::UpdateKnockback() {
    if (body.UpdateKnockback("EnemyKnockbackTrail")) SetState(health <= 0 ? Death : Stun);
}

void EnemyBehavior::UpdateDeath() {
    body.UpdateDeath(decayTimer);
}

void EnemyBehavior::UpdateChase(const Position* player) {
    // With the player gone there is nothing to chase.
    if (player == nullptr) {
        body.Stop();
        SetState(Idle);
        return;
    }
    body.UpdateChase(player->value, moveSpeed, std::nullopt);
    const float distance = body.DistanceTo(player->value);
    if (distance < static_cast<float>(attackRange) && body.SwingReaches(kSwing, player->value)) {
        SetState(Attack);
    }
    if (distance > aggroRange || PlayerIsDead(body.FindPlayer())) SetState(Idle);
}

bool EnemyBehavior::PlayerIsDead(Entity player) const {
    const auto* controller = world->GetComponent<PlayerController>(player);
    return controller != nullptr && controller->GetState() == PlayerState::Death;
}

void EnemyBehavior::OnCollisionEnter(Entity& other) {
    const std::string name = world->GetEntityName(other);
    if (name.find("Pitfall") != std::string::npos && (state == Knockback || state == Stun)) {
        SetState(Death);
    }
    if ((name == "PlayerHitbox" || name == "PlayerHeavyPunch") && state != Death) {
        if (const auto* info = world->GetComponent<PlayerHitboxInfo>(other)) body.hit = info->data;
        SetState(Hurt);
        if (body.attackEntity.IsValid()) {
            world->DestroyEntity(body.attackEntity);
            body.attackEntity = InvalidEntity;
        }
    }
    if (name == "PlayerHitbox" && state != Death) body.SpawnHitParticles();
}

RTTR_REGISTRATION {
    rttr::registration::class_<EnemyBehavior> knight("EnemyBehavior");
    AddComponentConstructors(knight);
    knight.property("Health", &EnemyBehavior::health)
        .property("Atk Dmg", &EnemyBehavior::attackDamage)
        .property("Move Speed", &EnemyBehavior::moveSpeed)
        .property("Knockback Threshhold", &EnemyBehavior::knockbackThreshold)
        .property("Aggro Range", &EnemyBehavior::aggroRange)
        .property("Atk Range", &EnemyBehavior::attackRange)
        .property("Atk Animation Speed", &EnemyBehavior::attackAnimationSpeed)
        .property("Animation Speed", &EnemyBehavior::animationSpeed)
        .property("Decay Timer", &EnemyBehavior::decayTimer);
}
