/*
 * Fills one block of interleaved stereo from the shared instance and bus lists. Snapshot factors
 * are applied first so that bus gains are current, then each playing non-snapshot instance is
 * added in, and finally the sum is clamped. Mixing also moves instances forward and stops
 * one-shots that reach their end.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>

#include "platform/audio/Bus.h"
#include "platform/audio/EventDescription.h"
#include "platform/audio/EventInstance.h"

namespace AudioStudio {

Mixer::Mixer(const std::vector<std::unique_ptr<EventInstance>>& instanceList,
             const std::vector<std::unique_ptr<Bus>>& busList)
    : instances(instanceList), buses(busList) {}

void Mixer::Mix(float* out, int frames) {
    // The buffer holds two floats per frame and is summed into, so it must start as silence.
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    ApplySnapshots();
    for (const auto& instance : instances) {
        if (instance->state == PlaybackState::Playing && !instance->description.snapshot) {
            MixInstance(*instance, out, frames);
        }
    }
    for (float* sample = out; sample != out + static_cast<std::size_t>(frames) * 2; ++sample) {
        *sample = std::clamp(*sample, -1.0f, 1.0f);
    }
}

void Mixer::ApplySnapshots() {
    // Reset on every block so that a stopped snapshot leaves no factor behind; snapshots playing
    // on one bus multiply, so 0.5 and 0.5 give 0.25.
    for (const auto& bus : buses) bus->snapshotFactor = 1.0f;
    for (const auto& instance : instances) {
        if (instance->state != PlaybackState::Playing || !instance->description.snapshot) continue;
        for (const auto& [bus, factor] : instance->description.busFactors) {
            bus->snapshotFactor *= factor;
        }
    }
}

void Mixer::MixInstance(EventInstance& instance, float* out, int frames) {
    const EventDescription& description = instance.description;
    // Returns before touching position, which is how a paused bus holds its instances still.
    if (description.bus->Silenced()) return;
    const Sound& sound = description.DecodedSound();
    const std::size_t length = sound.FrameCount(description.loop);
    const float gain = description.volume * description.bus->Gain();
    for (int frame = 0; frame < frames; ++frame) {
        if (instance.position >= length) {
            if (!description.loop) {
                // A one-shot that ends mid-block leaves the rest of that block silent for it.
                instance.StopLocked();
                return;
            }
            // A loop without sound (its file failed to load) plays on in silence.
            if (length == 0) return;
            // Example: with length 100 and position 98, four frames mix frames 98, 99, 0 and 1.
            instance.position = 0;
        }
        const float* samples = sound.Frame(instance.position, description.loop);
        out[frame * 2] += samples[0] * gain;
        out[frame * 2 + 1] += samples[1] * gain;
        ++instance.position;
        ++instance.framesPlayed;
    }
    // A one-shot whose last frame was just mixed is over now, not a block later.
    if (!description.loop && instance.position >= length) instance.StopLocked();
}

}  // namespace AudioStudio
