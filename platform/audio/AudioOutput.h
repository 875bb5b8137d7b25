#pragma once

#include <functional>

namespace AudioStudio {

// Where the mix goes. An output pulls interleaved stereo floats at the mix rate from its render
// function, which takes the system's lock itself: an output never calls it with that lock held.
class AudioOutput {
public:
    using RenderFunction = std::function<void(float* out, int frames)>;

    virtual ~AudioOutput() = default;

    // Called from System::Update on the main thread: an output that has no thread of its own
    // renders here what has fallen due.
    virtual void Pump() = 0;
    virtual bool IsDevice() const = 0;
};

}  // namespace AudioStudio
