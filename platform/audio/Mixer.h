#pragma once

#include <memory>
#include <vector>

namespace AudioStudio {

class Bus;
class EventInstance;

// Mixes the playing instances into interleaved stereo floats at the mix rate. Each event sounds at
// its own volume times its bus's gain (bus volumes times snapshot factors, up to the master);
// instances on a paused bus neither sound nor advance. The sum saturates at -1 and 1 instead of
// wrapping. Called with the system's lock held, from the device thread or the main thread.
class Mixer {
public:
    Mixer(const std::vector<std::unique_ptr<EventInstance>>& instances,
          const std::vector<std::unique_ptr<Bus>>& buses);

    void Mix(float* out, int frames);

private:
    void ApplySnapshots();
    void MixInstance(EventInstance& instance, float* out, int frames);

    const std::vector<std::unique_ptr<EventInstance>>& instances;
    const std::vector<std::unique_ptr<Bus>>& buses;
};

}  // namespace AudioStudio
