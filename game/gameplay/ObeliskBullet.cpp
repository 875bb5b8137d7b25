#include "game/gameplay/ObeliskBullet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Audio.h"
#include "engine/core/Collider.h"
#include "engine/core/Registration.h"
#include "engine/core/Rotation.h"
#include "engine/core/World.h"
#include "game/gameplay/Velocity.h"

namespace {

constexpr float kDegreesPerRadian = 57.295776f;

}  // namespace

void ObeliskBullet::Init() {
    angleInDegrees = 0.0f;
    if (const Velocity* velocity = GetComponent<Velocity>()) currentVelocity = velocity->value;
}

void ObeliskBullet::Update() {
    const Velocity* velocity = GetComponent<Velocity>();
    if (velocity == nullptr) return;
    const glm::vec3 value = velocity->value;
    currentVelocity = value;

    const double x = value.x;
    const double y = value.y;
    const float length = static_cast<float>(std::sqrt(x * x + y * y));
    // A bullet standing still in the plane has no direction: it keeps the angle it had.
    if (length == 0.0f) return;
    // Rounding can put the cosine a hair outside [-1, 1], where acos has no answer.
    const float cosine = std::clamp(value.x / length, -1.0f, 1.0f);
    angleInDegrees = std::acos(cosine) * kDegreesPerRadian;
    if (value.y < 0.0f) angleInDegrees = 360.0f - angleInDegrees;

    if (Rotation* rotation = GetComponent<Rotation>()) rotation->value = angleInDegrees;
}

void ObeliskBullet::OnCollisionEnter(Entity& other) {
    const Collider* collider = world->GetComponent<Collider>(other);
    if (collider == nullptr || collider->isTrigger) return;
    if (world->GetEntityName(other).find("Pitfall") != std::string::npos) return;
    Audio::PlaySound("event:/SFX/Enemy/Obelisk/Snuff", true, "");
    world->DestroyEntity(owner);
}

RTTR_REGISTRATION {
    rttr::registration::class_<ObeliskBullet> bullet("ObeliskBullet");
    AddComponentConstructors(bullet);
    bullet.property("current velocity", &ObeliskBullet::currentVelocity)
        .property("Angle in degrees", &ObeliskBullet::angleInDegrees);
}
