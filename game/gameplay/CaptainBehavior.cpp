/*
 * Drives the captain enemy through eight numbered states, each mapped by `kCaptain` to a phase of
 * `EnemyBody`, which holds the shared body logic. Every change of state goes through `SetState`
 * and `body.Enter`. `Update` first advances the current state, then, when a player exists, does
 * the work that depends on the player. The captain owns at most one projectile entity, kept in
 * `projectile` and destroyed through `Forget` when a new ranged attack starts or the captain is
 * hurt.
 */
#include "game/gameplay/CaptainBehavior.h"

#include <GLFW/glfw3.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "game/gameplay/ArchetypeSpawn.h"
#include "game/gameplay/FairOpening.h"
#include "game/gameplay/HealthArithmetic.h"
#include "game/gameplay/MotionLimits.h"
#include "game/gameplay/Velocity.h"

namespace {

using Phase = EnemyBody::Phase;

// By state number: Idle, Chase, MeleeAttack, RangedAttack, Hurt, Stun, Knockback, Death. Both
// attacks are the attack phase; the shared phases never lead into an attack.
constexpr Phase kPhases[] = {Phase::Idle, Phase::Chase, Phase::Attack,    Phase::Attack,
                             Phase::Hurt, Phase::Stun,  Phase::Knockback, Phase::Death};
// The phase table with its 8 entries, the sound events for movement, attack, hurt and death, and
// the name of the knockback trail.
constexpr EnemyBody::Kind kCaptain{kPhases,
                                   8,
                                   "event:/SFX/Enemy/Captain/Movement",
                                   "event:/SFX/Enemy/Captain/Attack",
                                   "event:/SFX/Enemy/Captain/hurt",
                                   "event:/SFX/Enemy/Captain/Death",
                                   "CaptainKnockbackTrail",
                                   1.0f};
constexpr EnemyBody::HitboxShape kSwing{{1.6f, 1.0f}, 1.8f};
// The part of its swing over which the captain's skeleton draws the blade striking
// (scripts/make-skeletons.py).
constexpr float kStrikeFrom = 0.5f;
// Blade hitboxes are made only between half and three quarters of the swing's progress.
constexpr float kStrikeTo = 0.75f;
// Where the projectile sets off: in front of the captain, below its middle.
constexpr float kProjectileDrop = 2.25f;
// The projectile's horizontal offset from the captain's position, applied toward where its scale
// faces.
constexpr float kProjectileReach = 2.7f;
// A ranged attack starts only while the player is within this horizontal distance, whatever the
// vertical gap.
constexpr float kRangedReachX = 32.0f;
constexpr float kRetargetInterval = 3.0f;

// Destroys the entity and clears the handle, so later `IsValid` checks see it gone. Does nothing
// for an invalid handle.
void Forget(World& world, Entity& entity) {
    if (!entity.IsValid()) return;
    world.DestroyEntity(entity);
    entity = InvalidEntity;
}

}  // namespace

void CaptainBehavior::Init() {
    // When `Attach` fails, nothing else is set up; the rest of `Init` uses the body's components.
    if (!body.Attach(*this)) return;
    decayTimer = 4.0;
    body.GetVelocity()->value = {0.0f, 0.0f, 1.0f};
    body.GetScale()->value = glm::vec3(6.0f);
    body.knockback.Stop();
    attackRange = 5.0f;
    const std::string name = world->GetEntityName(GetOwner());
    // Move speed and ranged velocity from the file are passed through limits, with defaults and
    // the owner's name.
    moveSpeed = LimitedChaseSpeed(moveSpeed, kDefaultMoveSpeed, name);
    rangedAttackVelocity =
        LimitedSpeed(rangedAttackVelocity, kDefaultRangedAttackVelocity, name, "Rng Atk Vel");
    // The first ranged attack comes one full interval after start.
    rangedTimer = rangedAttackFrequency;
    body.SetUpAnimation("CaptainEnemy", "Captain");
    SetState(Idle);
    body.SetUpCollider({3.6f, 0.8f});
}

