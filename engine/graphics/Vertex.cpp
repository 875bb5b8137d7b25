#include "engine/graphics/Vertex.h"

#include <epoxy/gl.h>

namespace Graphics {

void DeclareVertexAttributes() {
    for (const VertexAttribute& attribute : VertexAttributes) {
        glVertexAttribPointer(attribute.index, attribute.components, GL_FLOAT, GL_FALSE,
                              sizeof(Vertex), reinterpret_cast<const void*>(attribute.offset));
        glEnableVertexAttribArray(attribute.index);
    }
}

}  // namespace Graphics
