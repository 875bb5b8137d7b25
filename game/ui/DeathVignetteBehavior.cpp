/*
 * Drives the strength of the low-health vignette. Init makes sure a PostProcessingComponent
 * exists, and every Update finds the vignette pass anew and writes either the pulse for the
 * current game time or 0 into its intensity.
 */
#include "game/ui/DeathVignetteBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameTime.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "game/ui/DeathVignettePostProcessing.h"

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr double MaximumIntensity = 0.5;
}  // namespace

void DeathVignetteBehavior::Init() {
    world->AddComponent<PostProcessingComponent>(owner);
}

void DeathVignetteBehavior::Update() {
    DeathVignettePostProcessing* pass = FindVignettePass();
    if (pass == nullptr) return;
    // Writing 0 while disabled lets the pass report itself idle.
    pass->intensity = enabled ? PulseIntensity(GetTotalTime()) : 0.0f;
}

DeathVignettePostProcessing* DeathVignetteBehavior::FindVignettePass() const {
    const PostProcessingComponent* postProcessing = GetComponent<PostProcessingComponent>();
    return postProcessing ? postProcessing->GetPass<DeathVignettePostProcessing>() : nullptr;
}

float DeathVignetteBehavior::PulseIntensity(double time) {
    // For example, at t = 0.3: sin(3.44) ≈ -0.30 and sin(1.5) ≈ 1.00, so the pulse is about 0.70,
    // which the cap below reduces to 0.5. At t = 0 the pulse is 0.
    const double pulse = std::abs(std::sin(time + Pi) + std::sin(5.0 * time));
    return static_cast<float>(std::min(pulse, MaximumIntensity));
}

RTTR_REGISTRATION {
    rttr::registration::class_<DeathVignetteBehavior> behavior("DeathVignetteBehavior");
    AddComponentConstructors(behavior);
}
