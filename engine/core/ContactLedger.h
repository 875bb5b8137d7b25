#pragma once

#include <vector>

#include "engine/core/Entity.h"

// The entities of a world whose colliders hold contacts: those noted as recording one in the
// current collision step, and those noted in the step before. The collision step notes them as it
// records; the post-collision events and the clean-up visit these alone, so the colliders that
// touch nothing (a level's walls away from the movers) cost those steps nothing.
//
// Only the holders are kept, never a collider's address: an entity destroyed meanwhile is simply
// found without a collider.
class ContactLedger {
public:
    // The entity's collider recorded a contact in the current step; noting it again is harmless.
    void Note(Entity entity) { current.push_back(entity); }
    // Every entity noted in the current step or the previous one, ascending, each once. Valid
    // until the next call on the ledger.
    const std::vector<Entity>& Holders();
    // Ends a step: the current step's holders become the previous step's.
    void EndStep();
    // The current step's contacts were emptied without ending the step (a collision step run
    // alone, as the editor's edit mode does): its notes go, the previous step's stay.
    void ForgetCurrent() { current.clear(); }
    // Forgets everything (the world's entities are gone).
    void Clear();

private:
    std::vector<Entity> current;
    std::vector<Entity> previous;
    std::vector<Entity> holders;
};
