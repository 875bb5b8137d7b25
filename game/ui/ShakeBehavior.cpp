/*
 * Moves its entity's Position on x along a sine wave around a saved rest value for a set duration,
 * then puts it back at that value. Shake starts or restarts a shake. On an entity with a Camera,
 * Update also starts one from the player controller's settings while the player is hurt.
 * LimitSettings is a helper that passes amplitude and frequency through LimitedValue.
 */
#include "game/ui/ShakeBehavior.h"

#include <cmath>

#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ValueLimits.h"

// Shake and Update look the Position up through needed and do nothing without one.
void ShakeBehavior::Init() {
    world->AddComponent<Position>(owner);
}

void ShakeBehavior::Shake(float newAmplitude, float newDuration, float newFrequency) {
    const Position* position = needed.Find<Position>(*this);
    if (position == nullptr) return;
    // The rest x is saved only when no shake is running, so a shake started during another one
    // still ends at the first rest value, not at an offset point.
    if (!IsShaking()) base = position->value.x;
    amplitude = newAmplitude;
    duration = newDuration;
    frequency = newFrequency;
    elapsed = 0.0f;
}

void ShakeBehavior::LimitSettings(float& amplitude, float& frequency, const std::string& entity,
                                  const char* amplitudeName, const char* frequencyName) {
    // Amplitude accepts any length, frequency is limited to ±kMaxFrequency, and both have a
    // default and the names that are passed on to LimitedValue.
    amplitude = static_cast<float>(
        LimitedValue(amplitude, kDefaultAmplitude, kAnyLength, entity, Quoted(amplitudeName)));
    frequency = static_cast<float>(LimitedValue(frequency, kDefaultFrequency,
                                                {-kMaxFrequency, kMaxFrequency}, entity,
                                                Quoted(frequencyName)));
}

void ShakeBehavior::ShakeWhilePlayerHurt() {
    const Entity player = world->GetEntityByName("Player");
    if (!player.IsValid()) return;
    const PlayerController* controller = world->GetComponent<PlayerController>(player);
    // Nothing happens while a shake is already running, so a Hurt state that outlasts the duration
    // starts a new shake only after the old one ends.
    if (controller == nullptr || controller->GetState() != PlayerState::Hurt || IsShaking()) return;
    Shake(controller->cameraShakeAmount, controller->cameraShakeDuration,
          controller->cameraShakeIntensity);
}

void ShakeBehavior::Update() {
    Position* position = needed.Find<Position>(*this);
    if (position == nullptr) return;
    // Only a camera follows the player's hurt state; other entities shake only when Shake is
    // called.
    if (GetComponent<Camera>() != nullptr) ShakeWhilePlayerHurt();
    if (!IsShaking()) {
        // When no shake is running, elapsed is pinned at the duration.
        elapsed = duration;
        return;
    }
    // Game time, not the shake's own time: the phase runs on from shake to shake.
    position->value.x = static_cast<float>(std::sin(frequency * GetTotalTime()) * amplitude + base);
    elapsed += static_cast<float>(GetDeltaTime());
    // Clamping elapsed and restoring base means the shake ends exactly at the rest value, whatever
    // sine value the last frame produced.
    if (elapsed >= duration) {
        elapsed = duration;
        position->value.x = base;
    }
}

RTTR_REGISTRATION {
    rttr::registration::class_<ShakeBehavior> shake("ShakeBehavior");
    AddComponentConstructors(shake);
}