void CaptainBehavior::Start() {
    // Companions are spawned only when the body attached in `Init`.
    if (body.HasBody()) body.SpawnCompanions();
}

void CaptainBehavior::Exit() {
    // Footsteps play only while chasing, so leaving in Chase must stop them.
    if (state == Chase) body.StopFootsteps(kCaptain.footsteps);
}

EnemyBody::Tuning CaptainBehavior::GetTuning() const {
    return {animationSpeed, attackAnimationSpeed, knockbackThreshold, aggroRange};
}

// Pits and god mode do not touch the captain: a hit always costs its damage.
void CaptainBehavior::SetState(int newState) {
    // The callback handed to `Enter` applies `body.hit.damage` to `health` through
    // `DamagedHealth`.
    body.Enter(kCaptain.PhaseOf(newState), kCaptain, GetTuning(), [this] {
        health = DamagedHealth(health, WholeDamage(body.hit.damage, "PlayerHitbox"));
    });
    state = newState;
}

void CaptainBehavior::Update() {
    if (!body.Ready(*this)) return;
    const Position* player = body.FindPlayerPosition();
    UpdateState(player);
    if (player != nullptr) UpdateAroundPlayer(*player);
}

void CaptainBehavior::UpdateState(const Position* player) {
    // A number that is no state of the captain's does nothing.
    const std::optional<Phase> phase = kCaptain.PhaseOf(state);
    // The two attacks and the chase run the captain's own updates. Every other known phase goes to
    // `body.Step`, whose next phase is turned back into a state. Example: Hurt (4) stepping to
    // `Phase::Chase` becomes state 1.
    if (state == MeleeAttack) {
        UpdateMeleeAttack();
    } else if (state == RangedAttack) {
        UpdateRangedAttack();
    } else if (state == Chase) {
        UpdateChase(player);
    } else if (phase) {
        const auto next = body.Step(*phase, health, kCaptain, GetTuning(), decayTimer, player);
        if (next) SetState(kCaptain.StateOf(*next));
    }
}

void CaptainBehavior::UpdateAroundPlayer(const Position& player) {
    // A state with no phase is treated as Idle here.
    const Phase phase = kCaptain.PhaseOf(state).value_or(Phase::Idle);
    body.SwitchOffParticles(phase);
    StartRangedAttackWhenDue(player);
    body.FollowPlayer(phase, player.value, kSwing);
    if (state != Death) {
        // The sign follows the side the player is on. Example: player at x 10 and captain at x 4
        // give `+rangedAttackVelocity`. It is left as it was once the captain is in Death.
        projectileSpeed = player.value.x > body.GetPosition()->value.x ? rangedAttackVelocity
                                                                       : -rangedAttackVelocity;
    }
    // A debug exit: gone at once, with no death and no kill counted. Its footsteps stop in Exit.
    if (IsKeyDown(GLFW_KEY_0)) world->DestroyEntity(owner);
}

void CaptainBehavior::StartRangedAttackWhenDue(const Position& player) {
    // The timer counts down only while it is non-negative, so once due it stays due until an
    // attack resets it.
    if (rangedTimer >= 0.0f) rangedTimer -= FairOpening::WatchedDeltaTime(*world);
    if (rangedTimer > 0.0f || !FairOpening::AllowsAttacks(*world)) return;
    if (std::fabs(body.GetPosition()->value.x - player.value.x) >= kRangedReachX) return;
    // A due attack waits until the captain is idle or chasing.
    if (state != Idle && state != Chase) return;
    // Any earlier projectile is destroyed before the new attack.
    Forget(*world, projectile);
    SetState(RangedAttack);
    rangedTimer = rangedAttackFrequency;
}

