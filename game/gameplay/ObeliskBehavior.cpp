#include "game/gameplay/ObeliskBehavior.h"

#include <glm/geometric.hpp>

#include "engine/core/Audio.h"
#include "engine/core/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "game/gameplay/ArchetypeSpawn.h"
#include "game/gameplay/FairOpening.h"
#include "game/gameplay/MotionLimits.h"
#include "game/gameplay/ObeliskBullet.h"
#include "game/gameplay/ObeliskShot.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ValueLimits.h"
#include "game/gameplay/Velocity.h"

namespace {

float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 difference = a - b;
    return glm::dot(difference, difference);
}

}  // namespace

void ObeliskBehavior::Init() {
    currentHealth = maxHealth;
    const std::string name = world->GetEntityName(owner);
    // A shot flies at the player: a speed below zero would send it away.
    bulletSpeed = static_cast<float>(LimitedValue(
        bulletSpeed, kDefaultBulletSpeed, {0.0, kMaxBodySpeed}, name, Quoted("Bullet Speed")));
    shootingOffset =
        LimitedValue(shootingOffset, glm::vec2(0.0f), kAnyLength, name, Quoted("Shooting Offset"));
    world->AddComponent<Position>(owner);
    Collider* collider = world->AddComponent<Collider>(owner);
    Animation* animation = world->AddComponent<Animation>(owner);
    if (animation != nullptr) {
        animation->SetAnimationName("Obelisk");
        animation->SetLoop(true);
        animation->SetStateName("idle");
    }
    if (collider != nullptr) collider->isTrigger = true;
}

void ObeliskBehavior::Start() {
    player = world->GetEntityByName("Player");
}

Position* ObeliskBehavior::FindPlayerPosition() {
    if (player.IsValid()) {
        if (Position* found = world->GetComponent<Position>(player)) return found;
    }
    player = world->GetEntityByName("Player");
    return player.IsValid() ? world->GetComponent<Position>(player) : nullptr;
}

void ObeliskBehavior::Animate(const char* stateName, std::optional<bool> loop) {
    Animation* animation = needed.Find<Animation>(*this);
    if (animation == nullptr) return;
    if (loop) animation->SetLoop(*loop);
    animation->SetStateName(stateName);
}

void ObeliskBehavior::SetState(int newState) {
    state = newState;
    if (newState == CoolingDown) {
        cooldownTimer = cooldownTime;
        Animate("idle");
    } else if (newState == Firing) {
        Audio::PlaySound("event:/SFX/Enemy/Obelisk/Shoot", true, "");
        Animate("Attack");
    }
}

void ObeliskBehavior::Update() {
    const Position* position = needed.Find<Position>(*this);
    if (position == nullptr) return;
    const Position* target = FindPlayerPosition();
    // Nothing to measure against: wait until there is a player again.
    if (target == nullptr) {
        state = Waiting;
        return;
    }
    const float distanceSquared = SquaredDistance(target->value, position->value);
    const float rangeSquared = maxDistance * maxDistance;

    switch (state) {
        case Waiting:
            if (rangeSquared > distanceSquared) SetState(CoolingDown);
            break;
        case CoolingDown:
            cooldownTimer -= FairOpening::WatchedDeltaTime(*world);
            // A shot that could not come out plays neither its sound nor its animation.
            if (cooldownTimer <= 0.0f && FairOpening::AllowsAttacks(*world) && CanFire()) {
                SetState(Firing);
            }
            break;
        case Firing:
            Fire(*position, *target);
            SetState(CoolingDown);
            break;
    }
    // Leaving the range cancels the cooldown quietly.
    if (state != Waiting && distanceSquared > rangeSquared) state = Waiting;
}

bool ObeliskBehavior::CanFire() {
    return !RefusesArchetype() && ObeliskShot::HasRoom(*world, owner);
}

