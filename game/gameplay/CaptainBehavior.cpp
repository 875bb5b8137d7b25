#include "game/gameplay/CaptainBehavior.h"

#include <GLFW/glfw3.h>

#include <cmath>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "game/gameplay/ArchetypeSpawn.h"
#include "game/gameplay/HealthArithmetic.h"
#include "game/gameplay/PlayerHitboxInfo.h"
#include "game/gameplay/Velocity.h"

namespace {

constexpr const char* kFootsteps = "event:/SFX/Enemy/Captain/Movement";
constexpr const char* kAttackSound = "event:/SFX/Enemy/Captain/Attack";
constexpr EnemyBody::HitboxShape kSwing{{2.25f, 1.8f}, 2.25f, 2.7f};
constexpr float kRangedReachX = 32.0f;
constexpr float kRetargetInterval = 3.0f;

void Forget(World& world, Entity& entity) {
    if (!entity.IsValid()) return;
    world.DestroyEntity(entity);
    entity = InvalidEntity;
}

}  // namespace

void CaptainBehavior::Init() {
    if (!body.Attach(*this)) return;
    decayTimer = 4.0;
    body.GetVelocity()->value = {0.0f, 0.0f, 1.0f};
    body.GetScale()->value = glm::vec3(6.0f);
    body.knockbackTimer = -1.0f;
    attackRange = 5.0f;
    rangedTimer = rangedAttackFrequency;
    body.SetUpAnimation("CaptainEnemy", "Captain");
    SetState(Idle);
    body.SetUpCollider({3.6f, 3.2f});
}

void CaptainBehavior::Start() {
    if (body.HasBody()) body.SpawnCompanions();
}

void CaptainBehavior::Exit() {
    if (state == Chase) body.StopFootsteps(kFootsteps);
}

void CaptainBehavior::SetState(int newState) {
    if (!body.BeginEntry(newState == Chase, kFootsteps)) {
        state = newState;
        return;
    }
    switch (newState) {
        case Idle:
            body.EnterIdle(animationSpeed);
            break;
        case MeleeAttack:
        case RangedAttack:
            body.EnterAttack(kAttackSound, attackAnimationSpeed);
            break;
        case Hurt:
            health = DamagedHealth(health, WholeDamage(body.hit.damage, "PlayerHitbox"));
            body.EnterHurt("event:/SFX/Enemy/Captain/hurt", animationSpeed);
            break;
        case Knockback:
            body.EnterKnockback(body.hit.knockback + 1.0f, animationSpeed);
            break;
        case Stun:
            body.EnterStun(animationSpeed);
            break;
        case Death:
            body.EnterDeath("event:/SFX/Enemy/Captain/Death", animationSpeed);
            break;
        case Chase:
            body.EnterChase(kFootsteps, animationSpeed);
            break;
        default:
            break;
    }
    state = newState;
}

void CaptainBehavior::Update() {
    if (!body.Ready(*this)) return;
    const Position* player = body.FindPlayerPosition();
    UpdateState(player);
    if (player != nullptr) UpdateAroundPlayer(*player);
}

void CaptainBehavior::UpdateState(const Position* player) {
    switch (state) {
        case Idle:
            UpdateIdle(player);
            break;
        case Chase:
            UpdateChase(player);
            break;
        case MeleeAttack:
            UpdateMeleeAttack();
            break;
        case RangedAttack:
            UpdateRangedAttack();
            break;
        case Hurt:
            SetState(body.accumulatedImpact >= knockbackThreshold || health <= 0 ? Knockback
                                                                                 : Stun);
            break;
        case Stun:
            if (body.UpdateStun()) SetState(Idle);
            break;
        case Knockback:
            UpdateKnockback();
            break;
        case Death:
            UpdateDeath();
            break;
        default:
            break;
    }
}

void CaptainBehavior::UpdateAroundPlayer(const Position& player) {
    body.SwitchOffParticles(state == Chase, state == Knockback);
    StartRangedAttackWhenDue(player);
    body.FollowPlayerDepth(player.value);
    if (state != Death) {
        body.FacePlayer(player.value);
        projectileSpeed = player.value.x > body.GetPosition()->value.x ? rangedAttackVelocity
                                                                       : -rangedAttackVelocity;
    }
    // A debug exit: gone at once, with no death and no kill counted. Its footsteps stop in Exit.
    if (IsKeyDown(GLFW_KEY_0)) world->DestroyEntity(owner);
}

