/*
 * Manages one mesh's GL vertex array and buffers, held in a MeshBuffers that every copy shares, so
 * an update through one copy shows in all. Upload creates and fills the objects once. The setters
 * rewrite them in place, reallocating only when the data grows, and keep the cached quad and index
 * notes in step. GetVertices and GetIndices read the buffers back by mapping them.
 */
#include "engine/graphics/Mesh.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstring>

namespace Graphics {

MeshBuffers::~MeshBuffers() {
    // Without a current GLFW context no GL call can be made, so the objects are left undeleted.
    if (!glfwGetCurrentContext()) return;
    // Ids of 0 were never generated and are skipped; the dark colour buffer exists only after
    // SetDarkColors.
    if (darkColorBuffer) glDeleteBuffers(1, &darkColorBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
}

Mesh::Mesh(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
           const std::string& name)
    : buffers(std::make_shared<MeshBuffers>()), name(name), owner(true) {
    Upload(vertices, indices);
}

Mesh::Mesh(const Mesh& other) : buffers(other.buffers), name(other.name), unique(other.unique) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    buffers = other.buffers;
    name = other.name;
    // An assigned mesh shares buffers it did not create, so it is marked as not their owner.
    owner = false;
    unique = other.unique;
    return *this;
}

void Mesh::Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
    glGenVertexArrays(1, &buffers->vertexArray);
    glGenBuffers(1, &buffers->vertexBuffer);
    glGenBuffers(1, &buffers->indexBuffer);

    glBindVertexArray(buffers->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(),
                 GL_STREAM_DRAW);
    // The index buffer binding is recorded in the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint32_t), indices.data(),
                 GL_STREAM_DRAW);
    // Must run while the vertex array and vertex buffer are bound, because attribute pointers
    // capture the bound GL_ARRAY_BUFFER into the vertex array.
    DeclareVertexAttributes();
    // Unbinding the array buffer leaves the vertex array's attributes intact; the element buffer
    // is not unbound, since that would remove it from the still-bound vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);

    buffers->vertexBytes = vertices.size() * sizeof(Vertex);
    buffers->indexCount = indices.size();
    buffers->quad = MeshQuad::FromVertices(vertices);
    NoteIndices(indices);
}

void Mesh::NoteIndices(const std::vector<std::uint32_t>& indices) {
    // Only an index list as long as quadIndices is copied for GetQuad; any other length clears the
    // flag.
    buffers->sixIndices = indices.size() == buffers->quadIndices.size();
    if (buffers->sixIndices) std::copy(indices.begin(), indices.end(), buffers->quadIndices.begin());
}

const MeshQuad* Mesh::GetQuad() const {
    if (!buffers || !buffers->sixIndices) return nullptr;
    // A quad is reported only when the recorded indices draw it whole; otherwise the result is
    // null.
    return buffers->quad.DrawnWholeBy(buffers->quadIndices) ? &buffers->quad : nullptr;
}

void Mesh::SetVertices(const std::vector<Vertex>& vertices) {
    if (!buffers) {
        Log(3, "Mesh Error: Cant change vertices! data has not been properly initialized. ");
        return;
    }
    const std::uint64_t bytes = vertices.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, buffers->vertexBuffer);
    // Growing reallocates; a smaller or equal list overwrites the start of the buffer and
    // vertexBytes keeps the larger size, so 8 vertices followed by 4 still leaves room for 8.
    if (bytes > buffers->vertexBytes) {
        glBufferData(GL_ARRAY_BUFFER, bytes, vertices.data(), GL_STREAM_DRAW);
        buffers->vertexBytes = bytes;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The quad follows the new vertices, while the noted indices stay.
    buffers->quad = MeshQuad::FromVertices(vertices);
}

void Mesh::SetIndices(const std::vector<std::uint32_t>& indices) {
    if (!buffers) {
        Log(3, "Mesh Error: Cant change indices! data has not been properly initialized. ");
        return;
    }
    const std::uint64_t bytes = indices.size() * sizeof(std::uint32_t);
    // The element binding belongs to the vertex array: bind that first, so the binding made here
    // cannot disturb whichever vertex array was bound before.
    glBindVertexArray(buffers->vertexArray);
    // indexCount is the last count, not the capacity: 6 indices, then 4, then 5 reallocates at 5
    // even though the buffer holds 6.
    if (indices.size() > buffers->indexCount) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, bytes, indices.data());
    glBindVertexArray(0);
    buffers->indexCount = indices.size();
    NoteIndices(indices);
}

void Mesh::SetDarkColors(const std::vector<glm::vec4>& colors) {
    if (!buffers) {
        Log(3, "Mesh Error: Cant change dark colors! data has not been properly initialized. ");
        return;
    }
    glBindVertexArray(buffers->vertexArray);
    if (colors.empty()) {
        // Empty input turns the attribute off but keeps the buffer for a later call.
        glDisableVertexAttribArray(DarkColorAttribute);
    } else {
        if (buffers->darkColorBuffer == 0) glGenBuffers(1, &buffers->darkColorBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffers->darkColorBuffer);
        glBufferData(GL_ARRAY_BUFFER, colors.size() * sizeof(glm::vec4), colors.data(),
                     GL_STREAM_DRAW);
        // Tightly packed vec4s from offset 0 of the dark colour buffer, recorded in the vertex
        // array.
        glVertexAttribPointer(DarkColorAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4),
                              nullptr);
        glEnableVertexAttribArray(DarkColorAttribute);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    glBindVertexArray(0);
    buffers->darkColorsEnabled = !colors.empty();
}

void Mesh::SetDrawRanges(const std::vector<MeshDrawRange>& ranges) {
    if (buffers) buffers->drawRanges = ranges;
}

const std::vector<MeshDrawRange>& Mesh::GetDrawRanges() const {
    static const std::vector<MeshDrawRange> none;
    return buffers ? buffers->drawRanges : none;
}

namespace {

// Copies count elements out of the buffer bound to target, mapped read-only.
template <class T>
std::vector<T> ReadBack(GLenum target, std::uint64_t count) {
    std::vector<T> result;
    const void* mapped = glMapBuffer(target, GL_READ_ONLY);
    // A failed mapping yields an empty vector rather than count default elements.
    if (mapped) {
        result.resize(count);
        std::memcpy(result.data(), mapped, count * sizeof(T));
        glUnmapBuffer(target);
    }
    return result;
}

}  // namespace

std::vector<Vertex> Mesh::GetVertices() const {
    if (!buffers) return {};
    glBindBuffer(GL_ARRAY_BUFFER, buffers->vertexBuffer);
    std::vector<Vertex> vertices =
        ReadBack<Vertex>(GL_ARRAY_BUFFER, buffers->vertexBytes / sizeof(Vertex));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return vertices;
}

std::vector<std::uint32_t> Mesh::GetIndices() const {
    if (!buffers) return {};
    // The index buffer is reached through the vertex array's element binding.
    glBindVertexArray(buffers->vertexArray);
    std::vector<std::uint32_t> indices =
        ReadBack<std::uint32_t>(GL_ELEMENT_ARRAY_BUFFER, buffers->indexCount);
    glBindVertexArray(0);
    return indices;
}

}  // namespace Graphics
