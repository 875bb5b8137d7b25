/*
 * Declares the Vertex layout on GL vertex arrays in two ways: on the bound array reading
 * GL_ARRAY_BUFFER, or directly on a named array and buffer binding.
 */
#include "engine/graphics/Vertex.h"

#include <epoxy/gl.h>

namespace Graphics {

void DeclareVertexAttributes() {
    for (const VertexAttribute& attribute : VertexAttributes) {
        // The stride is sizeof(Vertex), 36 bytes, and each byte offset goes in as a pointer into
        // the bound buffer.
        glVertexAttribPointer(attribute.index, attribute.components, GL_FLOAT, GL_FALSE,
                              sizeof(Vertex), reinterpret_cast<const void*>(attribute.offset));
        glEnableVertexAttribArray(attribute.index);
    }
}

void DeclareVertexAttributes(std::uint32_t vertexArray, const VertexAttribute* attributes,
                             std::size_t count, std::uint32_t binding) {
    for (std::size_t i = 0; i < count; ++i) {
        const VertexAttribute& attribute = attributes[i];
        glEnableVertexArrayAttrib(vertexArray, attribute.index);
        // Only format and relative offset are set; the stride belongs to the buffer attached at
        // binding.
        glVertexArrayAttribFormat(vertexArray, attribute.index, attribute.components, GL_FLOAT,
                                  GL_FALSE, static_cast<GLuint>(attribute.offset));
        glVertexArrayAttribBinding(vertexArray, attribute.index, binding);
    }
}

}  // namespace Graphics
