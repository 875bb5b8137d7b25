#pragma once

#include "engine/core/Behavior.h"
#include "game/gameplay/EnemyBody.h"

class Position;

// The knight, the common melee enemy: waits for the entity named "Player" to come near, chases
// it, swings at it with a one-frame "EnemyAttack" hitbox as its blade is drawn striking, takes the
// player's hitboxes as damage, knockback and stun, dies when its health is gone or when it is
// knocked into a pit, dissolves and removes itself. Its footstep loop plays only while it chases
// and is stopped whenever it leaves, however it leaves (a state change, its removal, the world's
// unloading).
class EnemyBehavior : public Behavior {
public:
    // The state values are fixed: the stun marker shows while the state is Stun.
    enum EnemyState {
        Idle = 0,
        Attack = 1,
        Hurt = 2,
        Knockback = 3,
        Stun = 4,
        Death = 5,
        Chase = 6
    };

    void Update() override;
    void Start() override;
    void Init() override;
    void OnCollisionEnter(Entity& other) override;
    void Exit() override;

    // Runs the entry actions of the state and records it; every transition goes through here.
    void SetState(int newState);
    int GetState() const { return state; }
    int GetHealth() const { return health; }
    const EnemyBody& GetBody() const { return body; }

    void UpdateAttack();
    void UpdateChase(const Position* player);

    int health = 420;
    int attackDamage = 0;
    static constexpr float kDefaultMoveSpeed = 2.0f;
    float moveSpeed = kDefaultMoveSpeed;
    float knockbackThreshold = 5.0f;
    float aggroRange = 25.0f;
    int attackRange = 5;
    float attackAnimationSpeed = 1.7f;
    float animationSpeed = 1.0f;
    double decayTimer = 0.0;

    RTTR_ENABLE(Behavior)

private:
    void TakeHit();
    bool PlayerIsDead(Entity player) const;
    EnemyBody::Tuning GetTuning() const;

    EnemyBody body;
    int state = Idle;
    // The swing (by the body's count) whose hitbox has been made.
    unsigned struckSwing = 0;
};
