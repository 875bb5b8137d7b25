#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

class World;

// Marks an entity an obelisk fired, whatever archetype it was made from: a world counts its live
// shots by their marks. Added by the obelisk only.
class ObeliskShot : public Component {
public:
    // The most shots alive at once in one world. Shots live until they meet something, and any
    // number of obelisks at any cooldown would otherwise add without bound to what every frame
    // moves and collides; the shipped levels keep a handful alive.
    static constexpr std::size_t kMaxLive = 64;

    // Whether the world has room for one more shot. The first time in a world it has none is said
    // once, naming the world and the obelisk that held its fire.
    static bool HasRoom(World& world, Entity obelisk);

    RTTR_ENABLE(Component)
};
