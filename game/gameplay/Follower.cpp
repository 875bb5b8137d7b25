#include "game/gameplay/Follower.h"

#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/UITransform.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/Health.h"
#include "game/gameplay/ValueLimits.h"

namespace {

// An enemy's followers go when its dissolve has less than this left.
constexpr double kDissolveEnd = 0.5;

}  // namespace

void Follower::Init() {
    offset = LimitedValue(offset, glm::vec2(0.0f), kAnyLength, world->GetEntityName(owner),
                          Quoted("Offset"));
    if (!targetEntity.IsValid()) {
        if (target.empty()) {
            active = false;
            return;
        }
        const Entity found = world->GetEntityByName(target);
        if (!found.IsValid() || found == owner) {
            active = false;
            ReportUnfollowable(found.IsValid() ? "is its own name" : "names no entity");
            return;
        }
        targetEntity = found;
    }
    active = true;
    Follow();
}

// Init runs more than once on a loaded entity: each "Target" is said to be wrong once.
void Follower::ReportUnfollowable(const char* why) {
    if (reportedTarget == target) return;
    reportedTarget = target;
    Warning("%s: the Follower's \"Target\" \"%s\" %s; the entity stays where it is",
            world->GetEntityName(owner).c_str(), target.c_str(), why);
}

void Follower::Update() {
    if (!targetEntity.IsValid() || FollowsItself()) return;
    if (!active || world->GetComponent<Position>(targetEntity) == nullptr) {
        world->DestroyEntity(owner);
        return;
    }
    Follow();
    if (TargetIsDissolving() || (OnInterface() && TargetHasFallen())) {
        world->DestroyEntity(owner);
    }
}

bool Follower::OnInterface() const {
    return GetComponent<UITransform>() != nullptr;
}

// A health bar and its frame have nothing left to show once their enemy falls: left in place for
// its knockback and dissolve, they hung over the spot, and over a player standing there, or an
// empty frame stayed along the top of the screen. They go in the frame the bar's fill empties, and
// with an enemy whose death comes without a blow (a pit).
bool Follower::TargetHasFallen() const {
    const std::optional<int> health = Health::ReadHealth(*world, targetEntity);
    if (health && *health <= 0) return true;
    if (const auto* knight = world->GetComponent<EnemyBehavior>(targetEntity)) {
        return knight->GetState() == EnemyBehavior::Death;
    }
    const auto* captain = world->GetComponent<CaptainBehavior>(targetEntity);
    return captain != nullptr && captain->GetState() == CaptainBehavior::Death;
}

void Follower::Follow() {
    if (holdPlace || FollowsItself()) return;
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
    follower.property("Target", &Follower::target)
        .property("Offset", &Follower::offset)
        .property("Hold Place", &Follower::holdPlace);
}
