#include "engine/graphics/AnimationSystem.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/BuildSkeletonMesh.h"
#include "engine/graphics/Renderer.h"

namespace Graphics {

AnimationSystem::AnimationSystem(EntityList& entities, World& world)
    : System(entities, world, SystemOrder::Animation) {}

// Walks the holders of Animation where they are kept: every entity holding one is in the world's
// list, which is what this system is given.
void AnimationSystem::Update() {
    const ComponentList* animations = world->GetComponentManager().GetComponentList<::Animation>();
    if (animations == nullptr) return;
    const auto delta = static_cast<float>(GetDeltaTime());
    for (Entity entity : animations->GetEntities()) {
        auto* animation = DownCast<::Animation>(animations->GetObject(entity));
        spine::Skeleton* skeleton = animation->GetSkeleton();
        if (skeleton == nullptr) continue;
        spine::AnimationState* state = animation->GetAnimationState();
        if (delta != 0.0f) state->update(delta);
        if (animation->IsPlaying()) state->apply(*skeleton);
        skeleton->updateWorldTransform();
    }
    const ComponentList* renderers = world->GetComponentManager().GetComponentList<Renderer>();
    if (renderers == nullptr) return;
    for (Entity entity : animations->GetEntities()) {
        if (auto* renderer = DownCast<Renderer>(renderers->GetObject(entity))) {
            BuildSkeletonMesh(*DownCast<::Animation>(animations->GetObject(entity)), *renderer);
        }
    }
}

}  // namespace Graphics

RTTR_REGISTRATION {
    REGISTER_SYSTEM(Graphics::AnimationSystem, "AnimationSystem", RunInEditor());
}
