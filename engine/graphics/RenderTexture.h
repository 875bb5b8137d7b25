#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

// An off-screen render target: a framebuffer with one or more colour textures (texture i at
// GL_COLOR_ATTACHMENT0 + i) and a depth-stencil renderbuffer. Its GL objects are made lazily by
// GenerateTexture and owned by this object alone: a copy (constructed or assigned) takes the size
// and colour count but no GL objects, and is not generated.
//
// Every live instance is listed in a process-wide registry, so graphics shutdown can release all
// GL objects at once (DeleteAll). Generating, resizing, clearing and deleting need the GL context.
class RenderTexture {
public:
    RenderTexture();
    RenderTexture(const RenderTexture& other);
    // Releases this target's own GL objects first; never shares GL names with other.
    RenderTexture& operator=(const RenderTexture& other);
    ~RenderTexture();

    // Ignored once generated.
    void SetTextureCount(int count);
    // Colour texture format and pixel type (GL_RGBA8 and GL_UNSIGNED_BYTE by default); used by
    // the next generation.
    void SetInternalFormat(std::uint32_t format) { internalFormat = format; }
    void SetPixelType(std::uint32_t type) { pixelType = type; }

    // Creates the GL objects at the current size; logs and stays not generated at a zero size.
    // Throws std::runtime_error when the framebuffer cannot be completed.
    void GenerateTexture();
    // Changes the size, in place when generated (the contents become undefined). Always true.
    bool Resize(int width, int height);
    // Clears colour and depth of a generated target, then binds framebuffer 0 with the viewport at
    // the output size. The scissor test stays enabled with this target's rectangle.
    void Clear(const glm::vec4& colour);
    // Gives the GL objects up; the size and colour count stay, so it can be generated again. The
    // objects are kept aside for the next target generated with the same layout, which takes them
    // cleared; only the oldest of many kept aside are deleted at once.
    void DeleteTexture();

    // DeleteTexture on every live target, then empties the registry and deletes every GL object
    // kept aside (graphics shutdown).
    static void DeleteAll();
    // Live targets still listed in the registry.
    static const std::vector<RenderTexture*>& GetAll();
    // How many times some target's storage was specified (made or resized) since the program
    // started: each costs a software renderer an allocation and a clear of the whole target.
    static std::uint64_t GetStorageSpecificationCount();

    bool IsGenerated() const { return generated; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetTextureCount() const { return textureCount; }
    std::uint32_t GetFramebuffer() const { return framebuffer; }
    const std::vector<std::uint32_t>& GetColorTextures() const { return colorTextures; }
    std::uint32_t GetDepthStencilBuffer() const { return depthStencil; }
    std::uint32_t GetInternalFormat() const { return internalFormat; }
    std::uint32_t GetPixelType() const { return pixelType; }

private:
    void CopySettingsFrom(const RenderTexture& other);
    void SpecifyStorage() const;
    // Takes the GL objects kept aside from a deleted target of this layout; false when none.
    bool TakeSpare();

    int textureCount = 1;
    int width = 0;
    int height = 0;
    std::uint32_t framebuffer = 0;
    std::vector<std::uint32_t> colorTextures;
    std::uint32_t depthStencil = 0;
    bool generated = false;
    std::uint32_t internalFormat;
    std::uint32_t pixelType;
};
