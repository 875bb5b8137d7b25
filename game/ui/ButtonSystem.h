#pragma once

#include "engine/core/System.h"

// Listed by the menu worlds beside the other systems; the buttons themselves run as behaviours,
// so this system only walks them once at start.
class ButtonSystem : public System {
public:
    ButtonSystem(EntityList& entities, World& world);

    void Init() override;

    RTTR_ENABLE(System)
};
