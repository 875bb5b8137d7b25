#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

class RenderTexture;

namespace Graphics {

class Material;
class Mesh;
struct RecolourArea;
struct Shader;

// Brings up the window, the GL context and every graphics store, in this order: window and
// context, built-in textures, every shader in "Shaders", the standing GL state (depth test
// GL_LESS, blending GL_SRC_ALPHA / GL_ONE_MINUS_SRC_ALPHA), the built-in meshes. Returns false,
// with the reason written out, when the window cannot be made or "Shaders" cannot be read; the
// caller then ends the program with exit code 1. Runs once per process.
[[nodiscard]] bool Init(int width, int height, const std::string& title);

// Releases, in this order: the viewport render texture, every render target, every Spine asset,
// the shaders, the meshes, the textures, the window.
void Exit();

// The output the screen draws go to: a render texture (the editor's game view) or null for the
// window. Not owned.
void SetViewportRenderTexture(RenderTexture* target);
// The output's size in pixels.
glm::vec2 GetViewportSize();
// The size of the GL viewport the next draws fill, in pixels.
glm::ivec2 GetDrawingSize();

// The draws below bind the target's framebuffer, draw, and leave framebuffer 0 and vertex array 0
// bound. A material without shader, a disabled material, a shader without program or a mesh
// without indices draws nothing.
void DrawMesh(const Material& material, const Mesh& mesh, const RenderTexture& target);
// The same draw, as primitive, onto the output: the viewport render texture when one is set,
// else the window.
void DrawToOutput(const Material& material, const Mesh& mesh, std::uint32_t primitive);
// The same draw through a bare shader, onto the framebuffer given (a target's or the output's).
void DrawMeshWithShader(const Shader* shader, const Mesh& mesh, std::uint32_t primitive,
                        std::uint32_t framebuffer);
// Where a frame without a camera target of its own goes: the viewport render texture's framebuffer
// when one is set, else the framebuffer bound now (the window's, unless the caller bound another).
std::uint32_t GetOutputFramebuffer();

// Composite source's first colour texture, which holds premultiplied colour, over destination (or
// the output) with the shader "engine_ScreenTexture" on "unit_square": blending (GL_ONE,
// GL_ONE_MINUS_SRC_ALPHA) and no depth test during the copy; then depth test GL_LESS with writes
// on (enabled again when it was) and the caller's blend function again.
void Blit(const RenderTexture& source, const RenderTexture& destination);
void BlitToScreen(const RenderTexture& source);
// The same in one pass for up to MaxCompositeLayers layers of one size, lowest first, each over
// the ones below, onto framebuffer.
constexpr int MaxCompositeLayers = 3;
void CompositeLayers(const RenderTexture* const* layers, int count, std::uint32_t framebuffer);
// A full-screen pass: material's shader on "unit_square" into destination, with source's colour
// texture colorIndex on unit 0. The depth state is the caller's.
void BlitWithMaterial(const RenderTexture& source, const RenderTexture& destination,
                      const Material& material, unsigned colorIndex);
// Whether the material's shader can recolour a picture in place: it has a program that reads no
// image (its file names RECOLOUR_IN_PLACE).
bool CanRecolourInPlace(const Material& material);
// A recolouring pass (PostProcessingPass::PrepareRecolour) drawn over what framebuffer holds, in
// place, through its shader's in-place program, which reads no image: for each pixel it gives the
// colour to add (its first output) and the share of the colour below that stays (its second
// output, by dual-source blending); the pixel's coverage rises to the first output's alpha. The
// area's dark part (RecolourArea) is cleared to opaque black, and only its drawn rectangles are
// drawn, in fractions of the viewport. No depth test; the caller's blend state, depth test and
// scissor are kept. Nothing happens when the material cannot recolour in place.
void RecolourInPlace(const Material& material, const RecolourArea& area, std::uint32_t framebuffer);
// The layer's first colour texture recoloured by a recolouring pass's material, composited over
// framebuffer as Blit does: the pass and the composite in one draw.
void CompositeRecoloured(const RenderTexture& layer, const Material& material,
                         std::uint32_t framebuffer);
// Both recolour draws above of the material onto framebuffer, made to cover no pixel: a software
// rasteriser builds its code for a draw at the first one, which would hold up the first frame of
// a fade or of the low-health vignette by a tenth of a second or more.
void PrepareRecolourDraws(const RenderTexture& layer, const Material& material,
                          std::uint32_t framebuffer);

// Binds source's colour texture colorIndex (0 when source is not generated or has no such texture)
// on texture unit `unit` for a pass that reads a second image, then makes unit 0 active again.
void BindColorTextureOnUnit(const RenderTexture& source, unsigned colorIndex, unsigned unit);
// Leaves texture unit `unit` empty and unit 0 active.
void UnbindTextureUnit(unsigned unit);

}  // namespace Graphics
