#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

// Gives an entity a skeleton: names a skeleton asset ("Animation Name"), owns a skeleton and an
// animation state built from it, and plays one animation ("State Name") at a time on track 0,
// blending over the asset's default mix. Graphics::AnimationSystem advances and poses it each
// frame.
//
// An asset that does not load leaves the component without a skeleton (or with the one it had);
// every operation then logs or does nothing instead of touching it. Changing the asset name
// replaces skeleton and state: pointers from GetSkeleton/GetAnimationState and the name lists are
// invalidated by SetAnimationName and Reload.
class Animation : public Component {
public:
    // Loads "raptor", the default asset.
    Animation();
    // Copies the names, flags and speed; builds its own skeleton, with track 0 empty.
    Animation(const Animation& other);
    Animation& operator=(const Animation& other);
    ~Animation() override;

    // Rebuilds skeleton and animation state from the asset of the asset name.
    void Reload();

    // Stores the asset name and reloads, also when the name is unchanged.
    void SetAnimationName(const std::string& name);
    // Starts the animation of that name on track 0 with the current loop setting, unless the name
    // is empty or already the state name. The name is stored even when the skeleton lacks it (that
    // is logged, the running animation goes on, and GetStateDuration gives 0).
    void SetStateName(const std::string& name);
    void SetLoop(bool loop);
    void SetPlaying(bool playing);
    void SetSkinName(std::string name);
    // The time scale of the animation state; 0 holds the pose.
    void SetSpeed(float speed);

    // Playing, from the setup pose.
    void Play();
    void Stop();
    // Back to the setup pose and the first frame of the running animation.
    void Restart();

    // Seconds one pass of the state's animation takes at the current speed; 0 without a skeleton,
    // for an unknown state name or at speed 0.
    float GetStateDuration() const;
    // The skeleton data's animation names, in its order (empty without a skeleton). The pointers
    // live as long as the skeleton.
    const std::vector<const char*>& GetAnimationNames();
    void GetSkinNames(std::vector<const char*>& out) const;

    const std::string& GetAnimationName() const { return animationName; }
    const std::string& GetStateName() const { return stateName; }
    std::string GetSkinName() const { return skinName; }
    bool IsPlaying() const { return playing; }
    bool IsLooping() const { return loop; }
    float GetSpeed() const { return speed; }

    // Poses the skeleton at the state's time: the animation applied while playing, the world
    // transform updated in every case. Does nothing without a skeleton.
    void Pose();
    // The state has moved on while the pose was left as it stood (the entity out of view): the
    // pose and mesh are to be brought up to date before it is drawn.
    void LeavePoseBehind() { poseBehind = true; }
    bool IsPoseBehind() const { return poseBehind; }
    // Whether the render system's last world pass drew the entity. Graphics::AnimationSystem
    // advances an animation out of view but leaves posing and meshing it to the pass that next
    // draws it; until a pass says otherwise, an animation counts as in view.
    bool IsInView() const { return inView; }
    void SetInView(bool shown) { inView = shown; }

    // Null when no asset has loaded.
    spine::Skeleton* GetSkeleton() const { return skeleton.get(); }
    spine::AnimationState* GetAnimationState() const { return animationState.get(); }
    // The mesh BuildSkeletonMesh draws this skeleton into (empty before the first build). Never
    // copied: copies of a Renderer share its mesh, so each Animation keeps its own.
    Graphics::Mesh& GetMesh() { return mesh; }

    RTTR_ENABLE(Component)

private:
    void CopySettings(const Animation& other);
    // True when a skeleton exists; otherwise logs that the operation was ignored.
    bool HasSkeleton(const char* operation) const;

    std::string animationName = "raptor";
    std::string stateName;
    std::string skinName = "Default";
    // The state refers to the skeleton's data only; destroyed before the skeleton.
    std::unique_ptr<spine::Skeleton> skeleton;
    std::unique_ptr<spine::AnimationState> animationState;
    bool playing = true;
    bool loop = true;
    float speed = 1.0f;
    std::vector<const char*> animationNames;
    Graphics::Mesh mesh;
    bool poseBehind = false;
    bool inView = true;
};
