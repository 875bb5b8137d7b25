#pragma once

#include "engine/core/System.h"

// The vertical extent that y-sorting divides by. While LayerSystem::Init measures, highest and
// lowest are the extremes seen; afterwards highest is the depth denominator and lowest its absolute
// value. Process-wide: one record shared by every world.
struct LayerBounds {
    float highest = -10000.0f;
    float lowest = 10000.0f;
};

// The lowest and highest entity y that the last LayerSystem::Init measured: the level's vertical
// range, which keeps the player inside the level. Process-wide.
struct LevelYRange {
    float highest = 0.0f;
    float lowest = 0.0f;
};

LayerBounds& GetLayerBounds();
LevelYRange& GetLevelYRange();

// Measures the world's vertical extent when the systems start, so every LayerComponent can turn
// its entity's y into a depth. Its Update does nothing; Exit resets LayerBounds (not LevelYRange).
class LayerSystem : public System {
public:
    LayerSystem(EntityList& entities, World& world);

    void Init() override;
    void Exit() override;

    RTTR_ENABLE(System)
};
