#include "engine/graphics/AnimationSystem.h"

#include "engine/core/EntityList.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/BuildSkeletonMesh.h"
#include "engine/graphics/Renderer.h"

namespace Graphics {

AnimationSystem::AnimationSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Animation) {}

void AnimationSystem::Update() {
    const auto delta = static_cast<float>(GetDeltaTime());
    EntityList animated = entities->Filter<::Animation>();
    animated.ForEach<::Animation>([delta](Entity, ::Animation* animation) {
        spine::Skeleton* skeleton = animation->GetSkeleton();
        if (skeleton == nullptr) return;
        spine::AnimationState* state = animation->GetAnimationState();
        if (delta != 0.0f) state->update(delta);
        if (animation->IsPlaying()) state->apply(*skeleton);
        skeleton->updateWorldTransform();
    });
    animated.ForEach<::Animation, Renderer>([](Entity, ::Animation* animation, Renderer* renderer) {
        BuildSkeletonMesh(*animation, *renderer);
    });
}

}  // namespace Graphics

RTTR_REGISTRATION {
    REGISTER_SYSTEM(Graphics::AnimationSystem, "AnimationSystem", RunInEditor());
}
