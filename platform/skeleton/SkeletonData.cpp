/*
 * Looks up skeleton parts by name with a linear search, returning the first match, or null when no
 * item has that name. One helper compares a public name field and the other calls getName(),
 * matching the two kinds of element types stored. With duplicate names, only the earliest item can
 * ever be found.
 */
#include "platform/skeleton/SkeletonData.h"

namespace spine {

namespace {

template <typename T>
T* FindByName(const std::vector<std::unique_ptr<T>>& items, const std::string& name) {
    // Stops at the first equal name, so for n items the cost is at most n string compares.
    for (const auto& item : items) {
        if (item->name == name) return item.get();
    }
    return nullptr;
}

template <typename T>
T* FindByGetName(const std::vector<std::unique_ptr<T>>& items, const std::string& name) {
    for (const auto& item : items) {
        if (item->getName() == name) return item.get();
    }
    return nullptr;
}

}  // namespace

BoneData* SkeletonData::findBone(const std::string& name) const {
    return FindByName(bones, name);
}

SlotData* SkeletonData::findSlot(const std::string& name) const {
    return FindByName(slots, name);
}

// Skins and animations expose their names only through getName().
Skin* SkeletonData::findSkin(const std::string& name) const {
    return FindByGetName(skins, name);
}

Animation* SkeletonData::findAnimation(const std::string& name) const {
    return FindByGetName(animations, name);
}

EventData* SkeletonData::findEvent(const std::string& name) const {
    return FindByName(events, name);
}

IkConstraintData* SkeletonData::findIkConstraint(const std::string& name) const {
    return FindByName(ikConstraints, name);
}

TransformConstraintData* SkeletonData::findTransformConstraint(const std::string& name) const {
    return FindByName(transformConstraints, name);
}

PathConstraintData* SkeletonData::findPathConstraint(const std::string& name) const {
    return FindByName(pathConstraints, name);
}

}  // namespace spine