// What the archetype of the name would fire, checked once per name: nothing when it names no
// archetype; never an obelisk, which would multiply without bound, nor a second player.
bool ObeliskBehavior::RefusesArchetype() {
    if (checkedArchetypeName == bulletArchetypeName) return refusesArchetype;
    checkedArchetypeName = bulletArchetypeName;
    Archetype archetype = world->GetArchetype(bulletArchetypeName);
    const char* refusal = nullptr;
    if (archetype.components.empty()) {
        refusal = "names no archetype";
    } else if (archetype.Find(rttr::type::get<ObeliskBehavior>()) != nullptr) {
        refusal = "holds an ObeliskBehavior";
    } else if (archetype.Find(rttr::type::get<PlayerController>()) != nullptr) {
        refusal = "holds a PlayerController";
    }
    refusesArchetype = refusal != nullptr;
    if (refusesArchetype) {
        Warning("%s: \"Bullet Archetype Name\" %s %s; it is not fired.",
                world->GetEntityName(owner).c_str(), bulletArchetypeName.c_str(), refusal);
    }
    return refusesArchetype;
}

void ObeliskBehavior::Fire(const Position& muzzleBase, const Position& target) {
    Animate("Attack", false);
    const glm::vec3& base = muzzleBase.value;
    const glm::vec3 muzzle = {base.x + shootingOffset.x, base.y + shootingOffset.y, base.z + 0.01f};
    // The shot flies from the muzzle at where the player stands: the middle of its collision box,
    // which lies at its feet. Aimed from anywhere else it would pass beside the box and never hit.
    glm::vec3 aim = target.value;
    if (const Collider* box = world->GetComponent<Collider>(player)) {
        aim += glm::vec3(box->offset, 0.0f);
    }
    // Across the ground only: depth is the layering's, not a direction to fly in.
    const glm::vec3 toPlayer = {aim.x - muzzle.x, aim.y - muzzle.y, 0.0f};
    const float length = glm::length(toPlayer);
    // A player standing exactly at the muzzle gives no direction to shoot in.
    if (length == 0.0f) return;

    // Other obelisks may have filled the world's room since this one began its shot.
    if (!CanFire()) return;
    const Entity bullet = SpawnArchetype(*world, bulletArchetypeName);
    if (!bullet.IsValid()) return;
    world->AddComponent<ObeliskShot>(bullet);
    if (Velocity* velocity = world->GetComponent<Velocity>(bullet)) {
        velocity->value = toPlayer / length * bulletSpeed;
    }
    if (Position* bulletPosition = world->GetComponent<Position>(bullet)) {
        bulletPosition->value = muzzle;
    }
    if (ObeliskBullet* behavior = world->GetComponent<ObeliskBullet>(bullet)) {
        behavior->damage = bulletDamage;
    }
}

RTTR_REGISTRATION {
    using rttr::metadata;
    const std::string& info = Metadata::Information;
    rttr::registration::class_<ObeliskBehavior> obelisk("ObeliskBehavior");
    AddComponentConstructors(obelisk);
    obelisk
        .property("Max Health", &ObeliskBehavior::maxHealth)(
            metadata(info, "The starting health of the Obelisk."))
        .property("CurrentHealth", &ObeliskBehavior::currentHealth)(
            metadata(info, "The Current health of the Obelisk."))
        .property("Cooldown Time", &ObeliskBehavior::cooldownTime)(metadata(
            info,
            "The amount of time the obelisk will wait before building up for the next attack."))
        .property("Bullet Speed",
                  &ObeliskBehavior::bulletSpeed)(metadata(info, "How fast each bullet will shoot."))
        .property("bullet Damage", &ObeliskBehavior::bulletDamage)(
            metadata(info, "The amount of damage each bullet will affect the player"))
        .property("Max Distance", &ObeliskBehavior::maxDistance)(
            metadata(info, "the maximum distance from the player before it stops attacking"))
        .property("Shooting Offset", &ObeliskBehavior::shootingOffset)(metadata(
            info,
            "how far in world units will the bullet come out of the obelisk's center position"))
        .property("Bullet Archetype Name", &ObeliskBehavior::bulletArchetypeName);
}
