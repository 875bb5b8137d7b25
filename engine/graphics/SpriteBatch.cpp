#include "engine/graphics/SpriteBatch.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>
#include <string>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRangeDraw.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Vertex.h"

namespace Graphics {

namespace {

const std::string InstancingUniform = "SpriteInstances";
const std::string ModelUniform = "Model";

// The vertex array's two buffer bindings: the mesh's vertices, and the instances.
constexpr GLuint MeshBinding = 0;
constexpr GLuint InstanceBinding = 1;
// The model matrix takes four attribute locations, one per column, and the tint the next one; they
// start above the mesh's attributes and its dark colour (DarkColorAttribute), which sprites leave
// off.
constexpr GLuint FirstInstanceAttribute = 8;
constexpr GLuint InstanceAttributeCount = 5;

bool IsDrawable(const Material& material, const Mesh& mesh) {
    return material.HasShaderProgram() && material.IsEnabled() && mesh.GetIndexCount() > 0;
}

bool HasInstancing(const Shader& shader) {
    return shader.UniformLocation(InstancingUniform) != -1;
}

// Per-range blends and textures and the dark colour stream live in the mesh's own vertex array and
// draw list, which the instance vertex array does not read.
bool DrawsInstanced(const Shader& shader, const Mesh& mesh) {
    return HasInstancing(shader) && mesh.GetDrawRanges().empty() && !mesh.HasDarkColors();
}

void SetModel(const Material& material, const glm::mat4& model) {
    glUniformMatrix4fv(material.GetShader()->UniformLocation(ModelUniform), 1, GL_FALSE,
                       glm::value_ptr(model));
}

}  // namespace

void SpriteBatch::Add(const Material& material, const Mesh& mesh, const glm::mat4& model,
                      bool writesDepth) {
    if (!IsDrawable(material, mesh)) return;
    const auto index = static_cast<std::uint32_t>(instances.size());
    instances.push_back(Instance{model, material.GetTint().ToVec4()});
    if (JoinsLastRun(material, mesh, writesDepth)) {
        ++runs.back().count;
        return;
    }
    runs.push_back(
        Run{&material, &mesh, index, 1, DrawsInstanced(*material.GetShader(), mesh), writesDepth});
}

bool SpriteBatch::JoinsLastRun(const Material& material, const Mesh& mesh, bool writesDepth) const {
    if (runs.empty()) return false;
    const Run& last = runs.back();
    return last.instanced && last.writesDepth == writesDepth &&
           mesh.SharesBuffersWith(*last.mesh) &&
           (&material == last.material || material.DrawsLike(*last.material));
}

void SpriteBatch::Draw(const RenderTexture& target) {
    Draw(target.GetFramebuffer());
}

void SpriteBatch::Draw(std::uint32_t framebuffer) {
    drawCalls = 0;
    if (runs.empty()) return;
    if (vertexArray == 0) CreateObjects();
    instanceOffset = instanceStream.Upload(instances.data(), instances.size() * sizeof(Instance));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    depthWrites = runs.front().writesDepth;
    glDepthMask(depthWrites ? GL_TRUE : GL_FALSE);
    for (const Run& run : runs) DrawRun(run);
    FinishDraw();
}

void SpriteBatch::DrawRun(const Run& run) {
    if (run.writesDepth != depthWrites) {
        glDepthMask(run.writesDepth ? GL_TRUE : GL_FALSE);
        depthWrites = run.writesDepth;
    }
    const Material& material = *run.material;
    if (material.GetShader() != boundShader) {
        UseProgram(material);
    } else if (!FindsStateSet(run)) {
        material.Bind();
    }
    SetInstancing(run.instanced);
    boundMaterial = &material;
    usedPrograms[boundProgram].lastMaterial = &material;

    const auto indexCount = static_cast<GLsizei>(run.mesh->GetIndexCount());
    usedPrograms[boundProgram].lastModel = run.first + run.count - 1;
    if (!run.instanced) {
        SetModel(material, instances[run.first].model);
        glBindVertexArray(run.mesh->GetVertexArray());
        boundMesh = 0;
        drawCalls += DrawMeshIndices(material, *run.mesh, GL_TRIANGLES);
        return;
    }
    if (boundMesh != run.mesh->GetVertexArray()) {
        glBindVertexArray(vertexArray);
        glVertexArrayVertexBuffer(vertexArray, MeshBinding, run.mesh->GetVertexBuffer(), 0,
                                  sizeof(Vertex));
        glVertexArrayElementBuffer(vertexArray, run.mesh->GetIndexBuffer());
        boundMesh = run.mesh->GetVertexArray();
    }
    glVertexArrayVertexBuffer(vertexArray, InstanceBinding, instanceStream.GetName(),
                              static_cast<GLintptr>(instanceOffset + run.first * sizeof(Instance)),
                              sizeof(Instance));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(run.count));
    ++drawCalls;
}

