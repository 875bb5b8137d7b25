// Sound files: every form libsndfile reads (WAV, FLAC, Ogg Vorbis, ...), then libsoxr's rate
// conversion to the mix rate, played once and as a loop (its seam converted on its own).

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ScratchFile.h"
#include "platform/audio/Sound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file("fuzz.sound");
    AudioStudio::Sound sound;
    std::string error;
    sound.Load(file.Write(data, size), error);
    return 0;
}
