#include "engine/core/ComponentList.h"

#include <algorithm>

#include "engine/core/Behavior.h"
#include "engine/core/ComponentRequireMap.h"
#include "engine/core/Registration.h"

namespace {

// Enough for the changes of a few steps of a busy level; a list changed more often than this
// between two looks makes its reader look at every holder once. Its storage is taken with the
// list, so a level in play never grows it.
constexpr std::size_t kJournalLength = 1024;

std::uint64_t NextSerial() {
    static std::uint64_t serials = 0;
    return ++serials;
}

std::vector<rttr::type> RequiredTypes(rttr::type type) {
    const rttr::variant requirements = type.get_metadata(Metadata::ComponentRequirements);
    if (!requirements.is_type<ComponentRequireMap>()) return {};
    return requirements.get_value<ComponentRequireMap>().GetTypes();
}

}  // namespace

ComponentList::ComponentList(rttr::type type)
    : type(type),
      name(type.get_name().to_string()),
      requiredTypes(RequiredTypes(type)),
      serial(NextSerial()) {
    journal.reserve(kJournalLength);
    ++Generation();
}

// Values still held die without Behavior::Exit: the world they belonged to is going away.
ComponentList::~ComponentList() {
    ++Generation();
}

std::uint64_t& ComponentList::Generation() {
    static std::uint64_t generation = 0;
    return generation;
}

void ComponentList::NoteChange(Entity entity) {
    ++Generation();
    if (journal.size() == kJournalLength) {
        journalStart += journal.size();
        journal.clear();
    }
    journal.push_back(entity);
}

bool ComponentList::ChangedSince(std::uint64_t count, std::vector<Entity>& out) const {
    if (count < journalStart || count > GetChangeCount()) return false;
    out.insert(out.end(), journal.begin() + static_cast<std::ptrdiff_t>(count - journalStart),
               journal.end());
    return true;
}

rttr::variant* ComponentList::GetComponent(Entity entity) const {
    auto found = components.find(entity);
    return found == components.end() ? nullptr : found->second.value.get();
}

Component* ComponentList::GetObject(Entity entity) const {
    auto found = components.find(entity);
    return found == components.end() ? nullptr : found->second.object;
}

rttr::variant* ComponentList::AddComponent(Entity entity) {
    if (rttr::variant* existing = GetComponent(entity)) return existing;

    auto value = std::make_unique<rttr::variant>(type.create());
    if (!value->is_valid()) return nullptr;
    // The instance view resolves the held object's address through its most derived type.
    Component* object = rttr::instance(*value).try_convert<Component>();
    if (object == nullptr) return nullptr;

    rttr::variant* stored = value.get();
    components.emplace(entity, StoredComponent{std::move(value), object});
    // Components mostly go to the newest entities, whose ids are the highest.
    holders.insert(holders.end(), entity);
    NoteChange(entity);
    return stored;
}

bool ComponentList::ReplaceComponent(Entity entity, rttr::variant value) {
    auto found = components.find(entity);
    if (found == components.end() || value.get_type() != type) return false;
    Component* object = rttr::instance(value).try_convert<Component>();
    if (object == nullptr) return false;
    // Moving the variant keeps a heap-held object where it is; re-resolve in case it was inline.
    *found->second.value = std::move(value);
    found->second.object = rttr::instance(*found->second.value).try_convert<Component>();
    NoteChange(entity);
    return true;
}

void ComponentList::RemoveComponent(Entity entity) {
    auto found = components.find(entity);
    if (found == components.end() || found->second.removal != Removal::None) return;
    found->second.removal = Removal::Queued;
    pendingRemovals.push_back(entity);
}

bool ComponentList::IsRemovalPending(Entity entity) const {
    auto found = components.find(entity);
    return found != components.end() && found->second.removal != Removal::None;
}

// A taken-back entity stays in the queue; the flush passes over it.
bool ComponentList::CancelRemoval(Entity entity) {
    auto found = components.find(entity);
    if (found == components.end() || found->second.removal != Removal::Queued) return false;
    found->second.removal = Removal::None;
    return true;
}

void ComponentList::FlushRemovals() {
    std::vector<Entity> removals;
    removals.swap(pendingRemovals);
    std::sort(removals.begin(), removals.end());
    for (Entity entity : removals) {
        auto found = components.find(entity);
        if (found == components.end() || found->second.removal != Removal::Queued) continue;
        found->second.removal = Removal::Destroying;
        if (auto* behavior = dynamic_cast<Behavior*>(found->second.object)) {
            behavior->Exit();
            // Exit may have added components here and rehashed the map.
            found = components.find(entity);
        }
        std::unique_ptr<rttr::variant> doomed = std::move(found->second.value);
        components.erase(found);
        holders.erase(entity);
        NoteChange(entity);
        doomed.reset();
    }
}

void ComponentList::AddDerivedList(ComponentList* list) {
    hasDerivedLists = true;
    ++Generation();
    if (std::find(derivedLists.begin(), derivedLists.end(), list) == derivedLists.end()) {
        derivedLists.push_back(list);
    }
}

std::vector<Component*> ComponentList::GetDerivedComponents(Entity entity) const {
    std::vector<Component*> result;
    if (!entity.IsValid()) return result;
    if (Component* own = GetObject(entity)) result.push_back(own);
    for (const ComponentList* derived : derivedLists) {
        if (Component* component = derived->GetObject(entity)) result.push_back(component);
    }
    return result;
}
