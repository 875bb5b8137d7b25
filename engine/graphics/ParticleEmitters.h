#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Entity.h"

class ParticleSystemComponent;
class Position;
class World;

// The particle emitters of a world - the entities holding a ParticleSystemComponent, with their
// Position, null for one that has none (it neither moves nor draws, but its particles still count)
// - in ascending entity id, taken again only after a component somewhere was added, removed or
// replaced (ComponentList::LayoutGeneration). A frame walks them without a lookup per entity, so a
// world of thousands of entities costs by its emitters, and a frame by what they hold. At most
// ParticleLimits::kMaxEmitters are taken, the first by entity id.
class ParticleEmitters {
public:
    struct Emitter {
        Entity entity;
        ParticleSystemComponent* component;
        Position* position;
    };

    // The emitters of world as they are now. The list and its pointers stay valid until the next
    // component change anywhere; the next call after one takes them again.
    const std::vector<Emitter>& Of(const World& world);
    // The first emitter by entity id that was not taken, when they were last taken; invalid when
    // every emitter was.
    Entity FirstLeftOut() const { return firstLeftOut; }

private:
    std::vector<Emitter> emitters;
    std::uint64_t generation = 0;
    const World* takenFrom = nullptr;
    Entity firstLeftOut;
};
