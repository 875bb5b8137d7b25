#include "game/gameplay/Follower.h"

#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/EnemyBehavior.h"

namespace {

// An enemy's followers go when its dissolve has less than this left.
constexpr double kDissolveEnd = 0.5;

}  // namespace

void Follower::Init() {
    if (!targetEntity.IsValid()) {
        if (target.empty()) {
            active = false;
            return;
        }
        targetEntity = world->GetEntityByName(target);
        if (!targetEntity.IsValid()) {
            active = false;
            return;
        }
    }
    active = true;
    Follow();
}

void Follower::Update() {
    if (!targetEntity.IsValid()) return;
    if (!active || world->GetComponent<Position>(targetEntity) == nullptr) {
        world->DestroyEntity(owner);
        return;
    }
    Follow();
    if (TargetIsDissolving()) world->DestroyEntity(owner);
}

void Follower::Follow() {
    const Position* at = world->GetComponent<Position>(targetEntity);
    Position* own = world->GetComponent<Position>(owner);
    if (at == nullptr || own == nullptr) return;
    own->value = {at->value.x + offset.x, at->value.y + offset.y, at->value.z};
}

// The captain's companions go with its body as the knight's do, not a second after it.
bool Follower::TargetIsDissolving() const {
    if (const auto* knight = world->GetComponent<EnemyBehavior>(targetEntity)) {
        return knight->decayTimer < kDissolveEnd;
    }
    const auto* captain = world->GetComponent<CaptainBehavior>(targetEntity);
    return captain != nullptr && captain->decayTimer < kDissolveEnd;
}

RTTR_REGISTRATION {
    rttr::registration::class_<Follower> follower("Follower");
    AddComponentConstructors(follower);
    follower.property("Target", &Follower::target).property("Offset", &Follower::offset);
}
