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
// list, which is what this system is given. A skeleton whose entity was out of view at the last
// drawing is only advanced: posing it and building its mesh would change nothing drawn, and the
// render system catches both up when the entity comes into view. A crowd of skeletons off screen
// cost most of a frame.
void AnimationSystem::Update() {
    ComponentManager& components = world->GetComponentManager();
    const ComponentList* animations = components.GetComponentList<::Animation>();
    if (animations == nullptr) return;
    const ComponentList* renderers = components.GetComponentList<Renderer>();
    const auto delta = static_cast<float>(GetDeltaTime());
    for (Entity entity : animations->GetEntities()) {
        auto* animation = DownCast<::Animation>(animations->GetObject(entity));
        if (animation->GetSkeleton() == nullptr) continue;
        if (delta != 0.0f) animation->GetAnimationState()->update(delta);
        auto* renderer =
            renderers == nullptr ? nullptr : DownCast<Renderer>(renderers->GetObject(entity));
        if (renderer != nullptr && !animation->IsInView()) {
            animation->LeavePoseBehind();
            continue;
        }
        animation->Pose();
        if (renderer != nullptr) BuildSkeletonMesh(*animation, *renderer);
    }
}

}  // namespace Graphics

RTTR_REGISTRATION {
    REGISTER_SYSTEM(Graphics::AnimationSystem, "AnimationSystem", RunInEditor());
}
