#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Graphics {

// The vertex of every mesh, tightly packed: a GPU format that the vertex arrays declare as
// attribute 0 (position), 1 (texture coordinates) and 2 (colour), all floats.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{0.0f};
};

static_assert(sizeof(Vertex) == 36, "Vertex is a GPU format: 36 bytes, tightly packed");
static_assert(offsetof(Vertex, position) == 0);
static_assert(offsetof(Vertex, uv) == 12);
static_assert(offsetof(Vertex, color) == 20);

}  // namespace Graphics

namespace Graphics {

// How a vertex array reads Vertex: one entry per attribute, in attribute order. Every vertex array
// built over Vertex declares exactly these.
struct VertexAttribute {
    unsigned index;
    int components;
    std::size_t offset;
};

inline constexpr VertexAttribute VertexAttributes[] = {
    {0, 3, offsetof(Vertex, position)},
    {1, 2, offsetof(Vertex, uv)},
    {2, 4, offsetof(Vertex, color)},
};

// Declares and enables VertexAttributes on the bound vertex array, reading the buffer bound to
// GL_ARRAY_BUFFER.
void DeclareVertexAttributes();
// Declares and enables count float attributes on vertexArray, each reading the buffer at binding.
void DeclareVertexAttributes(std::uint32_t vertexArray, const VertexAttribute* attributes,
                             std::size_t count, std::uint32_t binding);

}  // namespace Graphics
