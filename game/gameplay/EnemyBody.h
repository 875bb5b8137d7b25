#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/NeededComponents.h"
#include "game/gameplay/EnemyChase.h"
#include "game/gameplay/PlayerAttackData.h"
#include "game/gameplay/TimedMotion.h"

class Animation;
class Collider;
class Position;
class Renderer;
class Scale;
class Velocity;
class World;

namespace Graphics {
class Color;
}

// What the knight and the captain share: the components of the enemy's entity, the run-time state
// of its fight (last hit, impact, timers, chase target, particle emitters) and the steps both state
// machines are made of. Each enemy behaviour holds one and decides when each step runs; the numbers
// that differ between the two are passed in.
//
// The enemy's components are looked up where they are used, never kept: the designer may remove
// one from a running enemy and add it back. Position, Scale, Velocity and Collider make the body;
// the behaviour runs a frame only when Ready, and enters a state only with the whole body, so the
// steps below may rely on those four. Animation and Renderer are left out where missing.
class EnemyBody {
public:
    // How large the enemy's attack hitbox is and how far in front of the enemy's middle it sits.
    // It stands as deep north as south of the enemy's feet box: the blade is drawn swinging over
    // the enemy's body, which stands on that box, so it reaches a player behind the enemy no
    // further than one in front of it.
    struct HitboxShape {
        glm::vec2 sizeFactor;  // the (3, 3) box scaled per axis
        float reach;           // how far in front of the enemy
    };
    // The phases both enemies pass through.
    enum class Phase { Idle, Chase, Attack, Hurt, Knockback, Stun, Death };
    // What one kind of enemy is made of in the phases both share: its states, what it plays and
    // what it leaves behind.
    struct Kind {
        // The phase of each of the enemy's states, in the order of their numbers.
        const Phase* phases;
        int stateCount;
        const char* footsteps;
        const char* attackSound;
        const char* hurtSound;
        const char* deathSound;
        const char* knockbackTrail;
        // Added to a hit's "Knockback" when it throws the enemy back.
        float knockbackBoost;

        // None for a number that is no state of this enemy.
        std::optional<Phase> PhaseOf(int state) const;
        // The first state in the phase.
        int StateOf(Phase phase) const;
    };
    // One enemy's numbers that the shared phases read.
    struct Tuning {
        float animationSpeed;
        float attackAnimationSpeed;
        float knockbackThreshold;
        float aggroRange;
    };

    // Adds or finds the enemy's components and a LayerComponent. False when the entity cannot hold
    // them.
    bool Attach(Behavior& behavior);
    // Whether the whole body is there, for the behaviour's frame; a missing part is logged once,
    // naming the behaviour.
    bool Ready(const Behavior& behavior);
    // The same, silently.
    bool HasBody() const;

    Animation* GetAnimation() const;
    Position* GetPosition() const;
    Scale* GetScale() const;
    Renderer* GetRenderer() const;
    Velocity* GetVelocity() const;
    Collider* GetCollider() const;
    // The skeleton and skin, looping idle; logs "No animation detected" without an Animation.
    void SetUpAnimation(const char* skeleton, const char* skin);
    // A solid box of the size whose bottom edge is the enemy's soles.
    void SetUpCollider(glm::vec2 size);
    // The stun marker above and the shadow below the enemy, following it.
    void SpawnCompanions();

    // The looping footsteps, under the entity's id so that StopFootsteps finds them.
    void StopFootsteps(const std::string& event) const;

    // The player's Position, or null when there is no player or it has no Position. Logs
    // "There is no player in the world!!!" once each time the player goes missing.
    Position* FindPlayerPosition();
    // The "Player" entity, or the invalid entity; never logs.
    Entity FindPlayer() const;

    void PlayAnimation(const char* state, bool loop);
    void Stop();

    // Enters the phase (each enemy numbers its states its own way; a number of neither has no
    // phase). Every entry but the chase's stops the footsteps first, even without a player, so an
    // enemy whose player vanished does not walk on audibly; the phase's entry actions follow only
    // with a player in the world. On entering Hurt, takeHit comes first: each enemy takes the
    // hit's damage its own way.
    void Enter(std::optional<Phase> phase, const Kind& kind, const Tuning& tuning,
               const std::function<void()>& takeHit);
    // One frame of the phases both enemies run alike: an idle enemy watches for the player, a hurt
    // one is thrown back or stunned, a thrown one lands, a stunned one recovers, a dead one
    // dissolves. The phase to switch to, if any. The chase and the attacks are each enemy's own.
    std::optional<Phase> Step(Phase phase, int health, const Kind& kind, const Tuning& tuning,
                              double& decayTimer, const Position* player);
    // Whether a chasing enemy gives up: the player is beyond its aggro range, and the player has
    // not struck it or a wall now stands between them. An enemy the player fights fights back
    // wherever a knockback threw it. A chase that found no way to the player stays given
    // up while the player stays where it stood then, until the player strikes.
    bool GivesUp(const glm::vec3& playerPosition, float aggroRange) const;
    // Whether the other entity is one of the player's hitboxes striking this enemy - by its exact
    // name, and from where the player could reach: no wall between them. Its attack data becomes
    // the last hit.
    bool StruckBy(Entity other);
    // What follows a hit: the enemy's own swing is called off, and a light hitbox ("PlayerHitbox")
    // sparks.
    void ShowHit(Entity other);

