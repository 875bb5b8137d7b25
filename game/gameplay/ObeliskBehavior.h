#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "engine/core/Behavior.h"
#include "engine/core/NeededComponents.h"

class Animation;
class Position;

// A stationary enemy that shoots at the entity named "Player": once the player is within range it
// cools down, then fires one bullet from its archetype straight at where the player stands, and
// cools down again. The obelisk's own collider is a trigger, so its bullets and other bodies pass
// through it. Its health values are data only: a Destructible on the entity breaks an obelisk.
// An archetype that names nothing, holds an ObeliskBehavior or a PlayerController is never fired
// (said once), a world keeps at most ObeliskShot::kMaxLive shots alive, and a cooldown of 0 or less
// fires at most once a frame. An obelisk that cannot fire stays cooled down, without its shot's
// sound and animation, until it can. A "Bullet Speed" or "Shooting Offset" no body can use is kept
// to one it can when the obelisk starts up (said once).
class ObeliskBehavior : public Behavior {
public:
    enum State { Waiting = 0, CoolingDown = 1, Firing = 2 };

    void Init() override;
    void Start() override;
    void Update() override;

    // Enters the state with its sound and animation.
    void SetState(int newState);
    int GetState() const { return state; }
    float GetCooldownTimer() const { return cooldownTimer; }

    float maxHealth = 100.0f;
    float cooldownTime = 1.0f;
    static constexpr float kDefaultBulletSpeed = 1.0f;

    float bulletSpeed = kDefaultBulletSpeed;
    float bulletDamage = 10.0f;
    float maxDistance = 10.0f;
    std::string bulletArchetypeName;
    float currentHealth = 0.0f;
    glm::vec2 shootingOffset{0.0f, 0.0f};

    RTTR_ENABLE(Behavior)

private:
    // The player's position, looked up again whenever the player is gone: a world may gain its
    // player after the obelisk started, and a destroyed player must not be read.
    Position* FindPlayerPosition();
    void Fire(const Position& muzzleBase, const Position& target);
    // Whether a shot would come out: the archetype is one to fire and the world has room.
    bool CanFire();
    bool RefusesArchetype();
    // Sets the animation's state (and looping, when given); nothing without an Animation.
    void Animate(const char* stateName, std::optional<bool> loop = std::nullopt);

    NeededComponents needed;
    int state = Waiting;
    Entity player;
    float cooldownTimer = 0.0f;
    // The name RefusesArchetype last checked; none before the first shot.
    std::optional<std::string> checkedArchetypeName;
    bool refusesArchetype = false;
};
