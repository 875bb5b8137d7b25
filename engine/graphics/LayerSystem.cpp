/*
 * Measures the world's vertical extent for y-sorting. Init folds every Position's y into the
 * process-wide LayerBounds, copies the raw extremes into LevelYRange, then turns the bounds into
 * the denominator LayerComponent divides by. Exit resets only the bounds.
 */
#include "engine/graphics/LayerSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EntityList.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"

LayerBounds& GetLayerBounds() {
    static LayerBounds bounds;
    return bounds;
}

LevelYRange& GetLevelYRange() {
    static LevelYRange range;
    return range;
}

LayerSystem::LayerSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Default) {}

void LayerSystem::Init() {
    // Measuring starts from what the record holds: a second Init without an Exit between widens
    // the first one's result.
    LayerBounds& bounds = GetLayerBounds();
    entities->ForEach<Position>([&bounds](Entity, Position* position) {
        bounds.highest = std::max(bounds.highest, position->value.y);
        bounds.lowest = std::min(bounds.lowest, position->value.y);
    });
    Log(0, "(minY, maxY):: (%f,%f)", bounds.lowest, bounds.highest);
    // Taken before the lines below rewrite the bounds into the denominator.
    GetLevelYRange() = {bounds.highest, bounds.lowest};

    // For example, ys from -20 to 5 give lowest 20 and highest max(5, 20) = 20.
    bounds.lowest = std::fabs(bounds.lowest);
    bounds.highest = std::max(bounds.highest, bounds.lowest);
    Log(0, "MaxY Denominator: %f", bounds.highest);
}

void LayerSystem::Exit() {
    GetLayerBounds() = LayerBounds();
}

RTTR_REGISTRATION {
    REGISTER_SYSTEM(LayerSystem, "LayerSystem", RunInEditor());
}