void CaptainBehavior::StartRangedAttackWhenDue(const Position& player) {
    if (rangedTimer >= 0.0f) rangedTimer -= static_cast<float>(GetDeltaTime());
    if (rangedTimer > 0.0f) return;
    if (std::fabs(body.GetPosition()->value.x - player.value.x) >= kRangedReachX) return;
    if (state != Idle && state != Chase) return;
    Forget(*world, projectile);
    SetState(RangedAttack);
    rangedTimer = rangedAttackFrequency;
}

void CaptainBehavior::UpdateIdle(const Position* player) {
    if (player == nullptr) return;
    body.PlayAnimation("idle", true);
    body.Stop();
    if (body.DistanceTo(player->value) < aggroRange) SetState(Chase);
}

void CaptainBehavior::UpdateChase(const Position* player) {
    if (player == nullptr) {
        body.Stop();
        SetState(Idle);
        return;
    }
    body.UpdateChase(player->value, moveSpeed, kRetargetInterval);
    const float distance = body.DistanceTo(player->value);
    if (distance < attackRange && body.SwingReaches(kSwing, player->value)) SetState(MeleeAttack);
    if (distance > aggroRange) SetState(Idle);
}

void CaptainBehavior::UpdateMeleeAttack() {
    if (body.attackTimer > 0.0f) body.attackTimer -= static_cast<float>(GetDeltaTime());
    // A fresh hitbox every frame of the swing, each for one collision pass.
    body.attackEntity = body.SpawnAttackHitbox(kSwing);
    Forget(*world, body.attackEntity);
    if (body.attackTimer <= 0.0f) SetState(Chase);
}

void CaptainBehavior::UpdateRangedAttack() {
    if (!projectile.IsValid() && body.attackTimer >= body.GetStateDuration()) SpawnProjectile();
    if (body.attackTimer > 0.0f) body.attackTimer -= static_cast<float>(GetDeltaTime());
    if (body.attackTimer <= 0.0f) SetState(Chase);
}

void CaptainBehavior::SpawnProjectile() {
    projectile = SpawnArchetype(*world, "CaptainProjectile");
    if (!projectile.IsValid()) return;
    world->SetEntityName(projectile, "EnemyAttack");
    Position* at = world->AddComponent<Position>(projectile);
    at->value = body.GetPosition()->value;
    world->AddComponent<Velocity>(projectile)->value = {projectileSpeed, 0.0f, 1.0f};
    Scale* size = world->AddComponent<Scale>(projectile);
    const glm::vec3& scale = body.GetScale()->value;
    size->value = {scale.x * 2.0f, scale.y * 2.0f, scale.z};
    at->value.y -= kSwing.drop;
    at->value.x += size->value.x < 0.0f ? kSwing.reach : -kSwing.reach;
    if (Collider* box = world->GetComponent<Collider>(projectile)) box->isTrigger = true;
    world->AddComponent<LocalToWorldMatrix>(projectile);
}

void CaptainBehavior::UpdateKnockback() {
    if (body.UpdateKnockback("CaptainKnockbackTrail")) SetState(health > 0 ? Stun : Death);
}

void CaptainBehavior::UpdateDeath() {
    body.UpdateDeath(decayTimer);
}

void CaptainBehavior::DestroyAttacks() {
    Forget(*world, body.attackEntity);
    Forget(*world, projectile);
}

void CaptainBehavior::OnCollisionEnter(Entity& other) {
    const std::string name = world->GetEntityName(other);
    if ((name == "PlayerHitbox" || name == "PlayerHeavyPunch") && state != Death) {
        if (const auto* info = world->GetComponent<PlayerHitboxInfo>(other)) body.hit = info->data;
        SetState(Hurt);
        DestroyAttacks();
    }
    if (name == "PlayerHitbox" && state != Death) body.SpawnHitParticles();
}

RTTR_REGISTRATION {
    rttr::registration::class_<CaptainBehavior> captain("CaptainBehavior");
    AddComponentConstructors(captain);
    captain.property("Health", &CaptainBehavior::health)
        .property("Atk Dmg", &CaptainBehavior::attackDamage)
        .property("Rng Atk Freq", &CaptainBehavior::rangedAttackFrequency)
        .property("Rng Atk Vel", &CaptainBehavior::rangedAttackVelocity)
        .property("Move Speed", &CaptainBehavior::moveSpeed)
        .property("Knockback Threshhold", &CaptainBehavior::knockbackThreshold)
        .property("Aggro Range", &CaptainBehavior::aggroRange)
        .property("Atk Range", &CaptainBehavior::attackRange)
        .property("Atk Ani Speed", &CaptainBehavior::attackAnimationSpeed)
        .property("Ani Speed", &CaptainBehavior::animationSpeed)
        .property("Decay Timer", &CaptainBehavior::decayTimer);
}
