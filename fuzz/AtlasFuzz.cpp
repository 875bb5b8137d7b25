// Text atlases, read without a texture loader: pages keep the size their "size" line gives.

#include <cstddef>
#include <cstdint>

#include "fuzz/ScratchFile.h"
#include "platform/skeleton/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file("fuzz.atlas");
    spine::Atlas atlas(file.Write(data, size), nullptr);
    atlas.findRegion("box");
    return 0;
}
