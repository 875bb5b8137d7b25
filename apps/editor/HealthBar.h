#pragma once

// The inspector's editor of a Health bar: retargets it to another entity by name (taking that
// entity's health at once as its health and its max health, as the game does), shows the target's
// live health and edits the bar's own values.
// Viewing writes nothing: the bar's health follows its target in play, not in the inspector.

#include "apps/editor/EditorProperty.h"
#include "game/gameplay/Health.h"

class HealthBar : public EditorProperty<Health> {
public:
    bool DrawProperty(const std::string& name, Health* bar) override;

    // health over max health in percent; 0 for a max health of 0 or below, where the bar shows
    // nothing either.
    static float Percent(int health, int maxHealth);

    RTTR_ENABLE(EditorProperty<Health>, GenericEditorProperty)
};
