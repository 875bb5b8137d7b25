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
    float getTrackTime() const { return static_cast<float>(trackTime); }
    void setTrackTime(float seconds) { trackTime = seconds; }
    // The time within the animation: wrapped when looping (also when the track time runs
    // backwards below 0), held at the start or the end when not.
    float getAnimationTime() const;

    TrackEntry* getMixingFrom() const { return mixingFrom.get(); }
    float getMixTime() const { return mixTime; }
    float getMixDuration() const { return mixDuration; }

private:
    friend class AnimationState;

    // Turns each bone from the outgoing pose toward this entry's own turn (both in turns, from the
    // setup rotation) by mix. The way round is the shorter one at the bone's first mixed apply and
    // follows on from the last one after it, so a bone keeps its direction where the two poses
    // pass half a circle apart instead of flipping to the other side.
    void MixTurns(const BoneTurns& outgoing, float mix, BoneTurns& turns);

    Animation* animation;
    bool loop;
    // Double: a float track time stops counting small frames once it reaches days.
    double trackTime = 0;
    float mixTime = 0;
    float mixDuration = 0;
    bool applied = false;
    // The times of the last apply, so each event key fires once as play passes it; -1 before the
    // first apply, so keys at 0 fire too.
    double lastTrackTime = -1;
    float lastAnimationTime = -1;
    // Per bone, the way (degrees, either sign) the last mixed apply turned it from the outgoing
    // pose to this entry's.
    BoneTurns mixWays;
    std::unique_ptr<TrackEntry> mixingFrom;
};

}  // namespace spine
