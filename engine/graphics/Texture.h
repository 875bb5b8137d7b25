#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <rttr/type>
#include <string>

// Names one OpenGL 2D texture decoded from an image file. A plain value: copying copies every
// field, the GL texture id included, but a copy never owns the GL texture. The textures of stored
// records belong to TextureManager and live until it clears the map that holds them.
class Texture {
public:
    Texture() = default;
    Texture(std::string name, std::string path, std::uint32_t id, int width, int height, int wrap,
            int filter, int channels);
    // Virtual because the editor's DisposableTexture derives from it; a plain value otherwise.
    virtual ~Texture() = default;
    Texture(const Texture&) = default;
    Texture(Texture&&) = default;
    Texture& operator=(const Texture&) = default;
    Texture& operator=(Texture&&) = default;

    // Asked for every draw: answered where the record keeps them, never copied.
    const std::string& GetName() const { return name; }
    const std::string& GetPath() const { return path; }
    std::uint32_t GetID() const { return id; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetWrap() const { return wrap; }
    int GetFilter() const { return filter; }
    // Channels of the image file itself; the GL upload is always RGBA.
    int GetChannels() const { return channels; }

    // The part of the texture, in texture coordinates (left, bottom, right, top), where any sample
    // is fully opaque whatever the filtering: empty (left >= right) when there is none, unbounded
    // when every sample anywhere is opaque. What an element drawn with it certainly hides.
    const glm::vec4& GetOpaqueCore() const { return opaqueCore; }
    void SetOpaqueCore(const glm::vec4& core) { opaqueCore = core; }
    // The opaque core of an RGBA image sampled with the given wrap: the longest run of columns,
    // or of rows, whose every texel is opaque, bounded by the centres of its outer texels (a
    // linear sample beyond a centre mixes in the texel next to it).
    static glm::vec4 FindOpaqueCore(const unsigned char* rgba, int width, int height, int wrap);

    // Every field equal, the GL texture id included.
    bool operator==(const Texture& other) const;
    bool operator!=(const Texture& other) const { return !(*this == other); }

    // OpenGL's wrap and filter enumerants that every loading operation accepts.
    static bool IsAcceptedWrap(int wrap);
    static bool IsAcceptedFilter(int filter);

    RTTR_ENABLE()

protected:
    std::string name = "None";
    std::string path;
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;
    int wrap = 0;
    int filter = 0;
    int channels = 0;
    glm::vec4 opaqueCore{0.0f};
};
