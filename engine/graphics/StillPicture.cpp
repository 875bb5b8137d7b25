/*
 * Describes each frame's draws as a byte key and keeps a copy of the output once two frames
 * running describe the same. BeginKey empties the key; Add, AddBytes, AddMaterial and AddMesh
 * append to it. KeepIfStill compares it with the previous frame's key and either moves it into
 * lastKey or copies the framebuffer into picture and moves the key into keptKey. Matches compares
 * the key being built with keptKey. Show copies picture back onto the output.
 */
#include "engine/graphics/StillPicture.h"

#include <epoxy/gl.h>

#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialProperty.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"

namespace Graphics {

namespace {

#ifdef VONN_EDITOR
constexpr bool KeptByDefault = false;
#else
constexpr bool KeptByDefault = true;
#endif

// A function-local static, set up on its first call.
bool& Enabled() {
    static bool enabled = KeptByDefault;
    return enabled;
}

// The size of the value a property of that GL type holds; a texture is added by its GL name.
std::size_t ValueSize(unsigned glType) {
    switch (glType) {
        case GL_INT:
            return sizeof(int);
        case GL_FLOAT:
            return sizeof(float);
        case GL_BOOL:
            return sizeof(bool);
        case GL_FLOAT_VEC3:
            return sizeof(glm::vec3);
        case GL_FLOAT_VEC4:
            return sizeof(glm::vec4);
        default:
            return 0;
    }
}

// The whole picture, pixel for pixel, with nothing in the way: the clears leave the scissor test
// on with their own target's rectangle.
void CopyWhole(GLuint from, GLuint to, glm::ivec2 size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glScissor(0, 0, size.x, size.y);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER sets the read and the draw binding together, so both are left at 0.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

bool StillPicture::IsEnabled() {
    return Enabled();
}

void StillPicture::SetEnabled(bool enabled) {
    Enabled() = enabled;
}

void StillPicture::BeginKey() {
    key.clear();
}

void StillPicture::AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    key.insert(key.end(), bytes, bytes + size);
}

void StillPicture::AddMaterial(const Material& material) {
    // The material's address stands for its identity, so two materials with equal state still give
    // different keys.
    Add(&material);
    const Shader* shader = material.GetShader();
    Add(shader);
    // The program name goes in beside the shader's address, so a program rebuilt under the same
    // Shader object changes the key.
    Add(shader != nullptr ? shader->program : 0u);
    Add(material.GetBlendMode());
    Add(material.IsEnabled());
    const Color tint = material.GetTint();
    Add(glm::vec4(tint.r, tint.g, tint.b, tint.a));
    for (const auto& [name, property] : material.GetProperties()) {
        const unsigned type = property->GetGLType();
        Add(type);
        if (type == GL_SAMPLER_2D) {
            // A texture goes in by its GL name only.
            Add(static_cast<const Texture*>(property->GetData())->GetID());
        } else if (type == GL_RGBA) {
            const auto* colour = static_cast<const Color*>(property->GetData());
            Add(glm::vec4(colour->r, colour->g, colour->b, colour->a));
        } else {
            // A type ValueSize does not list adds zero bytes, so only its type enters the key.
            AddBytes(property->GetData(), ValueSize(type));
        }
    }
}

void StillPicture::AddMesh(const Mesh& mesh) {
    Add(mesh.GetVertexArray());
    Add(mesh.GetIndexCount());
    Add(mesh.HasDarkColors());
}

bool StillPicture::Matches() const {
    return kept && key == keptKey;
}

void StillPicture::KeepIfStill(std::uint32_t framebuffer, glm::ivec2 size) {
    // A new key becomes lastKey, and the old lastKey's storage is cleared by the next BeginKey.
    if (key != lastKey) {
        // Swapped, not copied: the keys' storage is reused from frame to frame.
        key.swap(lastKey);
        return;
    }
    picture.Resize(size.x, size.y);
    picture.GenerateTexture();
    // Without a target nothing is kept and key still equals lastKey, so the next frame with the
    // same key tries again.
    if (!picture.IsGenerated()) return;
    CopyWhole(framebuffer, picture.GetFramebuffer(), size);
    keptKey.swap(key);
    kept = true;
}

void StillPicture::Show(std::uint32_t framebuffer) const {
    CopyWhole(picture.GetFramebuffer(), framebuffer, {picture.GetWidth(), picture.GetHeight()});
}

void StillPicture::Forget() {
    kept = false;
    key.clear();
    lastKey.clear();
    keptKey.clear();
}

void StillPicture::Release() {
    Forget();
    picture.DeleteTexture();
}

}  // namespace Graphics
