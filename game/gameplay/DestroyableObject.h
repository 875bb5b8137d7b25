#pragma once

#include "engine/core/Component.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"

// Marks an entity as a breakable prop. The position and scale it holds are its own defaults, not
// the entity's transform; nothing reads them.
class DestroyableObject : public Component {
public:
    Position position;
    Scale scale;

    RTTR_ENABLE(Component)
};
