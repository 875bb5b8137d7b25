/*
 * Notes pile up unsorted; sorting and deduplicating happen only when the holders are asked for or
 * a step ends.
 */
#include "engine/core/ContactLedger.h"

#include <algorithm>
#include <iterator>

namespace {

void SortOnce(std::vector<Entity>& entities) {
    std::sort(entities.begin(), entities.end());
    entities.erase(std::unique(entities.begin(), entities.end()), entities.end());
}

}  // namespace

const std::vector<Entity>& ContactLedger::Holders() {
    SortOnce(current);
    holders.clear();
    // set_union needs both inputs sorted; previous is, since EndStep sorted it before the swap.
    std::set_union(current.begin(), current.end(), previous.begin(), previous.end(),
                   std::back_inserter(holders));
    return holders;
}

void ContactLedger::EndStep() {
    SortOnce(current);
    previous.swap(current);
    current.clear();
}

void ContactLedger::Clear() {
    current.clear();
    previous.clear();
    holders.clear();
}
