#include "game/ui/TransitionBehavior.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "game/ui/TransitionPostProcessing.h"

namespace {
// Carries the offset past `to`: the motion ends 2.2 times the distance from `from` to `to` away.
constexpr float Overshoot = 2.2f;
}  // namespace

void TransitionBehavior::Init() {
    FindPasses();
}

void TransitionBehavior::FindPasses() {
    const PostProcessingComponent* postProcessing = GetComponent<PostProcessingComponent>();
    scenePass = postProcessing ? postProcessing->GetPass<TransitionPostProcessing>() : nullptr;
    interfacePass =
        postProcessing ? postProcessing->GetUIPass<TransitionPostProcessing>() : nullptr;
}

void TransitionBehavior::StartTransition(float newDuration, float newFrom, float newTo) {
    Begin("transition_pp", newDuration, newFrom, newTo);
}

void TransitionBehavior::StartDeathTransition(float newDuration, float newFrom, float newTo) {
    Begin("transition_death_pp", newDuration, newFrom, newTo);
}

void TransitionBehavior::Begin(const std::string& shaderName, float newDuration, float newFrom,
                               float newTo) {
    FindPasses();
    duration = newDuration;
    for (TransitionPostProcessing* pass : {scenePass, interfacePass}) {
        if (pass != nullptr) pass->SetShader(shaderName);
    }
    SetOffsets(newFrom);
    elapsed = 0.0f;
    from = newFrom;
    to = newTo;
    started = true;
    done = false;
}

void TransitionBehavior::Update() {
    if (!started || done) return;
    FindPasses();
    const float t = duration > 0.0f ? elapsed / duration * Overshoot : Overshoot;
    SetOffsets((1.0f - t) * from + t * to);
    elapsed += static_cast<float>(GetDeltaTime());
    if (elapsed >= duration) done = true;
}

void TransitionBehavior::SetOffsets(float offset) {
    for (TransitionPostProcessing* pass : {scenePass, interfacePass}) {
        if (pass != nullptr) pass->transitionOffset = offset;
    }
}

RTTR_REGISTRATION {
    rttr::registration::class_<TransitionBehavior> behavior("TransitionBehavior");
    AddComponentConstructors(behavior);
}