    // A one-collision-pass "EnemyAttack" hitbox in front of the enemy, about its feet box.
    Entity SpawnAttackHitbox(const HitboxShape& shape) const;
    // The current swing's hitbox goes (at the end of the step) and is forgotten.
    void EndSwing();
    // Whether a swing of the shape, made toward the player where it stands, would strike the
    // player's box with no wall between them; true when the player has no box. An enemy swings
    // only then: within its attack range but above or below the player, or behind a wall, it
    // would otherwise swing at the air again and again and never close in.
    bool SwingReaches(const HitboxShape& shape, const glm::vec3& playerPosition) const;
    // Walk dust, the run and the chase's step (EnemyChase); laterInterval is the wait between
    // retargets after the first (a random 1 to 2 seconds when not given). A chase with no way to
    // the player stops, and GivesUp then says so.
    void UpdateChase(const glm::vec3& playerPosition, float moveSpeed,
                     std::optional<float> laterInterval);
    // The walk dust goes out unless chasing, the knockback trail unless thrown back.
    void SwitchOffParticles(Phase phase) const;
    // In front of or behind the player by where their feet stand on screen, behind it while a
    // swing of the shape would reach it, and turned toward it unless dead.
    void FollowPlayer(Phase phase, const glm::vec3& playerPosition, const HitboxShape& swing);

    float DistanceTo(const glm::vec3& point) const;
    float GetStateDuration() const;
    // How much of the running swing has gone by, by the attack timer: 0 as it starts, 1 as it ends
    // (and at once for an enemy without an animation to time it).
    float SwingProgress() const;

    PlayerAttackData hit;
    float accumulatedImpact = 0.0f;
    float attackTimer = 0.0f;
    float stunTimer = 0.0f;
    TimedMotion knockback;
    glm::vec3 knockbackVelocity{0.0f};
    Entity attackEntity;
    // Counts the enemy's swings; every hitbox of one swing carries its number.
    unsigned swingCount = 0;

private:
    void StartFootsteps(const std::string& event) const;
    void SetAnimationSpeed(float speed);
    void Tint(const Graphics::Color& color);

    void EnterPhase(Phase phase, const Kind& kind, const Tuning& tuning,
                    const std::function<void()>& takeHit);
    void EnterIdle(float speed);
    void EnterChase(const char* footsteps, float speed) const;
    void EnterAttack(const char* sound, float speed);
    void EnterHurt(const char* sound, float speed);
    // Away from the player at the distance times strength; nothing without a player Position.
    void EnterKnockback(float strength, float speed);
    void EnterStun(float speed);
    void EnterDeath(const char* sound, float speed);

    // Steps of the shared phases. Idle's gives the chase once the player is noticed; the others
    // return true when their phase is over.
    std::optional<Phase> UpdateIdle(const Position* player, float aggroRange);
    bool UpdateStun();
    bool UpdateKnockback(const char* trailArchetype);
    void UpdateDeath(double& decayTimer);

    // Where the middle of a swing of the shape stands from the enemy's position, facing +x or -x.
    glm::vec2 SwingOffset(const HitboxShape& shape, bool facingRight) const;
    // "EnemyHitParticles" just above the enemy, gone 0.3 seconds later.
    void SpawnHitParticles() const;
    // Whether a wall stands between the enemy's feet and the player's box.
    bool WallBetweenPlayerAnd(const glm::vec3& playerPosition) const;
    void FollowPlayerDepth(const glm::vec3& playerPosition, const HitboxShape& swing);
    // Whether the enemy's figure, its feet this far below the player's, would be drawn over the
    // player's were the enemy in front.
    bool FigureCovers(const glm::vec3& playerPosition, float feetBelowPlayer) const;
    void FacePlayer(const glm::vec3& playerPosition);
    // The emitter entity in slot, spawned from the archetype the first time; an archetype that
    // cannot be spawned is not tried again, so a missing file is reported once.
    struct Emitter {
        Entity entity;
        bool missing = false;
    };
    bool Spawn(Emitter& emitter, const char* archetype);
    void SetEmission(const Emitter& emitter, float count) const;
    void PlaceWalkParticles();
    // Where the entity at the given position stands: its collider's bottom edge, or the position
    // itself without a collider.
    float FeetY(Entity entity, const glm::vec3& at) const;
    std::string FootstepKey(const std::string& event) const;
    // Where the soles stand below the position (negative): the skeletons' feet, the shadow and the
    // bottom of the box.
    float SolesBelowPosition() const;
    // Turns a dying enemy so that its body falls where no wall stands.
    void FallClearOfWalls();
    // What SpawnCompanions does for one companion; the companion goes when it cannot follow.
    void SpawnFollower(const char* archetype, float offsetY);

    World* world = nullptr;
    Entity owner;
    NeededComponents needed;
    Emitter walkParticles;
    Emitter knockbackTrail;
    // One saved count serves both emitters: each takes it from its archetype on its first spawn.
    float savedEmission = 0.0f;
    // Set once the player's blow lands: the enemy is in the fight.
    bool struck = false;
    EnemyChase chase;
    bool playerMissingReported = false;
    bool killUncountedReported = false;
};
