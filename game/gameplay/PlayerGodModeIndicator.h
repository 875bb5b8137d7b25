#pragma once

#include "engine/core/Behavior.h"

// The player's god mode, switched on and off by each press of the G key. While it is on, the
// player ignores hits, the entity is tinted orange and a "Buff" particle aura surrounds it; the
// aura's particle component exists exactly while the mode is on. The mode is not saved: every
// world starts with it off. The tint is set on the entity's renderer at the two switches only; an
// entity without a renderer is not tinted.
class PlayerGodModeIndicator : public Behavior {
public:
    void Update() override;

    bool IsEnabled() const { return enabled; }

    RTTR_ENABLE(Behavior)

private:
    void SwitchOn();
    void SwitchOff();
    void Tint(float red, float green, float blue);

    bool enabled = false;
    // Whether the aura was switched on; the particle component itself is never kept, since the
    // designer may remove it while the mode is on.
    bool shown = false;
};
