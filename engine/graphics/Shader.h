#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/graphics/MaterialProperty.h"

namespace Graphics {

using MaterialPropertyMap =
    std::unordered_map<std::string, std::shared_ptr<GenericMaterialProperty>>;

// One loaded ".vfs" shader: its name, its GL program and the material properties its header
// declares with their default values. Records live in ShaderManager's list; pointers to them stay
// valid until ShaderManager::DeleteAllShaders, and a reload changes them in place.
struct Shader {
    static constexpr std::uint32_t NoProgram = 0xFFFFFFFFu;

    std::string name;
    // NoProgram until the file's program is created; never handed to GL in that state.
    std::uint32_t program = NoProgram;
    // The program of a recolouring shader compiled with RECOLOUR_IN_PLACE defined, which reads no
    // image; NoProgram for a shader that has none. Uniforms of the header that it uses sit at the
    // same locations as in program.
    std::uint32_t inPlaceProgram = NoProgram;
    bool instanced = false;
    MaterialPropertyMap defaultProperties;
    // Grows whenever the program is replaced, so properties made for an older program know to
    // look their uniform up again.
    unsigned programGeneration = 0;

    bool HasProgram() const { return program != NoProgram; }
    bool HasInPlaceProgram() const { return inPlaceProgram != NoProgram; }

    // A copy of the default map: the pointers are copied, not the properties.
    MaterialPropertyMap GetProperties() const { return defaultProperties; }

    // Uploads every default value to the program, which must be in use.
    void BindDefaultProperties() const;

    // The location of a uniform in the current program (-1 when it has none), looked up once per
    // program and generation: the frame sets the same few uniforms on every program many times.
    int UniformLocation(const std::string& uniform) const;

private:
    mutable std::vector<std::pair<std::string, int>> locations;
    mutable std::uint32_t locationsProgram = NoProgram;
    mutable unsigned locationsGeneration = 0;
};

}  // namespace Graphics
