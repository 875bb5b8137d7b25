#pragma once

#include "engine/core/Component.h"

// Door settings kept by older world files; nothing reads them.
class DoorComponent : public Component {
public:
    bool levelTwo = false;
    bool win = false;
    int enemyDeathLimit = 0;

    RTTR_ENABLE(Component)
};
