#include "engine/graphics/Shader.h"

namespace Graphics {

void Shader::BindDefaultProperties() const {
    for (const auto& entry : defaultProperties) entry.second->Bind();
}

}  // namespace Graphics
