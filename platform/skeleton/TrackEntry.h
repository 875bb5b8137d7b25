#pragma once

#include <memory>

#include "platform/skeleton/Animation.h"

namespace spine {

// One animation playing on a track. While it blends in, mixingFrom is the entry it replaces (which
// may itself be blending from an older one); the chain ends once the blend is complete.
class TrackEntry {
public:
    explicit TrackEntry(Animation* animation, bool loop) : animation(animation), loop(loop) {}

    Animation* getAnimation() const { return animation; }
    bool getLoop() const { return loop; }
    void setLoop(bool value) { loop = value; }
    // Seconds played since the entry started, at the state's time scale.
    float getTrackTime() const { return trackTime; }
    void setTrackTime(float seconds) { trackTime = seconds; }
    // The time within the animation: wrapped when looping, held at the end when not.
    float getAnimationTime() const;

    TrackEntry* getMixingFrom() const { return mixingFrom.get(); }
    float getMixTime() const { return mixTime; }
    float getMixDuration() const { return mixDuration; }

private:
    friend class AnimationState;

    Animation* animation;
    bool loop;
    float trackTime = 0;
    float mixTime = 0;
    float mixDuration = 0;
    bool applied = false;
    std::unique_ptr<TrackEntry> mixingFrom;
};

}  // namespace spine
