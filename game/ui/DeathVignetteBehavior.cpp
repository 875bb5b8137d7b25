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
    postProcessing = world->AddComponent<PostProcessingComponent>(owner);
    vignettePass =
        postProcessing ? postProcessing->GetPass<DeathVignettePostProcessing>() : nullptr;
}

void DeathVignetteBehavior::Update() {
    if (vignettePass == nullptr) return;
    vignettePass->intensity = enabled ? PulseIntensity(GetTotalTime()) : 0.0f;
}

float DeathVignetteBehavior::PulseIntensity(double time) {
    const double pulse = std::abs(std::sin(time + Pi) + std::sin(5.0 * time));
    return static_cast<float>(std::min(pulse, MaximumIntensity));
}

RTTR_REGISTRATION {
    rttr::registration::class_<DeathVignetteBehavior> behavior("DeathVignetteBehavior");
    AddComponentConstructors(behavior);
}
