#include "game/gameplay/Follower.h"

#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/UITransform.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/Health.h"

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
    if (at == nullptr) return;
    const glm::vec2 place{at->value.x + offset.x, at->value.y + offset.y};
    if (Position* own = GetComponent<Position>()) own->value = {place, at->value.z};
    FollowOnInterface(place);
}

// Without a main camera that draws an interface the element stays where it is.
void Follower::FollowOnInterface(glm::vec2 place) {
    UITransform* element = GetComponent<UITransform>();
    if (element == nullptr) return;
    const std::optional<glm::vec2> over = GetMainCamera().WorldToInterface(*world, place);
    if (!over) return;
    if (Health* bar = GetComponent<Health>()) {
        bar->SetRestPlace(*over);
    } else {
        element->SetPosition(*over);
    }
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
