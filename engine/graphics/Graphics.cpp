#include "engine/graphics/Graphics.h"

#include <epoxy/gl.h>

#include "engine/graphics/AnimationManager.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/MeshRangeDraw.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/Window.h"

namespace Graphics {

namespace {

RenderTexture*& ViewportTarget() {
    static RenderTexture* target = nullptr;
    return target;
}

// The screen draws look their mesh and shader up once; the records stay put until shutdown.
// The square and the shader are looked up on each draw, never kept: graphics started again (after
// Exit) make new ones, and a kept handle would name GL objects of the ended context.
Mesh UnitSquare() {
    return MeshManager::GetMesh("unit_square");
}

const std::string SecondLayerUniform = "secondLayer";
const std::string ThirdLayerUniform = "thirdLayer";
const std::string LayerCountUniform = "LayerCount";

const Shader* ScreenShader() {
    return ShaderManager::GetShader("engine_ScreenTexture");
}

bool HasProgram(const Shader* shader) {
    return shader && shader->HasProgram();
}

bool CanDraw(const Material& material) {
    return HasProgram(material.GetShader()) && material.IsEnabled();
}

GLuint ColorTexture(const RenderTexture& target, unsigned index) {
    const auto& textures = target.GetColorTextures();
    return target.IsGenerated() && index < textures.size() ? textures[index] : 0;
}

void DrawElements(GLenum primitive, std::uint64_t indexCount) {
    glDrawElements(primitive, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
}

void Unbind() {
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void DrawMaterialMesh(const Material& material, const Mesh& mesh, GLenum primitive,
                      GLuint framebuffer) {
    if (!CanDraw(material) || mesh.GetIndexCount() == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindVertexArray(mesh.GetVertexArray());
    glUseProgram(material.GetShader()->program);
    material.Bind();
    DrawMeshIndices(material, mesh, primitive);
    material.Unbind();
    Unbind();
}

// The composite shared by Blit, BlitToScreen and CompositeLayers. The layers hold premultiplied
// colour (see Material::Bind), so the result goes over what the destination holds with "one, one
// minus its alpha": a texel still at the clear value leaves the destination as it was. The
// caller's blend function is restored afterwards.
void DrawScreenCopy(const Shader& screen, const RenderTexture* const* layers, int count,
                    GLuint framebuffer) {
    count = std::clamp(count, 1, MaxCompositeLayers);
    GLint blend[4] = {};
    glGetIntegerv(GL_BLEND_SRC_RGB, &blend[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blend[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blend[3]);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(screen.program);
    // Set at every use: the editor's shader reload replaces the program, whose samplers then all
    // read unit 0.
    glUniform1i(screen.UniformLocation(SecondLayerUniform), 1);
    glUniform1i(screen.UniformLocation(ThirdLayerUniform), 2);
    glUniform1i(screen.UniformLocation(LayerCountUniform), count);
    for (int layer = count - 1; layer >= 0; --layer) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(layer));
        glBindTexture(GL_TEXTURE_2D, ColorTexture(*layers[layer], 0));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const Mesh square = UnitSquare();
    glBindVertexArray(square.GetVertexArray());
    DrawElements(GL_TRIANGLES, square.GetIndexCount());
    Unbind();
    for (int layer = count - 1; layer > 0; --layer) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(layer));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    glBlendFuncSeparate(blend[0], blend[1], blend[2], blend[3]);
}

GLuint BoundFramebuffer() {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
}

}  // namespace

bool Init(int width, int height, const std::string& title) {
    if (!Window::Create(width, height, title.c_str())) return false;
    TextureManager::CreateBuiltinTextures();
    if (!ShaderManager::LoadAllShaders()) {
        TextureManager::Shutdown();
        Window::Shutdown();
        return false;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    MeshManager::CreateBuiltInMeshes();
    return true;
}

void Exit() {
    SetViewportRenderTexture(nullptr);
    RenderTexture::DeleteAll();
    AnimationManager::UnloadAll();
    ShaderManager::DeleteAllShaders();
    MeshManager::Clear();
    DebugDraw::ResetMesh();
    TextureManager::Shutdown();
    Window::Shutdown();
}

void SetViewportRenderTexture(RenderTexture* target) {
    ViewportTarget() = target;
}

glm::vec2 GetViewportSize() {
    if (const RenderTexture* target = ViewportTarget()) {
        return {static_cast<float>(target->GetWidth()), static_cast<float>(target->GetHeight())};
    }
    return Window::GetFramebufferSize();
}

void DrawMesh(const Material& material, const Mesh& mesh, const RenderTexture& target) {
    DrawMaterialMesh(material, mesh, GL_TRIANGLES, target.GetFramebuffer());
}

void DrawToOutput(const Material& material, const Mesh& mesh, std::uint32_t primitive) {
    const RenderTexture* viewport = ViewportTarget();
    DrawMaterialMesh(material, mesh, primitive, viewport ? viewport->GetFramebuffer() : 0);
}

void DrawMeshWithShader(const Shader* shader, const Mesh& mesh, std::uint32_t primitive,
                        std::uint32_t framebuffer) {
    if (!HasProgram(shader)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindVertexArray(mesh.GetVertexArray());
    glUseProgram(shader->program);
    DrawElements(primitive, mesh.GetIndexCount());
    Unbind();
}

std::uint32_t GetOutputFramebuffer() {
    const RenderTexture* viewport = ViewportTarget();
    return viewport ? viewport->GetFramebuffer() : BoundFramebuffer();
}

void CompositeLayers(const RenderTexture* const* layers, int count, std::uint32_t framebuffer) {
    const Shader* screen = ScreenShader();
    if (HasProgram(screen) && count > 0) DrawScreenCopy(*screen, layers, count, framebuffer);
}

void Blit(const RenderTexture& source, const RenderTexture& destination) {
    const RenderTexture* layer = &source;
    CompositeLayers(&layer, 1, destination.GetFramebuffer());
}

void BlitToScreen(const RenderTexture& source) {
    const RenderTexture* layer = &source;
    CompositeLayers(&layer, 1, GetOutputFramebuffer());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void BlitWithMaterial(const RenderTexture& source, const RenderTexture& destination,
                      const Material& material, unsigned colorIndex) {
    const Mesh square = UnitSquare();
    if (!CanDraw(material) || square.GetIndexCount() == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, destination.GetFramebuffer());
    glBindVertexArray(square.GetVertexArray());
    glUseProgram(material.GetShader()->program);
    material.Bind();
    // The source replaces whatever texture the material put on unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, ColorTexture(source, colorIndex));
    DrawElements(GL_TRIANGLES, square.GetIndexCount());
    material.Unbind();
    Unbind();
}

namespace {
void BindOnUnit(unsigned unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
}
}  // namespace

void BindColorTextureOnUnit(const RenderTexture& source, unsigned colorIndex, unsigned unit) {
    BindOnUnit(unit, ColorTexture(source, colorIndex));
}

void UnbindTextureUnit(unsigned unit) {
    BindOnUnit(unit, 0);
}

}  // namespace Graphics
