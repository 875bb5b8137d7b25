/*
 * Counts a world's live ObeliskShot marks against kMaxLive, and when the world is full warns once
 * per world through one shared OncePerWorld.
 */
#include "game/gameplay/ObeliskShot.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/gameplay/OncePerWorld.h"

bool ObeliskShot::HasRoom(World& world, Entity obelisk) {
    const ComponentList* marks = world.GetComponentManager().GetComponentList<ObeliskShot>();
    // No list yet means nothing was marked, so there is room; with 64 marks alive, the size is not
    // below 64 and the shot is held.
    if (marks == nullptr || marks->GetEntities().size() < kMaxLive) return true;
    // One static tracker serves every obelisk, so the warning comes once per list and load, not
    // once per obelisk.
    static OncePerWorld said;
    if (said.First(*marks)) {
        Warning(
            "World %s: %zu obelisk shots are alive, the most a world keeps; %s and every "
            "other obelisk hold their fire until one goes",
            world.GetName().c_str(), kMaxLive, world.GetEntityName(obelisk).c_str());
    }
    return false;
}

RTTR_REGISTRATION {
    rttr::registration::class_<ObeliskShot> shot("ObeliskShot");
    AddComponentConstructors(shot);
}
