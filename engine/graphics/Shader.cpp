#include "engine/graphics/Shader.h"

#include <epoxy/gl.h>

namespace Graphics {

void Shader::BindDefaultProperties() const {
    for (const auto& entry : defaultProperties) entry.second->Bind();
}

int Shader::UniformLocation(const std::string& uniform) const {
    if (!HasProgram()) return -1;
    // A reload may hand the new program the old one's name, hence the generation as well.
    if (locationsProgram != program || locationsGeneration != programGeneration) {
        locations.clear();
        locationsProgram = program;
        locationsGeneration = programGeneration;
    }
    for (const auto& [name, location] : locations) {
        if (name == uniform) return location;
    }
    const int location = glGetUniformLocation(program, uniform.c_str());
    locations.emplace_back(uniform, location);
    return location;
}

}  // namespace Graphics
