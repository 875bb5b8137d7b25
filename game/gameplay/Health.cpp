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
    EaseShownFraction(FillRatio(), GetDeltaTime());
    Draw();
}

float Health::FillRatio() const {
    if (maxHealth <= 0) return 0.0f;
    return std::max(0.0f, static_cast<float>(health) / static_cast<float>(maxHealth));
}

void Health::EaseShownFraction(float ratio, double delta) {
    // Losses ease down (faster the nearer the bar is to the new value); gains show at once, and so
    // does health gone: a dead character's bar shows no sliver while the death plays.
    if (shownFraction > ratio && ratio != 0.0f) {
        shownFraction =
            static_cast<float>(shownFraction - (double(ratio) / shownFraction) * delta * 0.2);
    } else {
        shownFraction = ratio;
    }
}

Health::Fill Health::PlaceFill(glm::vec2 fullCentre, glm::vec2 fullSize, float fraction) {
    const float shown = std::clamp(fraction, 0.0f, 1.0f);
    const float shift = (1.0f - shown) * fullSize.x * 0.5f;
    return {{fullCentre.x - shift, fullCentre.y}, {fullSize.x * shown, fullSize.y}};
}

// The bar is drawn through its own interface transform: without one there is nothing to move.
void Health::Draw() {
    UITransform* barTransform = FindBarTransform();
    if (barTransform == nullptr) return;
    const Fill fill = PlaceFill(basePosition, baseScale, shownFraction);
    barTransform->SetScale(fill.scale);
    barTransform->SetPosition(fill.position);
}

// The bar is placed at once, so it stands right whether the bar's own update ran before the move
// or runs after it: whatever width it was last drawn with (its file's, before the first update),
// its left end goes to the full bar's.
void Health::SetRestPlace(glm::vec2 place) {
    UITransform* barTransform = FindBarTransform();
    basePosition = place;
    if (barTransform == nullptr) return;
    const float shift = (baseScale.x - barTransform->GetScale().x) * 0.5f;
    barTransform->SetPosition({place.x - shift, place.y});
}

RTTR_REGISTRATION {
    rttr::registration::class_<Health> bar("Health");
    AddComponentConstructors(bar);
    bar.property("max health", &Health::maxHealth)
        .property("health", &Health::health)
        .property("target", &Health::target);
}
