/*
 * Fixes each hazard's size on Init and, in editor builds, maps type numbers to names, turning
 * unknown types into the default 0.
 */
#include "game/gameplay/Hazard.h"

#include "engine/core/Collider.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"

void Hazard::Init() {
    // Each value is set only when AddComponent gives back a component.
    if (Scale* scale = world->AddComponent<Scale>(owner)) scale->value = glm::vec3(kSpriteScale);
    if (Collider* collider = world->AddComponent<Collider>(owner)) {
        // The square spans the drawn disc scaled up: 2 × 113/256 × 4 = 3.53125 units a side.
        collider->size = glm::vec2(2.0f * kDrawnRadius * kSpriteScale);
    }
}

#ifdef VONN_EDITOR
namespace {
constexpr int HoleType = 1;
constexpr int LavaType = 2;
}  // namespace

const std::vector<std::string>& Hazard::GetHazardTypeNames() {
    static const std::vector<std::string> names{"default hazard", "Hole", "Lava"};
    return names;
}

std::string Hazard::GetHazardTypeName(int type) {
    // 1 and 2 pick their own names, while 0, -1 or 7 all read entry 0.
    if (type == HoleType || type == LavaType) return GetHazardTypeNames()[type];
    return GetHazardTypeNames()[0];
}

void Hazard::SetHazardType(int type) {
    // A type of 5 becomes 0, so the switch below logs the default.
    hazardType = type == HoleType || type == LavaType ? type : 0;
    switch (hazardType) {
        case HoleType:
            Log(0, "setting hazard to Hole");
            break;
        case LavaType:
            Log(0, "setting hazard to Lava");
            break;
        default:
            Log(0, "setting hazard to default");
    }
}
#endif

RTTR_REGISTRATION {
    rttr::registration::class_<Hazard> hazard("Hazard");
    AddComponentConstructors(hazard);
    hazard.property("Damage", &Hazard::damage);
}
