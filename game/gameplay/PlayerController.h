#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/core/Behavior.h"
#include "game/gameplay/AttackOrigin.h"
#include "game/gameplay/PlayerState.h"
#include "game/gameplay/TimedMotion.h"
#include "game/ui/ShakeBehavior.h"

class ParticleSystemComponent;
class TransitionBehavior;

// The behaviour of the entity named "Player": turns the movement and dash actions into its
// Velocity, keeps its health, takes hits from enemy attacks, hazards and obelisk bullets, and runs
// the hurt and death sequences; death ends in the game-over world. The player attack drives the
// Attack state from outside through SetState. It also drives the walking dust emitter that
// follows the player and the low-health vignette on the camera.
//
// The components it works on are looked up where they are used, never kept: one removed from the
// entity (in the editor's properties window) is never reached afterwards. Update finds the missing
// ones, says so and adds them again, so the player keeps working.
class PlayerController : public Behavior {
public:
    void Init() override;
    void Update() override;
    // A hit lands when what hurts - an enemy's swing, a bullet - touches the player's box as it is
    // drawn, or a hazard's picture lies under the player's feet, once per contact.
    void OnCollisionEnter(Entity& other) override;
    void OnCollisionStay(Entity& other) override;
    void OnCollisionExit(Entity& other) override;

    // The only way the state changes; entering a state sets its animation, sound and velocity.
    // Entering the current state again does nothing.
    void SetState(PlayerState newState);
    PlayerState GetState() const { return state; }
    // The step of the current state.
    void UpdateState();
    // Reads the movement and dash actions (Idle and Run only).
    void UpdateMovement();

    // +1 facing right (as the player starts), -1 after moving left.
    float GetFacing() const { return facing; }
    bool IsAttacking() const { return attacking; }
    // Whether the player is in its spell of mercy after a hurt: free to move, and not hurt again by
    // what comes at it.
    bool IsSpared() const;
    void SetAttacking(bool value) { attacking = value; }

    // How far a hurt throws the player, straight away from what hurt it, over the hurt's first
    // tenth of a second: far enough to be seen (some thirty pixels on a full-HD screen, half the
    // width of the player's feet), and no further than the player walks in a sixteenth of a second,
    // so that it throws the player into nothing it was not already at the edge of and leaves the
    // enemy that hurt it a short step from the player's answer.
    static constexpr float kHurtThrowDistance = 0.6f;
    static constexpr double kHurtThrowSeconds = 0.1;

    int health = 0;
    float hitCooldown = 0.4f;
    float deathCooldown = 0.5f;
    float cameraShakeAmount = ShakeBehavior::kDefaultAmplitude;
    float cameraShakeDuration = 0.1f;
    float cameraShakeIntensity = ShakeBehavior::kDefaultFrequency;

    RTTR_ENABLE(Behavior)

private:
    // Whether the entity has every component the controller works on.
    bool HasComponents() const;
    // Adds those it lacks, with a LayerComponent.
    void AddComponents();
    void StopMoving();
    void UpdateHurt();
    // Starts the hurt's throw away from what hurt the player and turns the player to face it.
    void ThrowFrom(Entity other);
    // Sets the facing (+1 right, -1 left) and turns the sprite with it.
    void Face(float direction);
    void UpdateDash();
    void StartDash();
    void HoldDashPressedWhileBusy();
    void UpdateLowHealthVignette();
    void UpdateDeath();
    // The death transition of the main camera's entity (added when missing); null when there is
    // no main camera or its entity has no transition pass to show it.
    TransitionBehavior* DeathTransition() const;
    void SpawnHitParticles();
    void PlayAnimation(const char* name, bool loop);
    void UpdateWalkDust();
    // The walk emitter's particle component; null once the emitter or its component is gone.
    ParticleSystemComponent* WalkEmitter() const;
    // The health a contact costs, or nothing when the other entity does not hurt the player.
    std::optional<int> DamageFrom(Entity other) const;
    // Takes the hit of a contact whose picture touches the player, unless this contact did so
    // before.
    void Meet(Entity other);
    void Forget(Entity other);
    // Whether the mercy after a hurt spares the player the contact.
    bool SparedFrom(Entity other) const;
    void ChangeToGameOver();

    // The player starts facing right, as it is drawn.
    float facing = 1.0f;
    bool attacking = false;
    // Seconds a dash pressed while the player could not dash still waits to start when it can.
    float dashWaitLeft = 0.0f;
    float dashMultiplier = 0.0f;
    TimedMotion dash;
    PlayerState state = PlayerState::Idle;
    Entity walkEmitter;
    float walkEmission = 0.0f;
    float deathCountdown = 0.0f;
    float hurtCountdown = 0.0f;
    TimedMotion hurtThrow;
    glm::vec2 hurtThrowVelocity{0.0f};
    // Seconds left in the spell of mercy that follows a hurt.
    float mercyCountdown = 0.0f;
    // The last enemy swing that hurt the player: it does not hurt again, however many hitboxes
    // it is made of.
    std::optional<AttackOrigin::Swing> swingLanded;
    // What hurt the player last.
    Entity lastHurtBy;
    bool deathTransitionStarted = false;
    bool gameOverRequested = false;
    // What hurts and has touched the player as drawn, in contacts that go on.
    std::vector<Entity> metHurts;
};
