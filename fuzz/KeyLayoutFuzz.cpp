// Key layouts, read into the bindings and then asked for every action.

#include <cstddef>
#include <cstdint>

#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "fuzz/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file("KeysLayout.txt");
    LoadKeyLayoutFrom(file.Write(data, size));
    for (int action = -1; action <= TotalKeys; ++action) IsActionDown(action);
    return 0;
}
