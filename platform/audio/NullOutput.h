#pragma once

#include <chrono>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace AudioStudio {

// Stands in for a missing device: every Pump mixes, and throws away, the frames that a device
// would have played since the previous one, so events advance and one-shots end on time.
class NullOutput : public AudioOutput {
public:
    explicit NullOutput(RenderFunction render);

    void Pump() override;
    bool IsDevice() const override { return false; }

private:
    RenderFunction render;
    std::chrono::steady_clock::time_point last;
    double owedFrames = 0.0;
    std::vector<float> scratch;
};

}  // namespace AudioStudio
