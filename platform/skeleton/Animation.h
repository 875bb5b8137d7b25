#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/skeleton/ConstraintTimeline.h"
#include "platform/skeleton/DeformTimeline.h"
#include "platform/skeleton/EventTimeline.h"
#include "platform/skeleton/Timeline.h"

namespace spine {

class Skeleton;

// Per bone index, a turn from the setup rotation in degrees, or nothing for a bone left alone.
using BoneTurns = std::vector<std::optional<float>>;

// A named set of timelines; its duration is the time of its last key.
class Animation {
public:
    Animation(std::string name, std::vector<Timeline> timelines,
              std::vector<std::unique_ptr<ConstraintTimeline>> constraintTimelines = {});

    const std::string& getName() const { return name; }
    float getDuration() const { return duration; }
    const std::vector<Timeline>& getTimelines() const { return timelines; }
    const std::vector<DeformTimeline>& getDeformTimelines() const { return deformTimelines; }
    const EventTimeline& getEventTimeline() const { return events; }

    // Each may lengthen the animation to its last key.
    void addDeformTimeline(DeformTimeline timeline);
    void setEventTimeline(EventTimeline timeline);

    // Puts every property this animation keys back to its setup value.
    void resetToSetup(Skeleton& skeleton) const;
    // Adds the animation's pose at time, weighted by alpha, to the properties it keys, bone
    // rotations aside. Attachment and draw-order keys are set only when discrete is true.
    void apply(Skeleton& skeleton, float time, float alpha, bool discrete) const;
    // Sets the turn at time (-180 to 180 degrees) of every bone the animation rotates, in turns
    // sized to the skeleton's bones; the others are left as they are.
    void rotationsAt(float time, BoneTurns& turns) const;

private:
    std::string name;
    std::vector<Timeline> timelines;
    // Applied after the other timelines, once attachment keys have chosen what the slots show.
    std::vector<DeformTimeline> deformTimelines;
    EventTimeline events;
    std::vector<std::unique_ptr<ConstraintTimeline>> constraintTimelines;
    float duration = 0;
};

}  // namespace spine
