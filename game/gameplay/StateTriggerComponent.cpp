/*
 * Shows a knight's stun marker, spinning, while the knight its Follower targets is stunned, and
 * hides it otherwise. The alpha is written to the renderer only when it changes.
 */
#include "game/gameplay/StateTriggerComponent.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Registration.h"
#include "engine/core/Rotation.h"
#include "engine/core/World.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Renderer.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/Follower.h"

void StateTriggerComponent::Init() {
    initialised = true;
    // With -1 cached, the next SetAlpha(0) is not skipped, so the marker starts invisible.
    shownAlpha = -1.0f;
    SetAlpha(0.0f);
    // Gives the marker a Rotation for Update to turn.
    world->AddComponent<Rotation>(owner);
}

void StateTriggerComponent::Update() {
    if (!initialised) return;
    const auto* follower = GetComponent<Follower>();
    if (follower == nullptr || !follower->GetTargetEntity().IsValid()) return;
    const auto* knight = world->GetComponent<EnemyBehavior>(follower->GetTargetEntity());
    if (knight == nullptr) return;
    if (knight->GetState() != EnemyBehavior::Stun) {
        SetAlpha(0.0f);
        return;
    }
    SetAlpha(1.0f);
    if (Rotation* rotation = GetComponent<Rotation>()) {
        // At 60 frames per second each frame takes 6 off the value, one full turn each second.
        rotation->value = static_cast<float>(rotation->value - 360.0 * GetDeltaTime());
    }
}

void StateTriggerComponent::SetAlpha(float alpha) {
    // Written when it changes only: the marker of every knight is checked every frame.
    if (alpha == shownAlpha) return;
    shownAlpha = alpha;
    if (Renderer* renderer = GetComponent<Renderer>()) {
        renderer->material.SetProperty("Color", Graphics::Color(1.0f, 1.0f, 1.0f, alpha));
    }
}

RTTR_REGISTRATION {
    rttr::registration::class_<StateTriggerComponent> trigger("StateTriggerComponent");
    AddComponentConstructors(trigger);
}
