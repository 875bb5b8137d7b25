#pragma once

#include <cstdint>

class ComponentList;

// Tells the first time something happens in a world, for a warning said once a world rather than
// once a frame or once an entity. A world is known by a component list it owns (a new world makes
// lists of its own, even where an old one stood) within one load of it.
class OncePerWorld {
public:
    // True the first time it is asked for this list in this load, false after.
    bool First(const ComponentList& list);

private:
    std::uint64_t serial = 0;
    std::uint64_t load = 0;
};
