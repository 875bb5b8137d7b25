#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/TrackEntry.h"

namespace spine {

class Skeleton;
struct Event;

// Plays animations on a skeleton, one at a time on track 0, blending from the previous one over the
// data's default mix. update() advances time; apply() poses a skeleton. Animations switched faster
// than they blend blend the newest four: apply() lets older ones go.
class AnimationState {
public:
    explicit AnimationState(AnimationStateData* data) : data(data) {}

    AnimationStateData* getData() const { return data; }

    // Starts the animation of that name on the track (only track 0 exists). Returns the new entry,
    // or null for another track or an unknown name, leaving the track as it was. The returned entry
    // is valid until the next setAnimation or the state's destruction.
    TrackEntry* setAnimation(size_t track, const std::string& animationName, bool loop);
    TrackEntry* setAnimation(size_t track, Animation* animation, bool loop);
    // The playing entry of the track, or null.
    TrackEntry* getCurrent(size_t track) const;

    float getTimeScale() const { return timeScale; }
    void setTimeScale(float scale) { timeScale = scale; }

    // Advances every entry by delta seconds times the time scale.
    void update(float delta);
    // Poses the properties the playing animations key, then passes the event keys the newest
    // entry's play went past since its last apply to the listener, in time order. Returns false
    // when nothing plays.
    bool apply(Skeleton& skeleton);

    // Called from apply(); it may set a new animation.
    using EventListener = std::function<void(const Event&)>;
    void setEventListener(EventListener listener) { eventListener = std::move(listener); }

private:
    // Applies the entry, the level-th of the chain from the current one, and those it mixes from,
    // and fills the level's turns with the rotations they mix to.
    void ApplyEntry(TrackEntry& entry, Skeleton& skeleton, float alpha, bool discrete,
                    std::size_t level);
    // Gathers the events entry went past into firing.
    void CollectEvents(TrackEntry& entry);

    AnimationStateData* data;
    std::unique_ptr<TrackEntry> current;
    float timeScale = 1;
    EventListener eventListener;
    std::vector<const Event*> firing;
    // The rotations of each level of the chain being applied: scratch kept from one apply to the
    // next, so posing a skeleton every frame allocates nothing.
    std::vector<BoneTurns> turnsByLevel;
};

}  // namespace spine
