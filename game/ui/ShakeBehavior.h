#pragma once

#include <string>

#include "engine/core/Behavior.h"
#include "engine/core/NeededComponents.h"

// Shakes its entity sideways for a while and puts it back where it started. Props shake when hit;
// on a camera it also shakes by itself while the player is hurt, with the player controller's
// camera shake values.
class ShakeBehavior : public Behavior {
public:
    void Init() override;
    void Update() override;

    // Starts a shake of that many world units, seconds and sine frequency. Interrupting a running
    // shake keeps that shake's resting x.
    void Shake(float amplitude, float duration, float frequency);
    bool IsShaking() const { return duration > elapsed; }

    static constexpr float kDefaultAmplitude = 0.1f;
    static constexpr float kDefaultFrequency = 40.1f;
    // Radians a second: far beyond what any frame rate can show.
    static constexpr double kMaxFrequency = 10000.0;
    // Keeps an amplitude and a frequency that a file gave the named properties of an entity to
    // ones a shake can move a body by: no number is refused for the default, an amplitude beyond
    // kMaxWorldLength or a frequency beyond kMaxFrequency either way is held at the bound (each
    // said once).
    static void LimitSettings(float& amplitude, float& frequency, const std::string& entity,
                              const char* amplitudeName, const char* frequencyName);

    RTTR_ENABLE(Behavior)

private:
    void ShakeWhilePlayerHurt();

    NeededComponents needed;
    float elapsed = 0.0f;
    float duration = 0.0f;
    float amplitude = 0.0f;
    float frequency = 0.0f;
    // The x the shake returns to.
    float base = 0.0f;
};
