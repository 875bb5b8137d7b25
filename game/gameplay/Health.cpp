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
    FindBarTransform();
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

void Health::FindBarTransform() {
    barTransform = world->GetComponent<UITransform>(owner);
    if (barTransform == nullptr) return;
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
            if (barTransform != nullptr) barTransform->SetScale({0.0f, 0.0f});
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

void Health::Draw(double delta) {
    if (barTransform == nullptr) {
        // The bar is drawn through its own interface transform: without one there is nothing to
        // move. Said once, since the bar's entity stays as it is.
        if (!missingTransformReported) {
            Log(2, "Health bar %s has no UITransform to draw with",
                world->GetEntityName(owner).c_str());
            missingTransformReported = true;
        }
        return;
    }
    targetOffset = (1.0f - shownFraction) * baseScale.x * 0.5f;
    if (offset > targetOffset) {
        offset = static_cast<float>(offset - delta);
    } else {
        offset = targetOffset;
    }
    barTransform->SetScale({baseScale.x * shownFraction, baseScale.y});
    barTransform->SetPosition({basePosition.x - offset, basePosition.y});
}

RTTR_REGISTRATION {
    rttr::registration::class_<Health> bar("Health");
    AddComponentConstructors(bar);
    bar.property("max health", &Health::maxHealth)
        .property("health", &Health::health)
        .property("target", &Health::target);
}
