#include "engine/graphics/Graphics.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/common.hpp>

#include "engine/graphics/AnimationManager.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/MeshRangeDraw.h"
#include "engine/graphics/RecolourArea.h"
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

// A full-screen draw over an output: no depth test while it runs, then depth test GL_LESS with
// writes on (enabled again when it was) and the caller's blend function and equation again.
class ScreenDrawState {
public:
    ScreenDrawState() {
        glGetIntegerv(GL_BLEND_SRC_RGB, &blend[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &blend[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blend[3]);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation[0]);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &equation[1]);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        glDisable(GL_DEPTH_TEST);
    }
    ~ScreenDrawState() {
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
        if (depthTest) glEnable(GL_DEPTH_TEST);
        glBlendFuncSeparate(blend[0], blend[1], blend[2], blend[3]);
        glBlendEquationSeparate(equation[0], equation[1]);
    }
    ScreenDrawState(const ScreenDrawState&) = delete;
    ScreenDrawState& operator=(const ScreenDrawState&) = delete;

private:
    GLint blend[4] = {};
    GLint equation[2] = {};
    GLboolean depthTest = GL_FALSE;
};

// Dual-source blending allows a single draw buffer, and a render target's framebuffer enables two
// (RenderTexture::GenerateTexture): its second colour texture is left out for the draw.
class FirstDrawBufferOnly {
public:
    explicit FirstDrawBufferOnly(GLuint framebuffer) : framebuffer(framebuffer) {
        if (framebuffer != 0) glNamedFramebufferDrawBuffer(framebuffer, GL_COLOR_ATTACHMENT0);
    }
    ~FirstDrawBufferOnly() {
        if (framebuffer == 0) return;
        const GLenum both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glNamedFramebufferDrawBuffers(framebuffer, 2, both);
    }
    FirstDrawBufferOnly(const FirstDrawBufferOnly&) = delete;
    FirstDrawBufferOnly& operator=(const FirstDrawBufferOnly&) = delete;

private:
    GLuint framebuffer;
};

// The composite shared by Blit, BlitToScreen and CompositeLayers. The layers hold premultiplied
// colour (see Material::Bind), so the result goes over what the destination holds with "one, one
// minus its alpha": a texel still at the clear value leaves the destination as it was.
void DrawScreenCopy(const Shader& screen, const RenderTexture* const* layers, int count,
                    GLuint framebuffer) {
    count = std::clamp(count, 1, MaxCompositeLayers);
    const ScreenDrawState state;
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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
}

// A recolouring pass's material drawn onto framebuffer by program (its shader's own, or its
// in-place program), reading `texture` on unit 0, with the blending the caller sets once the
// material is bound; draw issues the draws of the full-screen square.
template <class SetBlending, class Draw>
void DrawRecolour(const Material& material, std::uint32_t program, GLuint texture,
                  GLuint framebuffer, SetBlending setBlending, Draw draw) {
    const Mesh square = UnitSquare();
    if (!CanDraw(material) || program == Shader::NoProgram || square.GetIndexCount() == 0) return;
    const ScreenDrawState state;
    const FirstDrawBufferOnly drawBuffer(framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindVertexArray(square.GetVertexArray());
    glUseProgram(program);
    material.Bind();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    setBlending();
    draw(square.GetIndexCount());
    material.Unbind();
    glBindTexture(GL_TEXTURE_2D, 0);
    Unbind();
}

// The in-place program adds its first output to the share of the colour below that its second
// output keeps (dual-source blending); the pixel's coverage rises to the first output's alpha.
void SetInPlaceBlending() {
    glBlendFuncSeparate(GL_ONE, GL_SRC1_COLOR, GL_ONE, GL_ONE);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
}

// The scissor box and test as the caller had them, put back at the end of the scope.
class ScissorState {
public:
    ScissorState() {
        glGetIntegerv(GL_SCISSOR_BOX, box);
        enabled = glIsEnabled(GL_SCISSOR_TEST);
        glEnable(GL_SCISSOR_TEST);
    }
    ~ScissorState() {
        glScissor(box[0], box[1], box[2], box[3]);
        if (!enabled) glDisable(GL_SCISSOR_TEST);
    }
    ScissorState(const ScissorState&) = delete;
    ScissorState& operator=(const ScissorState&) = delete;

private:
    GLint box[4] = {};
    GLboolean enabled = GL_FALSE;
};

// Scissors to the pixels of the viewport (x, y, width, height) whose centres lie in a rectangle
// in fractions of it, (left, bottom, right, top), its right and top edges left out: the pixels a
// shader working at pixel centres changes there, each pixel in one of rectangles that meet at an
// edge. Returns false when there is none.
bool ScissorTo(const RecolourArea::Rectangle& rectangle, const GLint viewport[4]) {
    const glm::vec2 size(static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
    const glm::vec2 low = glm::clamp(glm::ceil(glm::vec2(rectangle.x, rectangle.y) * size - 0.5f),
                                     glm::vec2(0.0f), size);
    const glm::vec2 high = glm::clamp(glm::ceil(glm::vec2(rectangle.z, rectangle.w) * size - 0.5f),
                                      glm::vec2(0.0f), size);
    if (high.x <= low.x || high.y <= low.y) return false;
    glScissor(viewport[0] + static_cast<GLint>(low.x), viewport[1] + static_cast<GLint>(low.y),
              static_cast<GLsizei>(high.x - low.x), static_cast<GLsizei>(high.y - low.y));
    return true;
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

glm::ivec2 GetDrawingSize() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return {viewport[2], viewport[3]};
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

bool CanRecolourInPlace(const Material& material) {
    return CanDraw(material) && material.GetShader()->HasInPlaceProgram();
}

// The dark part is one scissored clear of the first colour buffer, the only one the draws change;
// the rest is drawn only where the pass may change a pixel.
void RecolourInPlace(const Material& material, const RecolourArea& area,
                     std::uint32_t framebuffer) {
    if (!CanRecolourInPlace(material)) return;
    static const GLfloat OpaqueBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const ScissorState scissor;
    if (ScissorTo(area.dark, viewport)) {
        glClearNamedFramebufferfv(framebuffer, GL_COLOR, 0, OpaqueBlack);
    }
    if (area.drawnCount == 0) return;
    DrawRecolour(material, material.GetShader()->inPlaceProgram, 0, framebuffer, SetInPlaceBlending,
                 [&](std::uint64_t indexCount) {
                     for (int index = 0; index < area.drawnCount; ++index) {
                         const auto& drawn = area.drawn[static_cast<std::size_t>(index)];
                         if (ScissorTo(drawn, viewport)) {
                             DrawElements(GL_TRIANGLES, indexCount);
                         }
                     }
                 });
}

void CompositeRecoloured(const RenderTexture& layer, const Material& material,
                         std::uint32_t framebuffer) {
    if (!CanDraw(material)) return;
    DrawRecolour(
        material, material.GetShader()->program, ColorTexture(layer, 0), framebuffer,
        [] { glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); },
        [](std::uint64_t indexCount) { DrawElements(GL_TRIANGLES, indexCount); });
}

void PrepareRecolourDraws(const RenderTexture& layer, const Material& material,
                          std::uint32_t framebuffer) {
    const ScissorState scissor;
    glScissor(0, 0, 0, 0);
    if (CanRecolourInPlace(material)) {
        DrawRecolour(material, material.GetShader()->inPlaceProgram, 0, framebuffer,
                     SetInPlaceBlending,
                     [](std::uint64_t indexCount) { DrawElements(GL_TRIANGLES, indexCount); });
    }
    CompositeRecoloured(layer, material, framebuffer);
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
