#pragma once

#include "engine/core/Behavior.h"
#include "game/gameplay/EnemyBody.h"

class Position;

// The boss: a tougher knight that also fires a projectile toward the player's side every "Rng Atk
// Freq" seconds while the player is within 32 units horizontally, swings a hitbox that lasts while
// its blade is drawn striking, ignores pits and god mode, and is removed at once while the key "0"
// is held (a debug exit that counts no kill). Its footstep loop is stopped whenever it leaves the
// chase, however it leaves.
class CaptainBehavior : public Behavior {
public:
    enum CaptainState {
        Idle = 0,
        Chase = 1,
        MeleeAttack = 2,
        RangedAttack = 3,
        Hurt = 4,
        Stun = 5,
        Knockback = 6,
        Death = 7
    };

    void Update() override;
    void Start() override;
    void Init() override;
    void OnCollisionEnter(Entity& other) override;
    void Exit() override;

    // Runs the entry actions of the state and records it; every transition goes through here.
    void SetState(int newState);
    int GetState() const { return state; }
    Entity GetProjectile() const { return projectile; }
    float GetRangedTimer() const { return rangedTimer; }

    void UpdateChase(const Position* player);
    void UpdateMeleeAttack();
    void UpdateRangedAttack();

    int health = 560;
    int attackDamage = 15;
    float rangedAttackFrequency = 5.2f;
    static constexpr float kDefaultRangedAttackVelocity = 8.0f;
    static constexpr float kDefaultMoveSpeed = 4.5f;
    float rangedAttackVelocity = kDefaultRangedAttackVelocity;
    float moveSpeed = kDefaultMoveSpeed;
    float knockbackThreshold = 8.0f;
    float aggroRange = 20.0f;
    float attackRange = 5.0f;
    float attackAnimationSpeed = 1.7f;
    float animationSpeed = 1.0f;
    double decayTimer = 0.0;

    RTTR_ENABLE(Behavior)

private:
    void UpdateState(const Position* player);
    void UpdateAroundPlayer(const Position& player);
    void StartRangedAttackWhenDue(const Position& player);
    void SpawnProjectile();
    EnemyBody::Tuning GetTuning() const;

    EnemyBody body;
    int state = Idle;
    float rangedTimer = 5.2f;
    float projectileSpeed = 0.0f;
    Entity projectile;
    // The swing (by the body's count) whose first hitbox has been made.
    unsigned struckSwing = 0;
};
