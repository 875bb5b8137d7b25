#include "game/gameplay/ObeliskBullet.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <string>

#include "engine/core/Audio.h"
#include "engine/core/Collider.h"
#include "engine/core/Registration.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "game/gameplay/DrawnShape.h"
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
    FitColliderToBar();
}

// The collider finds what the bullet meets; it is kept to the box round the bar as it is turned,
// so the bar's own corners are where contacts begin.
void ObeliskBullet::FitColliderToBar() {
    Collider* collider = GetComponent<Collider>();
    const Scale* scale = GetComponent<Scale>();
    if (collider == nullptr || scale == nullptr) return;
    const float turn = angleInDegrees / kDegreesPerRadian;
    const float cosine = std::fabs(std::cos(turn));
    const float sine = std::fabs(std::sin(turn));
    const glm::vec2 bar = glm::abs(glm::vec2(scale->value));
    collider->size = {cosine * bar.x + sine * bar.y, sine * bar.x + cosine * bar.y};
}

void ObeliskBullet::OnCollisionEnter(Entity& other) {
    GoOutAgainst(other);
}

void ObeliskBullet::OnCollisionStay(Entity& other) {
    GoOutAgainst(other);
}

// A bar that only passes a corner of a solid box goes on; one the box stopped goes out there.
void ObeliskBullet::GoOutAgainst(Entity other) {
    if (wentOut) return;
    const Collider* collider = world->GetComponent<Collider>(other);
    if (collider == nullptr || collider->isTrigger) return;
    if (world->GetEntityName(other).find("Pitfall") != std::string::npos) return;
    const Velocity* velocity = GetComponent<Velocity>();
    const bool stopped = velocity != nullptr && velocity->value != currentVelocity;
    if (!stopped && !DrawnShape::Reaches(*world, owner, other)) return;
    wentOut = true;
    Audio::PlaySound("event:/SFX/Enemy/Obelisk/Snuff", true, "");
    world->DestroyEntity(owner);
}

RTTR_REGISTRATION {
    rttr::registration::class_<ObeliskBullet> bullet("ObeliskBullet");
    AddComponentConstructors(bullet);
    bullet.property("current velocity", &ObeliskBullet::currentVelocity)
        .property("Angle in degrees", &ObeliskBullet::angleInDegrees);
}
