/*
 * Drives the knight through a numbered state machine whose work lies mostly in its EnemyBody.
 * SetState maps each state number through kKnight to a body phase and hands it the tuning and the
 * TakeHit callback for its entry actions. Update runs Attack and Chase itself and lets the body
 * step the other phases, each returning the next one. A collision with a player hitbox enters
 * Hurt.
 */
#include "game/gameplay/EnemyBehavior.h"

#include <optional>

#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Renderer.h"
#include "game/gameplay/FairOpening.h"
#include "game/gameplay/HealthArithmetic.h"
#include "game/gameplay/MotionLimits.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerGodModeIndicator.h"

namespace {

using Phase = EnemyBody::Phase;

// By state number: Idle, Attack, Hurt, Knockback, Stun, Death, Chase.
constexpr Phase kPhases[] = {Phase::Idle, Phase::Attack, Phase::Hurt, Phase::Knockback,
                             Phase::Stun, Phase::Death,  Phase::Chase};
// Seven states, so PhaseOf gives nothing for numbers outside 0 to 6; the zero boost adds nothing
// to a hit's knockback strength.
constexpr EnemyBody::Kind kKnight{kPhases,
                                  7,
                                  "event:/SFX/Enemy/Knight/Movement",
                                  "event:/SFX/Enemy/Knight/Attack",
                                  "event:/SFX/Enemy/Knight/Hurt",
                                  "event:/SFX/Enemy/Knight/Death",
                                  "EnemyKnockbackTrail",
                                  0.0f};
// The hitbox is 3 times the size factor, 3.6 by 3.0, centred 1.5 to the side the knight faces.
constexpr EnemyBody::HitboxShape kSwing{{1.2f, 1.0f}, 1.5f};
// The part of its swing at which the knight's skeleton draws the blade striking
// (scripts/make-skeletons.py).
constexpr float kStrikeAt = 0.55f;

}  // namespace

void EnemyBehavior::Init() {
    if (!body.Attach(*this)) return;
    if (Renderer* renderer = body.GetRenderer()) renderer->material.SetShader("enemy");
    decayTimer = 4.0;
    body.Stop();
    // The scale must be set before SetUpCollider, which places the box's soles from it.
    body.GetScale()->value = glm::vec3(5.0f);
    body.knockback.Stop();
    attackRange = 4;
    moveSpeed = LimitedChaseSpeed(moveSpeed, kDefaultMoveSpeed, world->GetEntityName(GetOwner()));
    body.SetUpAnimation("MeleeEnemy", "Knight");
    SetState(Idle);
    // With scale 5 the soles lie 3 below the position, so the box's offset is -3 + 0.4 = -2.6.
    body.SetUpCollider({1.8f, 0.8f});
}

void EnemyBehavior::Start() {
    // The stun marker follows 3.2 above the position and the shadow follows at the soles.
    if (body.HasBody()) body.SpawnCompanions();
}

void EnemyBehavior::Exit() {
    // Entering any phase but Chase stops the loop, so only a chasing knight has one left to stop.
    if (state == Chase) body.StopFootsteps(kKnight.footsteps);
}

EnemyBody::Tuning EnemyBehavior::GetTuning() const {
    return {animationSpeed, attackAnimationSpeed, knockbackThreshold, aggroRange};
}

void EnemyBehavior::SetState(int newState) {
    // The state is recorded even when Enter does nothing: no phase, an incomplete body or no
    // player.
    body.Enter(kKnight.PhaseOf(newState), kKnight, GetTuning(), [this] { TakeHit(); });
    state = newState;
}

void EnemyBehavior::TakeHit() {
    // Under god mode any hit kills; otherwise the damage comes from the hit data StruckBy copied.
    const auto* godMode = world->GetComponent<PlayerGodModeIndicator>(body.FindPlayer());
    if (godMode != nullptr && godMode->IsEnabled()) {
        health = 0;
    } else {
        health = DamagedHealth(health, WholeDamage(body.hit.damage, "PlayerHitbox"));
    }
}

void EnemyBehavior::Update() {
    if (!body.Ready(*this)) return;
    const Position* player = body.FindPlayerPosition();
    if (state == Attack) {
        UpdateAttack();
    } else if (state == Chase) {
        UpdateChase(player);
    } else if (const auto next = body.Step(kKnight.PhaseOf(state).value_or(Phase::Idle), health,
                                           kKnight, GetTuning(), decayTimer, player)) {
        SetState(kKnight.StateOf(*next));
    }
    // A number that is no state of the knight's is stepped as Idle.
    const Phase phase = kKnight.PhaseOf(state).value_or(Phase::Idle);
    body.SwitchOffParticles(phase);
    if (player != nullptr) body.FollowPlayer(phase, player->value, kSwing);
}

// One hitbox a swing, in the step in which its blade is drawn striking: the wind-up before it is
// the player's time to read the swing and answer it. However long the steps, every swing strikes.
void EnemyBehavior::UpdateAttack() {
    // EnterAttack sets the timer to the swing's duration; with 1 second the strike comes once 0.45
    // is left.
    if (body.attackTimer > 0.0f) body.attackTimer -= static_cast<float>(GetDeltaTime());
    // A long step that overshoots still gives progress 1, which is past the strike point.
    if (struckSwing != body.swingCount && body.SwingProgress() >= kStrikeAt) {
        body.attackEntity = body.SpawnAttackHitbox(kSwing);
        struckSwing = body.swingCount;
    }
    // The hitbox takes part in exactly one collision pass: it goes at the end of this step.
    body.EndSwing();
    // The swing is over once the timer runs out, and the knight resumes the chase.
    if (body.attackTimer <= 0.0f) SetState(Chase);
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
    // The swing must overlap the player's box with no wall between, and FairOpening must allow
    // attacks.
    if (distance < static_cast<float>(attackRange) && body.SwingReaches(kSwing, player->value) &&
        FairOpening::AllowsAttacks(*world)) {
        SetState(Attack);
    }
    // Tested after the attack, so giving up in the same step overrides the Attack entry.
    if (body.GivesUp(player->value, aggroRange) || PlayerIsDead(body.FindPlayer())) SetState(Idle);
}

bool EnemyBehavior::PlayerIsDead(Entity player) const {
    const auto* controller = world->GetComponent<PlayerController>(player);
    // A player without a controller counts as alive.
    return controller != nullptr && controller->GetState() == PlayerState::Death;
}

void EnemyBehavior::OnCollisionEnter(Entity& other) {
    const bool pit = world->GetEntityName(other).find("Pitfall") != std::string::npos;
    // Only a thrown or stunned knight falls into a pit.
    if (pit && (state == Knockback || state == Stun)) SetState(Death);
    // StruckBy copies the hit data before Hurt's entry, so TakeHit uses this blow's damage.
    if (state == Death || !body.StruckBy(other)) return;
    SetState(Hurt);
    // Ending the swing takes away the hitbox of a swing that was under way.
    body.ShowHit(other);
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
