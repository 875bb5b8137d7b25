#include "game/gameplay/Health.h"

#include <algorithm>

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/UITransform.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/Destructible.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/PlayerController.h"

std::optional<int> Health::ReadHealth(const World& world, Entity entity) {
    if (!entity.IsValid()) return std::nullopt;
    if (const auto* player = world.GetComponent<PlayerController>(entity)) return player->health;
    if (const auto* prop = world.GetComponent<Destructible>(entity)) return prop->health;
    if (const auto* knight = world.GetComponent<EnemyBehavior>(entity)) return knight->health;
    if (const auto* captain = world.GetComponent<CaptainBehavior>(entity)) return captain->health;
    return std::nullopt;
}

void Health::Init() {
    ResolveTarget();
    if (active) {
        const std::optional<int> read = ReadHealth(*world, targetEntity);
        if (!read) {
            Log(2, "%s contains no property of health known to the system", target.c_str());
            return;
        }
        maxHealth = health = *read;
    }
    // A missing transform is said when the bar is first drawn.
    baseTaken = false;
    TakeBase(GetComponent<UITransform>());
}

void Health::ResolveTarget() {
    if (targetEntity.IsValid()) {
        active = true;
        return;
    }
    if (target.empty()) {
        active = false;
        return;
    }
    targetEntity = world->GetEntityByName(target);
    if (targetEntity.IsValid()) active = true;
}

UITransform* Health::FindBarTransform() {
    UITransform* barTransform = needed.Find<UITransform>(*this);
    TakeBase(barTransform);
    return barTransform;
}

void Health::TakeBase(const UITransform* barTransform) {
    if (barTransform == nullptr || baseTaken) return;
    baseTaken = true;
    basePosition = barTransform->GetPosition();
    baseScale = barTransform->GetScale();
    Log(1, "ui transform scale (%f, %f)", baseScale.x, baseScale.y);
}

void Health::Update() {
    if (active) {
        const std::optional<int> read = ReadHealth(*world, targetEntity);
        if (!read) {
            Log(2, "%s contains no property of health known to the system", target.c_str());
            active = false;
            target = "invalid target";
            if (UITransform* barTransform = FindBarTransform())
                barTransform->SetScale({0.0f, 0.0f});
            return;
        }
        health = *read;
    }
    const double delta = GetDeltaTime();
    EaseShownFraction(FillRatio(), delta);
    Draw(delta);
}

float Health::FillRatio() const {
    if (maxHealth <= 0) return 0.0f;
    return std::max(0.0f, static_cast<float>(health) / static_cast<float>(maxHealth));
}

void Health::EaseShownFraction(float ratio, double delta) {
    // Losses ease down (faster the nearer the bar is to the new value); gains show at once.
    if (shownFraction > ratio && ratio != 0.0f) {
        shownFraction =
            static_cast<float>(shownFraction - (double(ratio) / shownFraction) * delta * 0.2);
    } else if (shownFraction > 0.0f && ratio == 0.0f) {
        shownFraction = static_cast<float>(shownFraction - delta * 0.1);
    } else {
        shownFraction = ratio;
    }
}

// The bar is drawn through its own interface transform: without one there is nothing to move.
void Health::Draw(double delta) {
    UITransform* barTransform = FindBarTransform();
    if (barTransform == nullptr) return;
    targetOffset = (1.0f - shownFraction) * baseScale.x * 0.5f;
    if (offset > targetOffset) {
        offset = static_cast<float>(offset - delta);
    } else {
        offset = targetOffset;
    }
    barTransform->SetScale({baseScale.x * shownFraction, baseScale.y});
    PlaceBar(*barTransform);
}

void Health::PlaceBar(UITransform& barTransform) const {
    barTransform.SetPosition({basePosition.x - offset, basePosition.y});
}

// The bar is placed at once, so it stands right whether the bar's own update ran before the move
// or runs after it.
void Health::SetRestPlace(glm::vec2 place) {
    UITransform* barTransform = FindBarTransform();
    basePosition = place;
    if (barTransform != nullptr) PlaceBar(*barTransform);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Health> bar("Health");
    AddComponentConstructors(bar);
    bar.property("max health", &Health::maxHealth)
        .property("health", &Health::health)
        .property("target", &Health::target);
}
