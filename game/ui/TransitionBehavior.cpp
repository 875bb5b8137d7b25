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

TransitionBehavior::Passes TransitionBehavior::FindPasses() const {
    const PostProcessingComponent* postProcessing = GetComponent<PostProcessingComponent>();
    if (postProcessing == nullptr) return {nullptr, nullptr};
    return {postProcessing->GetPass<TransitionPostProcessing>(),
            postProcessing->GetUIPass<TransitionPostProcessing>()};
}

// The wipe darkens as its offset rises; the death circle closes, and darkens, as its offset falls.
void TransitionBehavior::StartTransition(float newDuration, float newFrom, float newTo) {
    Begin("transition_pp", newDuration, newFrom, newTo, newTo > newFrom);
}

void TransitionBehavior::StartDeathTransition(float newDuration, float newFrom, float newTo) {
    Begin("transition_death_pp", newDuration, newFrom, newTo, newTo < newFrom);
}

void TransitionBehavior::Begin(const std::string& shaderName, float newDuration, float newFrom,
                               float newTo, bool darkens) {
    const Passes passes = FindPasses();
    for (TransitionPostProcessing* pass : passes) {
        if (pass != nullptr) pass->SetShader(shaderName);
    }
    SetOffsets(passes, newFrom);
    duration = newDuration;
    elapsed = 0.0f;
    from = newFrom;
    to = newTo;
    started = true;
    done = false;
    endsDark = darkens;
}

void TransitionBehavior::Update() {
    if (!started || done) return;
    const Passes passes = FindPasses();
    const float t = duration > 0.0f ? elapsed / duration * Overshoot : Overshoot;
    SetOffsets(passes, OffsetAt(t));
    elapsed += static_cast<float>(GetUnheldDeltaTime());
    if (elapsed < duration) return;
    done = true;
    // A frame longer than what was left of the motion (a hitch, a slow world load) would leave
    // the screen short of `to` for good: the game-over screen would stay black. It shows where the
    // motion ends instead, as a motion of no length does.
    if (t < 1.0f) SetOffsets(passes, OffsetAt(Overshoot));
}

float TransitionBehavior::OffsetAt(float t) const {
    return (1.0f - t) * from + t * to;
}

void TransitionBehavior::SetOffsets(const Passes& passes, float offset) {
    for (TransitionPostProcessing* pass : passes) {
        if (pass != nullptr) pass->transitionOffset = offset;
    }
}

RTTR_REGISTRATION {
    rttr::registration::class_<TransitionBehavior> behavior("TransitionBehavior");
    AddComponentConstructors(behavior);
}
