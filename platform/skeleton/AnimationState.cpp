#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/Skeleton.h"

namespace spine {

namespace {

// Animations switched faster than they blend (a body that turns to a new one every frame) would
// chain without end, every one of them applied in every frame. Beyond the last few, an outgoing
// animation weighs next to nothing.
constexpr int kMaxBlendedEntries = 4;

}  // namespace

TrackEntry* AnimationState::setAnimation(size_t track, const std::string& animationName,
                                         bool loop) {
    if (track != 0) return nullptr;
    Animation* animation = data->getSkeletonData()->findAnimation(animationName);
    return animation ? setAnimation(track, animation, loop) : nullptr;
}

TrackEntry* AnimationState::setAnimation(size_t track, Animation* animation, bool loop) {
    if (track != 0 || !animation) return nullptr;
    auto entry = std::make_unique<TrackEntry>(animation, loop);
    if (current) {
        // An entry that was never shown is dropped rather than blended from.
        std::unique_ptr<TrackEntry> previous =
            current->applied ? std::move(current) : std::move(current->mixingFrom);
        if (previous) {
            entry->mixDuration = data->getDefaultMix();
            entry->mixingFrom = std::move(previous);
        }
    }
    current = std::move(entry);
    return current.get();
}

TrackEntry* AnimationState::getCurrent(size_t track) const {
    return track == 0 ? current.get() : nullptr;
}

void AnimationState::update(float delta) {
    delta *= timeScale;
    for (TrackEntry* entry = current.get(); entry; entry = entry->mixingFrom.get()) {
        entry->trackTime += delta;
        // A blend runs its course over the mix time whichever way the animations play.
        if (entry->mixingFrom) entry->mixTime += std::fabs(delta);
    }
}

bool AnimationState::apply(Skeleton& skeleton) {
    if (!current) return false;
    int depth = 1;
    for (TrackEntry* entry = current.get(); entry; entry = entry->mixingFrom.get(), ++depth) {
        entry->animation->resetToSetup(skeleton);
        // Those let go are posed at setup like the rest, so what only they keyed is not left
        // where they last put it.
        if (depth == kMaxBlendedEntries && entry->mixingFrom) {
            for (TrackEntry* old = entry->mixingFrom.get(); old; old = old->mixingFrom.get()) {
                old->animation->resetToSetup(skeleton);
            }
            entry->mixingFrom.reset();
        }
    }
    std::vector<Bone>& bones = skeleton.getBones();
    // One set of turns per entry of the chain, in place before any is handed out: growing the list
    // during the walk would move the sets the outer entries hold.
    if (turnsByLevel.size() < static_cast<size_t>(depth)) turnsByLevel.resize(depth);
    for (BoneTurns& turns : turnsByLevel) turns.assign(bones.size(), std::nullopt);
    ApplyEntry(*current, skeleton, 1, true, 0);
    const BoneTurns& turns = turnsByLevel.front();
    for (size_t bone = 0; bone < bones.size(); ++bone) {
        if (turns[bone]) bones[bone].rotation += *turns[bone];
    }
    CollectEvents(*current);
    // Dispatched last: a listener that sets a new animation replaces the entry just applied.
    for (const Event* event : firing) {
        if (eventListener) eventListener(*event);
    }
    return true;
}

void AnimationState::CollectEvents(TrackEntry& entry) {
    firing.clear();
    const float time = entry.getAnimationTime();
    // Played backwards, no key is passed on the way to its time.
    if (entry.trackTime >= entry.lastTrackTime) {
        entry.animation->getEventTimeline().collect(entry.lastAnimationTime, time,
                                                    entry.animation->getDuration(), firing);
    }
    entry.lastTrackTime = entry.trackTime;
    entry.lastAnimationTime = time;
}

void AnimationState::ApplyEntry(TrackEntry& entry, Skeleton& skeleton, float alpha, bool discrete,
                                std::size_t level) {
    BoneTurns& turns = turnsByLevel[level];
    const float time = entry.getAnimationTime();
    entry.animation->rotationsAt(time, turns);
    if (entry.mixingFrom) {
        float mix =
            entry.mixDuration > 0 ? std::min(1.0f, entry.mixTime / entry.mixDuration) : 1.0f;
        // Only the newest entry sets attachments and draw order: they cannot be blended.
        ApplyEntry(*entry.mixingFrom, skeleton, alpha * (1 - mix), false, level + 1);
        entry.MixTurns(turnsByLevel[level + 1], mix, turns);
        alpha *= mix;
        // The old entries weigh nothing from now on, and the properties only they keyed are back
        // at their setup values.
        if (mix >= 1) entry.mixingFrom.reset();
    }
    entry.animation->apply(skeleton, time, alpha, discrete);
    entry.applied = true;
}

}  // namespace spine
