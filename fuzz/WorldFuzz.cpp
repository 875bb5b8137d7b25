// World files in both forms. Loading one uploads its textures and meshes, so graphics start first
// (under Xvfb where there is no display), in the repository folder where "Shaders" is.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/WorldFile.h"
#include "fuzz/ScratchFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (::chdir(WYRM_SOURCE_DIR) != 0 || !Graphics::Init(64, 64, "World fuzz")) {
        std::fprintf(stderr, "The world fuzz target needs a display and %s/Shaders\n",
                     WYRM_SOURCE_DIR);
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file("fuzz.world");
    World* world = CreateWorld("Fuzz");
    LoadWorldFile(*world, file.Write(data, size));
    return 0;
}
