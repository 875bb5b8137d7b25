#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/graphics/Texture.h"

// One image of a batch load. The caller fills path, wrap, filter and name and owns the array; the
// batch fills the decoded fields and frees the pixels before it returns.
struct TextureRequest {
    std::string path;
    int wrap = 0;
    int filter = 0;
    std::string name;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
    // Texture::FindOpaqueCore of the decoded pixels.
    glm::vec4 opaqueCore{0.0f};
};

// The global texture store: the world textures (listed by world files or loaded by name at run
// time; written with the world, emptied on every world load), the internal textures (Spine atlas
// pages; kept until shutdown) and the two built-ins "WhiteTexture" and "ErrorTexture".
//
// A map never holds two records under one name: loading a name that is present keeps the present
// record and makes no GL texture. Pointers handed out stay valid until the map they point into is
// cleared (ClearTextures for world textures, Shutdown for everything). Every loading operation
// needs the GL context; failures print one line to standard output and store nothing.
namespace TextureManager {

// Loads the image at path under name into the internal map (internal true) or the world map, and
// returns the record stored under that name (the present one when the name was taken); null when
// the wrap or filter is not accepted or the image cannot be decoded. '\' becomes '/' in both name
// and path.
Texture* Load(std::string name, std::string path, int wrap, int filter, bool internal);

// As Load, answering true when the texture could NOT be loaded and false when it was.
bool LoadTexture(std::string name, std::string path, int wrap, int filter, bool internal);

// A built-in, a world texture, or the file of that name loaded as a world texture; ErrorTexture
// when it cannot be loaded. Never null.
Texture* GetTexture(std::string name);

// While a world file is read, the world textures its records ask GetTexture for are noted, so that
// releasing the old world's textures afterwards spares those the new world uses. BeginUseNote
// starts an empty note; EndUseNote returns it and stops noting.
void BeginUseNote();
std::unordered_set<std::string> EndUseNote();

// An internal texture, loaded from path when absent; null when loading fails.
Texture* GetInternalTexture(const std::string& name, const std::string& path, int wrap, int filter);

// Decodes the requests in parallel, then uploads them on the calling thread into the world map;
// the first request of a name wins.
void LoadTextures(TextureRequest* requests, std::uint64_t count);

// Deletes every world texture and empties the world map; invalidates pointers into it.
void ClearTextures();

// Deletes the world texture of that name, GL texture included, and forgets it; false when the
// world map holds no such name. Invalidates pointers to that record only.
bool DeleteWorldTexture(const std::string& name);
// Drops the record from the world map (and so from the world file) but keeps its GL texture, which
// copies of the record go on drawing; false when there is no such name.
bool ForgetWorldTexture(const std::string& name);
// The stored world texture of that name, to edit in place; null when absent (nothing is loaded).
Texture* FindWorldTexture(const std::string& name);

// The GL texture a copy draws with. Copies outlive their records (a material keeps one), so the
// copy is looked up again by name: the stored record of that name (which follows a reload), a
// built-in, the copy's own GL texture while the store made it for that name and has not deleted
// it (or when the store never made it), and 0 for a copy that never named one. A copy whose GL
// texture the store deleted draws "ErrorTexture", never the deleted (and perhaps reused) GL name;
// the first such draw of a name logs a warning.
std::uint32_t BoundID(const Texture& texture);

void CreateBuiltinTextures();

// Deletes every GL texture of the store and empties both maps.
void Shutdown();

const std::unordered_map<std::string, Texture>& GetWorldTextures();
const std::unordered_map<std::string, Texture>& GetInternalTextures();

}  // namespace TextureManager
