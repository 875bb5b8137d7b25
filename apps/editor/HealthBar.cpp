/*
 * Edits a Health bar in a fixed order: the retarget field, then a reset on a new target, the
 * target's live health, the bar's own values and a percent readout.
 */
#include "apps/editor/HealthBar.h"

#include <imgui.h>

#include <rttr/registration>

#include "apps/editor/PropertyInspector.h"
#include "apps/editor/RetargetField.h"

bool HealthBar::DrawProperty(const std::string&, Health* bar) {
    // A copy taken so that the return value can compare health, max health and target.
    const Health before = *bar;
    const World& world = Editor::GetWorld();
    const Editor::Retarget retarget = Editor::DrawRetargetField(*bar);
    if (retarget == Editor::Retarget::Refused) return false;
    const std::optional<int> targetHealth = Health::ReadHealth(world, bar->GetTargetEntity());
    // A bar given a target starts full at the target's health, as the game's bar does once it finds
    // its target.
    if (retarget == Editor::Retarget::Changed) {
        // A target with no readable health leaves the bar at its max. For example, a target at 40
        // sets the bar to 40 out of 40.
        bar->health = targetHealth.value_or(bar->maxHealth);
        bar->maxHealth = bar->health;
    }
    if (bar->IsActive() && targetHealth) ImGui::Text("Target's Health: %d", *targetHealth);

    Editor::DrawInt("MaxHealth = ", &bar->maxHealth);
    Editor::DrawInt("Health = ", &bar->health);
    ImGui::Text("curr/max percent = %f", static_cast<double>(Percent(bar->health, bar->maxHealth)));
    return bar->health != before.health || bar->maxHealth != before.maxHealth ||
           bar->target != before.target;
}

float HealthBar::Percent(int health, int maxHealth) {
    // Avoids dividing by zero or by a negative max.
    if (maxHealth <= 0) return 0.0f;
    return static_cast<float>(health) / static_cast<float>(maxHealth) * 100.0f;
}

RTTR_REGISTRATION {
    rttr::registration::class_<HealthBar>("HealthBar")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr);
}
