#include "game/gameplay/PlayerGodModeIndicator.h"

#include "engine/core/Input.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/ParticleSystemComponent.h"
#include "engine/graphics/Renderer.h"

namespace {
// Read directly, not through an input action: the debug switch cannot be rebound.
constexpr int GodModeKey = 71;  // G
}  // namespace

void PlayerGodModeIndicator::Update() {
    if (IsKeyTriggered(GodModeKey)) enabled = !enabled;
    if (enabled && !shown) {
        SwitchOn();
    } else if (!enabled && shown) {
        SwitchOff();
    }
}

// A particle component the entity already has is taken over for the aura.
void PlayerGodModeIndicator::SwitchOn() {
    shown = true;
    ParticleSystemComponent* emitter = world->AddComponent<ParticleSystemComponent>(owner);
    Tint(1.0f, 0.6f, 0.0f);
    if (emitter == nullptr) return;
    emitter->SetTemplate(ParticlePreset::Buff);
    emitter->renderer.material.SetShader("unlit_particles");
}

// The component is destroyed at the end of this world update.
void PlayerGodModeIndicator::SwitchOff() {
    world->RemoveComponent<ParticleSystemComponent>(owner);
    shown = false;
    Tint(1.0f, 1.0f, 1.0f);
}

// The renderer is looked up at each switch rather than kept, so a renderer removed or added while
// the mode is on is never reached through a stale pointer.
void PlayerGodModeIndicator::Tint(float red, float green, float blue) {
    Renderer* renderer = GetComponent<Renderer>();
    if (renderer == nullptr) return;
    renderer->material.SetProperty<Graphics::Color>("Color",
                                                    Graphics::Color(red, green, blue, 1.0f));
}

RTTR_REGISTRATION {
    rttr::registration::class_<PlayerGodModeIndicator> indicator("PlayerGodModeIndicator");
    AddComponentConstructors(indicator);
}
