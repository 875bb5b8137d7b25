#pragma once

#include <optional>
#include <string>

#include "engine/core/Behavior.h"
#include "engine/core/NeededComponents.h"
#include "game/gameplay/PlayerAttackData.h"

// The player's attacks: "Attack1" a light attack cycling through a three-step combo, "Attack2" a
// heavy attack, "Attack3" a slam. An attack plays its animation stretched to its duration, waits
// its delay, then spawns a trigger hitbox named "PlayerHitbox" in front of the player carrying a
// copy of its data (PlayerHitboxInfo) for the enemies it strikes. The hitbox, "Attack Size" large,
// reaches from the player's middle forward, and as far north as south of the player's feet box.
// While an attack runs the player controller stays in its Attack state and the player stands still.
//
// An "Attack Size" or "Knockback" that is no number is refused for 0; a size below 0 or beyond
// kMaxWorldLength, or a knockback beyond kMaxBodySpeed either way, is held at the bound.
//
// Needs the PlayerController of its entity, looked up where it is used; without one it does nothing
// (said once in the log).
class PlayerAttack : public Behavior {
public:
    enum Kind { None = 0, Light = 1, Heavy = 2, Slam = 3 };

    // Keeps each attack's "Attack Size" and "Knockback" to ones a body can use (said once each).
    void Init() override;
    void Update() override;

    // Starts an attack of that kind, or ends the running one with None. Starting the running kind
    // again does nothing.
    void StartAttack(Kind kind);
    // Plays the attack animation of that name so that one pass takes "Attack Duration".
    void PlayAttackAnimation(const std::string& name);

    Kind GetCurrentKind() const { return currentKind; }
    int GetComboStep() const { return comboStep; }
    Entity GetHitbox() const { return hitbox; }

    PlayerAttackData lightAttackData;
    PlayerAttackData heavyAttackData;
    PlayerAttackData slamAttackData;
    // Stored and saved; no action starts an attack that uses it.
    PlayerAttackData kickAttackData;

    RTTR_ENABLE(Behavior)

private:
    // The attack pressed in this frame, if any.
    std::optional<Kind> PressedAttack() const;
    // Runs the cooldown on by that many seconds; once it is over the player is Idle again.
    void RunCooldown(double seconds);
    void UpdateRunningAttack();
    void HoldSlamPose();
    void CreateHitbox();
    void StopPlayer() const;

    Kind currentKind = None;
    // Game time since the running attack started. The hitbox and the end are read off this one
    // clock, so a stage that runs out mid-frame hands the rest of the frame to the next one and an
    // attack lasts the same game time at any frame rate.
    double attackTime = 0.0;
    Entity hitbox;
    NeededComponents needed;
    int comboStep = 1;
    // Seconds before the player is Idle after an attack; none while no cooldown runs.
    std::optional<double> cooldownLeft;
    float attackAnimationSpeed = 0.0f;
    PlayerAttackData currentData;
    // An attack pressed that has not started yet: it starts once no attack runs and the player is
    // not hurt.
    std::optional<Kind> waitingPress;
};
