#pragma once

// The inspector's editor of a Hazard: its type, which no generic widget can reach, and its damage
// and damage over time on sliders that widen tenfold while Shift is held.

#include "apps/editor/EditorProperty.h"
#include "game/gameplay/Hazard.h"

class HazardCustomProperty : public EditorProperty<Hazard> {
public:
    bool DrawProperty(const std::string& name, Hazard* hazard) override;

    RTTR_ENABLE(EditorProperty<Hazard>, GenericEditorProperty)
};
