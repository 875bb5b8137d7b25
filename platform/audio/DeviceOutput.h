#pragma once

#include <memory>

#include "platform/audio/AudioOutput.h"

namespace AudioStudio {

// The sound device, through SDL2's audio subsystem (audio only). SDL's device thread pulls the
// mix; closing waits for a running pull to finish.
class DeviceOutput : public AudioOutput {
public:
    // Null when SDL has no audio driver or no device opens; SDL's audio subsystem is then left as
    // it was.
    static std::unique_ptr<DeviceOutput> Open(RenderFunction render);
    ~DeviceOutput() override;

    void Pump() override {}
    bool IsDevice() const override { return true; }

private:
    explicit DeviceOutput(RenderFunction render);
    static void Pull(void* self, unsigned char* stream, int length);

    RenderFunction render;
    unsigned int device = 0;
};

}  // namespace AudioStudio