// A run split from the last one by its mesh alone: the tints come per instance, and the rest of
// the material's state is what the last run set.
bool SpriteBatch::FindsStateSet(const Run& run) const {
    return run.instanced && boundMaterial != nullptr && run.material->DrawsLike(*boundMaterial);
}

// Every material of a shader sets all of its properties, so none needs unbinding in between.
void SpriteBatch::UseProgram(const Material& material) {
    boundShader = material.GetShader();
    glUseProgram(boundShader->program);
    boundProgram = 0;
    while (boundProgram < usedPrograms.size() && usedPrograms[boundProgram].shader != boundShader) {
        ++boundProgram;
    }
    if (boundProgram == usedPrograms.size()) {
        usedPrograms.push_back(UsedProgram{boundShader, false, &material, 0});
    }
    material.Bind();
}

// A shader without the uniform never draws instanced, so its value stays false.
void SpriteBatch::SetInstancing(bool instanced) {
    UsedProgram& used = usedPrograms[boundProgram];
    if (used.instancing == instanced) return;
    glUniform1i(boundShader->UniformLocation(InstancingUniform), instanced ? 1 : 0);
    used.instancing = instanced;
}

// Leaves every program used as other users expect it: its default values, no instancing, and
// the model of the last sprite it drew, as when every sprite set its own.
void SpriteBatch::ReleasePrograms() {
    for (const UsedProgram& used : usedPrograms) {
        glUseProgram(used.shader->program);
        used.lastMaterial->Unbind();
        if (used.instancing) glUniform1i(used.shader->UniformLocation(InstancingUniform), 0);
        SetModel(*used.lastMaterial, instances[used.lastModel].model);
    }
    usedPrograms.clear();
    boundMaterial = nullptr;
    boundShader = nullptr;
}

void SpriteBatch::FinishDraw() {
    instanceStream.FenceUploads();
    ReleasePrograms();
    boundMesh = 0;
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    instances.clear();
    runs.clear();
}

void SpriteBatch::CreateObjects() {
    glCreateVertexArrays(1, &vertexArray);
    DeclareVertexAttributes(vertexArray, VertexAttributes, std::size(VertexAttributes),
                            MeshBinding);
    for (GLuint column = 0; column < InstanceAttributeCount; ++column) {
        const GLuint attribute = FirstInstanceAttribute + column;
        glEnableVertexArrayAttrib(vertexArray, attribute);
        glVertexArrayAttribFormat(vertexArray, attribute, 4, GL_FLOAT, GL_FALSE,
                                  static_cast<GLuint>(column * sizeof(glm::vec4)));
        glVertexArrayAttribBinding(vertexArray, attribute, InstanceBinding);
    }
    glVertexArrayBindingDivisor(vertexArray, InstanceBinding, 1);
}

void SpriteBatch::Release() {
    if (vertexArray == 0) return;
    glDeleteVertexArrays(1, &vertexArray);
    instanceStream.Release();
    vertexArray = 0;
}

}  // namespace Graphics