void CaptainBehavior::UpdateChase(const Position* player) {
    if (player == nullptr) {
        body.Stop();
        SetState(Idle);
        return;
    }
    body.UpdateChase(player->value, moveSpeed, kRetargetInterval);
    const float distance = body.DistanceTo(player->value);
    // A melee swing needs the player within `attackRange`, inside the swing's reach, and attacks
    // allowed by `FairOpening`.
    if (distance < attackRange && body.SwingReaches(kSwing, player->value) &&
        FairOpening::AllowsAttacks(*world)) {
        SetState(MeleeAttack);
    }
    if (body.GivesUp(player->value, aggroRange)) SetState(Idle);
}

// A fresh hitbox in every step in which the blade is drawn striking, each for one collision pass:
// the wind-up before it is the player's time to read the swing and answer it. However long the
// steps, every swing strikes.
void CaptainBehavior::UpdateMeleeAttack() {
    // The attack timer counts down by the frame time; the attack ends when it reaches 0.
    if (body.attackTimer > 0.0f) body.attackTimer -= static_cast<float>(GetDeltaTime());
    const float progress = body.SwingProgress();
    // Within the strike window every step makes a hitbox. A long step that jumps from progress 0.4
    // to 0.9 is past `kStrikeTo`, but `struckSwing` still differs from `swingCount`, so that swing
    // strikes once. After that, `struckSwing` matches and no more hitboxes are made.
    if (progress >= kStrikeFrom && (progress <= kStrikeTo || struckSwing != body.swingCount)) {
        body.attackEntity = body.SpawnAttackHitbox(kSwing);
        struckSwing = body.swingCount;
    }
    body.EndSwing();
    if (body.attackTimer <= 0.0f) SetState(Chase);
}

void CaptainBehavior::UpdateRangedAttack() {
    // The projectile is spawned once, on a step when the timer has not yet fallen below the
    // state's duration, before the countdown that follows moves it.
    if (!projectile.IsValid() && body.attackTimer >= body.GetStateDuration()) SpawnProjectile();
    if (body.attackTimer > 0.0f) body.attackTimer -= static_cast<float>(GetDeltaTime());
    if (body.attackTimer <= 0.0f) SetState(Chase);
}

void CaptainBehavior::SpawnProjectile() {
    // When the archetype yields no entity, `projectile` stays invalid and nothing more is set.
    projectile = SpawnArchetype(*world, "CaptainProjectile");
    if (!projectile.IsValid()) return;
    world->SetEntityName(projectile, "EnemyAttack");
    Position* at = world->AddComponent<Position>(projectile);
    at->value = body.GetPosition()->value;
    world->AddComponent<Velocity>(projectile)->value = {projectileSpeed, 0.0f, 1.0f};
    Scale* size = world->AddComponent<Scale>(projectile);
    const glm::vec3& scale = body.GetScale()->value;
    // Double the captain's x and y scale, keeping the sign of x, which sets which side the
    // projectile is offset to.
    size->value = {scale.x * 2.0f, scale.y * 2.0f, scale.z};
    at->value.y -= kProjectileDrop;
    // A negative x scale puts it 2.7 ahead on +x, otherwise 2.7 on -x, and always 2.25 below the
    // captain's position.
    at->value.x += size->value.x < 0.0f ? kProjectileReach : -kProjectileReach;
    // When the archetype gives a collider, it becomes a trigger.
    if (Collider* box = world->GetComponent<Collider>(projectile)) box->isTrigger = true;
    world->AddComponent<LocalToWorldMatrix>(projectile);
}

void CaptainBehavior::OnCollisionEnter(Entity& other) {
    // Ignored in Death, or when `StruckBy` rejects the other entity.
    if (state == Death || !body.StruckBy(other)) return;
    SetState(Hurt);
    // Being hurt cancels the projectile of the current ranged attack.
    Forget(*world, projectile);
    body.ShowHit(other);
}

// Each field is registered for reflection under the name given; the property is found by that
// name.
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
