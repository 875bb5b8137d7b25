/*
 * Remembers the last list serial and world load it saw, and answers true only when either has
 * changed since the last call.
 */
#include "game/gameplay/OncePerWorld.h"

#include "engine/core/ComponentList.h"
#include "engine/core/WorldLoads.h"

bool OncePerWorld::First(const ComponentList& list) {
    const std::uint64_t loads = GetWorldLoadCount();
    if (list.GetSerial() == serial && loads == load) return false;
    serial = list.GetSerial();
    load = loads;
    return true;
}
