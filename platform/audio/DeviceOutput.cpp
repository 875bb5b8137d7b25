#include "platform/audio/DeviceOutput.h"

#include <SDL.h>

#include "platform/audio/Sound.h"

namespace AudioStudio {

DeviceOutput::DeviceOutput(RenderFunction renderFunction) : render(std::move(renderFunction)) {}

std::unique_ptr<DeviceOutput> DeviceOutput::Open(RenderFunction render) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    std::unique_ptr<DeviceOutput> output(new DeviceOutput(std::move(render)));
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &DeviceOutput::Pull;
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts our float stereo to whatever the device wants.
    output->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    // On failure the destructor quits the subsystem this call started.
    if (output->device == 0) return nullptr;
    SDL_PauseAudioDevice(output->device, 0);
    return output;
}

DeviceOutput::~DeviceOutput() {
    if (device != 0) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceOutput::Pull(void* self, unsigned char* stream, int length) {
    const int frames = length / static_cast<int>(2 * sizeof(float));
    static_cast<DeviceOutput*>(self)->render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace AudioStudio
