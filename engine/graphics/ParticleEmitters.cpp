/*
 * Builds and caches the emitter list of one world. Each call compares the world and the global
 * layout generation with those of the last fill. Only when either differs does it clear the list
 * and walk the ParticleSystemComponent list again, pairing each component with its Position. The
 * first call always fills, since takenFrom starts null.
 */
#include "engine/graphics/ParticleEmitters.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/ParticleLimits.h"
#include "engine/graphics/ParticleSystemComponent.h"

const std::vector<ParticleEmitters::Emitter>& ParticleEmitters::Of(const World& world) {
    const std::uint64_t now = ComponentList::LayoutGeneration();
    if (takenFrom == &world && generation == now) return emitters;
    emitters.clear();
    firstLeftOut = Entity();
    const ComponentManager& components = world.GetComponentManager();
    const ComponentList* emitterList = components.GetComponentList<ParticleSystemComponent>();
    const ComponentList* positions = components.GetComponentList<Position>();
    if (emitterList != nullptr) {
        for (Entity entity : emitterList->GetEntities()) {
            // Checked before pushing, so the list stops at exactly kMaxEmitters and the entity
            // that would have come next is kept as the first left out.
            if (emitters.size() == ParticleLimits::kMaxEmitters) {
                firstLeftOut = entity;
                break;
            }
            auto* component = static_cast<ParticleSystemComponent*>(emitterList->GetObject(entity));
            if (component == nullptr) continue;
            auto* position = positions == nullptr
                                 ? nullptr
                                 : static_cast<Position*>(positions->GetObject(entity));
            emitters.push_back({entity, component, position});
        }
    }
    generation = now;
    takenFrom = &world;
    return emitters;
}
