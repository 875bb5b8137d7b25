#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/BoneData.h"
#include "platform/skeleton/EventData.h"
#include "platform/skeleton/IkConstraintData.h"
#include "platform/skeleton/PathConstraintData.h"
#include "platform/skeleton/Skin.h"
#include "platform/skeleton/SlotData.h"
#include "platform/skeleton/TransformConstraintData.h"

namespace spine {

// The setup pose, skins and animations of a skeleton, as read from a skeleton file. Shared by every
// Skeleton made from it, which must not outlive it. Attachments reference regions of the atlas the
// data was read with, so the atlas must outlive the data.
class SkeletonData {
public:
    std::vector<std::unique_ptr<BoneData>> bones;  // parents before children
    std::vector<std::unique_ptr<SlotData>> slots;  // in setup drawing order
    std::vector<std::unique_ptr<Skin>> skins;
    std::vector<std::unique_ptr<IkConstraintData>> ikConstraints;
    std::vector<std::unique_ptr<TransformConstraintData>> transformConstraints;
    std::vector<std::unique_ptr<PathConstraintData>> pathConstraints;
    std::vector<std::unique_ptr<Animation>> animations;
    std::vector<std::unique_ptr<EventData>> events;
    Skin* defaultSkin = nullptr;  // the skin named "default", if any

    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return skins; }
    const std::vector<std::unique_ptr<Animation>>& getAnimations() const { return animations; }
    Skin* getDefaultSkin() const { return defaultSkin; }

    // Each returns null when there is none of that name.
    BoneData* findBone(const std::string& name) const;
    SlotData* findSlot(const std::string& name) const;
    Skin* findSkin(const std::string& name) const;
    Animation* findAnimation(const std::string& name) const;
    EventData* findEvent(const std::string& name) const;
    IkConstraintData* findIkConstraint(const std::string& name) const;
    TransformConstraintData* findTransformConstraint(const std::string& name) const;
    PathConstraintData* findPathConstraint(const std::string& name) const;
};

}  // namespace spine
