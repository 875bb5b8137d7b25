#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <type_traits>
#include <vector>

#include "engine/graphics/RenderTexture.h"

namespace Graphics {

class Material;
class Mesh;

// A copy of a frame's output as it stood part-way through the frame, kept for the frames after it
// that would draw the same: such a frame copies the picture back (one full-screen copy) in place of
// drawing the world and the interface under it again. While the game is paused the world does not
// move, and on a software rasteriser its picture with the pause menu's darkened backdrop over it
// costs several times that copy.
//
// What a picture shows is described by a key the frame builds (BeginKey, the Add calls): the
// output, the views, and every draw that went into the picture with its mesh, its model matrix and
// the whole state of its material. A picture is taken only once two frames running built the same
// key, so a picture that changes every frame costs no copies. Main thread only, with the GL context
// current.
class StillPicture {
public:
    // Whether pictures may be kept: in the game, not in the editor, whose user changes skeletons
    // and emitters at will while the world's clock stands still. Process-wide.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    void BeginKey();
    // The bytes of value; T holds no pointers to what it shows.
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "a key holds plain bytes");
        AddBytes(&value, sizeof value);
    }
    void AddBytes(const void* data, std::size_t size);
    // The material's identity, shader program, blend mode, tint and every property's value.
    void AddMaterial(const Material& material);
    void AddMesh(const Mesh& mesh);

    // Whether the kept picture shows what the key built describes.
    bool Matches() const;
    // Ends the key: when it is the key of the frame before too, copies framebuffer's picture of
    // size to keep for the frames that build it again. The picture's target is made, or resized,
    // then.
    void KeepIfStill(std::uint32_t framebuffer, glm::ivec2 size);
    // Copies the kept picture over framebuffer, which must have the picture's size, and leaves
    // framebuffer 0 bound; the depth buffer and the blend state are left alone.
    void Show(std::uint32_t framebuffer) const;
    // Drops the picture and the keys; its target keeps its GL objects until Release.
    void Forget();
    void Release();

private:
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> lastKey;
    std::vector<std::uint8_t> keptKey;
    bool kept = false;
    RenderTexture picture;
};

}  // namespace Graphics
