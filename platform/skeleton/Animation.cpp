/*
 * An animation holds bone, deform and constraint timelines and an event timeline. Its duration is
 * the latest key time among all of them and stays current as deform and event timelines are added
 * after construction. Applying or resetting runs bone, deform and then constraint timelines, in
 * that order.
 */
#include "platform/skeleton/Animation.h"

#include <algorithm>

namespace spine {

Animation::Animation(std::string name, std::vector<Timeline> timelines,
                     std::vector<std::unique_ptr<ConstraintTimeline>> constraintTimelines)
    : name(std::move(name)),
      timelines(std::move(timelines)),
      constraintTimelines(std::move(constraintTimelines)) {
    for (const Timeline& timeline : this->timelines) {
        duration = std::max(duration, timeline.getLastTime());
    }
    for (const auto& timeline : this->constraintTimelines) {
        duration = std::max(duration, timeline->getLastTime());
    }
}

void Animation::addDeformTimeline(DeformTimeline timeline) {
    duration = std::max(duration, timeline.getLastTime());
    deformTimelines.push_back(std::move(timeline));
}

void Animation::setEventTimeline(EventTimeline timeline) {
    duration = std::max(duration, timeline.getLastTime());
    events = std::move(timeline);
}

void Animation::resetToSetup(Skeleton& skeleton) const {
    for (const Timeline& timeline : timelines) timeline.resetToSetup(skeleton);
    for (const DeformTimeline& timeline : deformTimelines) timeline.resetToSetup(skeleton);
    for (const auto& timeline : constraintTimelines) timeline->resetToSetup(skeleton);
}

void Animation::apply(Skeleton& skeleton, float time, float alpha, bool discrete) const {
    for (const Timeline& timeline : timelines) {
        // Discrete timelines run only when the caller asks for them; the rest blend by alpha on
        // every call.
        if (timeline.isDiscrete() && !discrete) continue;
        timeline.apply(skeleton, time, alpha);
    }
    for (const DeformTimeline& timeline : deformTimelines) timeline.apply(skeleton, time, alpha);
    for (const auto& timeline : constraintTimelines) timeline->apply(skeleton, time, alpha);
}

void Animation::rotationsAt(float time, BoneTurns& turns) const {
    for (const Timeline& timeline : timelines) {
        float degrees = 0;
        if (timeline.getKind() == Timeline::Kind::Rotate && timeline.rotationAt(time, degrees)) {
            // Keyed by target, so with two rotate timelines on one bone the later one in the list
            // wins. Bones with no rotate timeline, or whose rotationAt answers false, are left as
            // they were in turns.
            turns[timeline.getTarget()] = degrees;
        }
    }
}

}  // namespace spine
