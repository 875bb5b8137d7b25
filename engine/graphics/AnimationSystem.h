#pragma once

#include "engine/core/System.h"

namespace Graphics {

// Each frame advances every Animation's state by the frame's delta time, applies it to the
// skeleton while the animation plays, updates the skeleton's world transform, and rebuilds the mesh
// of every entity that also has a Renderer. An entity with a Renderer that the last drawing left
// out of view is only advanced: the render system poses and meshes it when it draws it again
// (Animation::IsPoseBehind). Runs in the editor's edit mode too, where the delta is 0: poses and
// meshes then follow property edits without time passing.
class AnimationSystem : public System {
public:
    AnimationSystem(EntityList& entities, World& world);

    void Update() override;

    RTTR_ENABLE(System)
};

}  // namespace Graphics
