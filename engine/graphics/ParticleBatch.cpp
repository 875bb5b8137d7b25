#include "engine/graphics/ParticleBatch.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <iterator>

#include "engine/graphics/Material.h"
#include "engine/graphics/Particle.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/UnitSquare.h"
#include "engine/graphics/Vertex.h"

namespace Graphics {

namespace {

// The vertex array's two buffer bindings: the quad's vertices, and the instances.
constexpr GLuint QuadBinding = 0;
constexpr GLuint InstanceBinding = 1;

}  // namespace

void ParticleBatch::Add(const Material& material, const Particle& particle) {
    if (!material.HasShaderProgram()) return;
    if (!JoinsLastRun(material)) {
        runs.push_back(Run{&material, static_cast<std::uint32_t>(instances.size()), 0});
    }
    ++runs.back().count;
    lastMaterial = &material;
    instances.push_back(Instance{
        particle.position, particle.colour.ToVec4(),
        glm::vec3(static_cast<float>(particle.size.x), static_cast<float>(particle.size.y), 1.0f)});
}

// The particle shader has no instanced tint: emitters of different tints draw apart.
// A material that joined the last run is not compared again for each of its particles.
bool ParticleBatch::JoinsLastRun(const Material& material) const {
    if (runs.empty()) return false;
    if (&material == lastMaterial) return true;
    const Material& last = *runs.back().material;
    return &last == &material || (last.DrawsLike(material) && last.GetTint() == material.GetTint());
}

void ParticleBatch::Draw(std::uint32_t framebuffer) {
    drawCalls = 0;
    if (runs.empty()) return;
    if (vertexArray == 0) CreateObjects();
    const std::size_t offset =
        instanceStream.Upload(instances.data(), instances.size() * sizeof(Instance));
    glVertexArrayVertexBuffer(vertexArray, InstanceBinding, instanceStream.GetName(),
                              static_cast<GLintptr>(offset), sizeof(Instance));
    // One binding for the whole frame's particles: a software rasteriser finishes the work queued
    // so far whenever the framebuffer changes.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindVertexArray(vertexArray);
    const auto indexCount = static_cast<GLsizei>(UnitSquareIndices.size());
    for (const Run& run : runs) {
        const Material& material = *run.material;
        glUseProgram(material.GetShader()->program);
        material.Bind();
        glDrawElementsInstancedBaseInstance(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                                            static_cast<GLsizei>(run.count), run.first);
        material.Unbind();
        ++drawCalls;
    }
    instanceStream.FenceUploads();
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    instances.clear();
    runs.clear();
    lastMaterial = nullptr;
}

// Attributes 0 to 2 read the quad as every mesh is read; 3 to 5 read each instance's position,
// colour and scale.
void ParticleBatch::CreateObjects() {
    glCreateVertexArrays(1, &vertexArray);
    glCreateBuffers(1, &quadVertices);
    glCreateBuffers(1, &quadIndices);
    glNamedBufferData(quadVertices,
                      static_cast<GLsizeiptr>(UnitSquareVertices.size() * sizeof(Vertex)),
                      UnitSquareVertices.data(), GL_STATIC_DRAW);
    glNamedBufferData(quadIndices,
                      static_cast<GLsizeiptr>(UnitSquareIndices.size() * sizeof(std::uint32_t)),
                      UnitSquareIndices.data(), GL_STATIC_DRAW);
    glVertexArrayVertexBuffer(vertexArray, QuadBinding, quadVertices, 0, sizeof(Vertex));
    glVertexArrayElementBuffer(vertexArray, quadIndices);
    DeclareVertexAttributes(vertexArray, VertexAttributes, std::size(VertexAttributes),
                            QuadBinding);
    const VertexAttribute instanceAttributes[] = {{3, 3, offsetof(Instance, position)},
                                                  {4, 4, offsetof(Instance, colour)},
                                                  {5, 3, offsetof(Instance, scale)}};
    DeclareVertexAttributes(vertexArray, instanceAttributes, std::size(instanceAttributes),
                            InstanceBinding);
    glVertexArrayBindingDivisor(vertexArray, InstanceBinding, 1);
}

void ParticleBatch::Release() {
    if (vertexArray == 0) return;
    glDeleteVertexArrays(1, &vertexArray);
    const GLuint buffers[] = {quadVertices, quadIndices};
    glDeleteBuffers(2, buffers);
    instanceStream.Release();
    vertexArray = quadVertices = quadIndices = 0;
}

}  // namespace Graphics
