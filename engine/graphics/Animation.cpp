/*
 * Keeps an entity's skeleton and animation state in step with the component's settings: each
 * setter stores its value first, then applies it to the skeleton or to track 0 when a skeleton
 * exists. Reload alone builds both from the named asset, and the constructors, assignment and
 * SetAnimationName all go through it, so a copy never shares a skeleton with its source.
 * Operations that need a skeleton check for one and log when it is missing, so a component whose
 * asset never loaded still keeps its settings. Registration exposes the names and flags as
 * reflected properties; speed is not among them.
 */
#include "engine/graphics/Animation.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/graphics/AnimationManager.h"

Animation::Animation() {
    Reload();
}

// Only the settings are copied. The skeleton and state are rebuilt by Reload, and the mesh and
// view flags start fresh, so the copy owns its own skeleton.
Animation::Animation(const Animation& other) : Component(other) {
    CopySettings(other);
    Reload();
}

Animation& Animation::operator=(const Animation& other) {
    if (this != &other) {
        CopySettings(other);
        Reload();
    }
    return *this;
}

Animation::~Animation() {
    animationState.reset();
    skeleton.reset();
}

void Animation::CopySettings(const Animation& other) {
    animationName = other.animationName;
    stateName = other.stateName;
    skinName = other.skinName;
    playing = other.playing;
    loop = other.loop;
    speed = other.speed;
}

// The flag is cleared even without a skeleton, since there is then nothing to bring up to date.
void Animation::Pose() {
    poseBehind = false;
    if (!skeleton) return;
    if (playing) animationState->apply(*skeleton);
    skeleton->updateWorldTransform();
}

bool Animation::HasSkeleton(const char* operation) const {
    if (skeleton) return true;
    LogMessage(3, "Animation " + animationName + " has no skeleton: " + operation + " ignored\n");
    return false;
}

void Animation::Reload() {
    SpineAsset* asset = AnimationManager::GetAnimation(animationName.c_str());
    // A failed load returns before anything is reset, so the component keeps the skeleton and
    // state it already had.
    if (!asset->skeletonData) {
        LogMessage(3, "Animation " + animationName + " is invalid\n");
        return;
    }
    // The state is dropped first because it refers to the old skeleton's data.
    animationState.reset();
    skeleton.reset();
    animationState = std::make_unique<spine::AnimationState>(asset->animationStateData.get());
    skeleton = std::make_unique<spine::Skeleton>(asset->skeletonData.get());
    // The new state keeps the component's speed, so durations and playback agree.
    animationState->setTimeScale(speed);
    // The cached names pointed into the old skeleton's data.
    animationNames.clear();
    // Track 0 stays empty here: the stored state name is not started again.
    skeleton->setSkin(skinName);
}

void Animation::SetAnimationName(const std::string& name) {
    // Copies, loads and re-applied settings rebuild the skeleton too; only a new name is told.
    if (name != animationName) LogMessage(1, "[" + name + "]" + "Changing animation state");
    animationName = name;
    Reload();
}

void Animation::SetStateName(const std::string& name) {
    if (name.empty() || name == stateName) return;
    stateName = name;
    if (!HasSkeleton("state change")) return;
    if (!animationState->setAnimation(0, name, loop)) {
        LogMessage(3, "Animation " + animationName + " has no animation named " + name + "\n");
    }
}

void Animation::SetLoop(bool value) {
    loop = value;
    // A running track takes the new loop setting at once; otherwise it would only apply at the
    // next state change.
    if (animationState) {
        if (spine::TrackEntry* current = animationState->getCurrent(0)) current->setLoop(value);
    }
}

void Animation::SetPlaying(bool value) {
    playing = value;
}

void Animation::SetSkinName(std::string name) {
    if (name == skinName) return;
    skinName = std::move(name);
    if (!HasSkeleton("skin change")) return;
    // An empty skin name that the skeleton refuses is not logged.
    if (!skeleton->setSkin(skinName) && !skinName.empty()) {
        LogMessage(3, "Animation " + animationName + " has no skin named " + skinName + "\n");
    }
}

void Animation::SetSpeed(float value) {
    speed = value;
    if (animationState) animationState->setTimeScale(value);
}

void Animation::Play() {
    playing = true;
    // Only the pose goes back to setup; the track time runs on, unlike in Restart.
    if (skeleton) skeleton->setToSetupPose();
}

void Animation::Stop() {
    playing = false;
}

void Animation::Restart() {
    if (!HasSkeleton("restart")) return;
    skeleton->setToSetupPose();
    if (spine::TrackEntry* current = animationState->getCurrent(0)) current->setTrackTime(0);
}

float Animation::GetStateDuration() const {
    if (!animationState) return 0.0f;
    spine::Animation* found =
        animationState->getData()->getSkeletonData()->findAnimation(stateName);
    if (found == nullptr) return 0.0f;
    if (speed == 0.0f) {
        // At speed 0 a pass never ends: report no duration rather than an infinite one.
        LogMessage(2, "Animation " + animationName + " runs at speed 0: " + stateName +
                          " has no duration\n");
        return 0.0f;
    }
    // A pass played backwards (negative speed) takes as long as one played forwards.
    return found->getDuration() / std::fabs(speed);
}

const std::vector<const char*>& Animation::GetAnimationNames() {
    // The list is rebuilt on every call from the current skeleton, so each call reflects the
    // skeleton as it is now.
    animationNames.clear();
    if (skeleton) {
        for (const auto& animation : skeleton->getData()->getAnimations()) {
            animationNames.push_back(animation->getName().c_str());
        }
    }
    return animationNames;
}

void Animation::GetSkinNames(std::vector<const char*>& out) const {
    out.clear();
    if (!skeleton) return;
    for (const auto& skin : skeleton->getData()->getSkins()) out.push_back(skin->getName().c_str());
}

RTTR_REGISTRATION {
    rttr::registration::class_<Animation> animation("Animation");
    AddComponentConstructors(animation);
    animation.property("Animation Name", &Animation::GetAnimationName, &Animation::SetAnimationName)
        .property("State Name", &Animation::GetStateName, &Animation::SetStateName)
        .property("Playing", &Animation::IsPlaying, &Animation::SetPlaying)
        .property("Loop", &Animation::IsLooping, &Animation::SetLoop)
        .property("Skin Name", &Animation::GetSkinName, &Animation::SetSkinName);
}
