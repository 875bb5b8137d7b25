#include "platform/audio/NullOutput.h"

#include <algorithm>

#include "platform/audio/Sound.h"

namespace AudioStudio {

namespace {
constexpr int kBlockFrames = 1024;
// After a long stall (a debugger, a slow load) only this much is caught up.
constexpr double kMostOwedFrames = kMixRate / 4.0;
}  // namespace

NullOutput::NullOutput(RenderFunction renderFunction)
    : render(std::move(renderFunction)),
      last(std::chrono::steady_clock::now()),
      scratch(kBlockFrames * 2) {}

void NullOutput::Pump() {
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<double> elapsed = now - last;
    last = now;
    owedFrames = std::min(owedFrames + elapsed.count() * kMixRate, kMostOwedFrames);
    while (owedFrames >= 1.0) {
        const int frames = std::min(kBlockFrames, static_cast<int>(owedFrames));
        render(scratch.data(), frames);
        owedFrames -= frames;
    }
}

}  // namespace AudioStudio
