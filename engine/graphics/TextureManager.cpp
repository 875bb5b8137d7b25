#include "engine/graphics/TextureManager.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <iostream>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/graphics/TextureUpload.h"

namespace {

using TextureMap = std::unordered_map<std::string, Texture>;

// The built-ins keep their records from start to end of the process; only their GL ids come and go
// with CreateBuiltinTextures and Shutdown.
Texture WhiteRecord(GLuint id) {
    return {"WhiteTexture", "", id, 1, 1, GL_REPEAT, GL_NEAREST, 1};
}
Texture ErrorRecord(GLuint id) {
    return {"ErrorTexture", "", id, 2, 2, GL_REPEAT, GL_NEAREST, 1};
}

struct Owner {
    std::string name;
    bool deleted = false;
};

struct TextureStore {
    TextureMap world;
    TextureMap internal;
    Texture white = WhiteRecord(0);
    Texture error = ErrorRecord(0);
    // The name each GL texture of the maps was made for, kept after its record is forgotten and
    // after its deletion. A copy is live only while its id belongs to its name and is not
    // deleted: GL hands deleted names out again.
    std::unordered_map<GLuint, Owner> owners;
    // Names of deleted textures whose copies were already reported drawing the error texture.
    std::unordered_set<std::string> reportedDeleted;
    // The world textures GetTexture handed out while noting.
    std::unordered_set<std::string> used;
    bool noting = false;
};

TextureStore& Store() {
    static TextureStore store;
    return store;
}

// Files the record under its name; a name already filed keeps its record, and the new GL texture
// is deleted.
Texture& File(TextureMap& map, Texture record) {
    const GLuint id = record.GetID();
    auto [entry, inserted] = map.emplace(record.GetName(), std::move(record));
    if (!inserted && id != 0) glDeleteTextures(1, &id);
    if (inserted && id != 0) Store().owners[id] = Owner{entry->second.GetName()};
    return entry->second;
}

void DeleteGLTextures(const std::vector<GLuint>& ids) {
    for (GLuint id : ids) {
        const auto owner = Store().owners.find(id);
        if (owner != Store().owners.end()) owner->second.deleted = true;
    }
    if (!ids.empty()) glDeleteTextures(static_cast<GLsizei>(ids.size()), ids.data());
}

void DeleteAll(TextureMap& map) {
    std::vector<GLuint> ids;
    ids.reserve(map.size());
    for (const auto& entry : map) ids.push_back(entry.second.GetID());
    DeleteGLTextures(ids);
    map.clear();
}

Texture* FindIn(TextureMap& map, const std::string& name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
}

void DecodeRequest(TextureRequest& request) {
    if (!Texture::IsAcceptedWrap(request.wrap)) {
        std::cout << "Incorrect wrapping parameter for texture" << request.path << std::endl;
        return;
    }
    if (!Texture::IsAcceptedFilter(request.filter)) {
        std::cout << "Incorrect filtering parameter for texture: " << request.path << std::endl;
        return;
    }
    request.pixels =
        DecodeBottomRowFirst(request.path, request.width, request.height, request.channels);
    if (!request.pixels) {
        std::cout << stbi_failure_reason() << std::endl;
        return;
    }
    request.opaqueCore =
        Texture::FindOpaqueCore(request.pixels, request.width, request.height, request.wrap);
}

}  // namespace

namespace TextureManager {

Texture* Load(std::string name, std::string path, int wrap, int filter, bool internal) {
    if (!Texture::IsAcceptedWrap(wrap)) {
        std::cout << "Incorrect wrapping parameter for texture" << std::endl;
        return nullptr;
    }
    if (!Texture::IsAcceptedFilter(filter)) {
        std::cout << "Incorrect filtering parameter for texture" << std::endl;
        return nullptr;
    }
#pragma omp critical
    {
        std::replace(path.begin(), path.end(), '\\', '/');
        std::replace(name.begin(), name.end(), '\\', '/');
    }

    TextureStore& store = Store();
    TextureMap& target = internal ? store.internal : store.world;
    if (auto present = target.find(name); present != target.end()) return &present->second;

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = DecodeBottomRowFirst(path, width, height, channels);
    if (!pixels) {
        std::cout << "Failed to load texture" << std::endl;
        std::cout << "Texture Name: " << name << std::endl;
        return nullptr;
    }
    const GLuint id = UploadRGBATexture(pixels, width, height, wrap, filter, true);
    Texture record(name, std::move(path), id, width, height, wrap, filter, channels);
    record.SetOpaqueCore(Texture::FindOpaqueCore(pixels, width, height, wrap));
    stbi_image_free(pixels);

    // A texture GL could not name is kept away from the world file.
    TextureMap& destination = id == 0 ? store.internal : target;
    return &File(destination, std::move(record));
}

bool LoadTexture(std::string name, std::string path, int wrap, int filter, bool internal) {
    return Load(std::move(name), std::move(path), wrap, filter, internal) == nullptr;
}

Texture* GetTexture(std::string name) {
    TextureStore& store = Store();
    if (name == "WhiteTexture") return &store.white;
    if (name == "ErrorTexture") return &store.error;
    if (store.noting) store.used.insert(name);
    if (auto found = store.world.find(name); found != store.world.end()) return &found->second;
    Texture* loaded = Load(name, name, GL_REPEAT, GL_LINEAR, false);
    return loaded ? loaded : &store.error;
}

void BeginUseNote() {
    Store().used.clear();
    Store().noting = true;
}

std::unordered_set<std::string> EndUseNote() {
    Store().noting = false;
    return std::move(Store().used);
}

Texture* GetInternalTexture(const std::string& name, const std::string& path, int wrap,
                            int filter) {
    TextureMap& internal = Store().internal;
    if (auto found = internal.find(name); found != internal.end()) return &found->second;
    return Load(name, path, wrap, filter, true);
}

void LoadTextures(TextureRequest* requests, std::uint64_t count) {
    if (!requests) return;
    const long long total = static_cast<long long>(count);
#pragma omp parallel for schedule(static)
    for (long long i = 0; i < total; ++i) DecodeRequest(requests[i]);

    // GL calls and map insertions stay on this thread, where the context is current.
    TextureMap& world = Store().world;
    for (long long i = 0; i < total; ++i) {
        const TextureRequest& request = requests[i];
        if (!request.pixels || world.count(request.name)) continue;
        const GLuint id = UploadRGBATexture(request.pixels, request.width, request.height,
                                            request.wrap, request.filter, true);
        Texture record(request.name, request.path, id, request.width, request.height,
                       request.wrap, request.filter, request.channels);
        record.SetOpaqueCore(request.opaqueCore);
        File(world, std::move(record));
    }

#pragma omp parallel for schedule(static)
    for (long long i = 0; i < total; ++i) {
        stbi_image_free(requests[i].pixels);
        requests[i].pixels = nullptr;
    }
}

void ClearTextures() {
    DeleteAll(Store().world);
}

bool DeleteWorldTexture(const std::string& name) {
    TextureStore& store = Store();
    const auto found = store.world.find(name);
    if (found == store.world.end()) return false;
    DeleteGLTextures({found->second.GetID()});
    store.world.erase(found);
    store.reportedDeleted.erase(name);
    return true;
}

bool ForgetWorldTexture(const std::string& name) {
    return Store().world.erase(name) > 0;
}

Texture* FindWorldTexture(const std::string& name) {
    return FindIn(Store().world, name);
}

std::uint32_t BoundID(const Texture& texture) {
    if (texture.GetID() == 0) return 0;
    TextureStore& store = Store();
    const std::string& name = texture.GetName();
    if (name == "WhiteTexture") return store.white.GetID();
    if (name == "ErrorTexture") return store.error.GetID();
    // A record of that name is the live texture, also when it was loaded again since the copy.
    if (const Texture* record = FindIn(store.world, name)) return record->GetID();
    if (const Texture* record = FindIn(store.internal, name)) return record->GetID();
    // A forgotten record whose GL texture still lives draws on; a GL texture the store never made
    // is its maker's to answer for.
    const auto owner = store.owners.find(texture.GetID());
    if (owner == store.owners.end()) return texture.GetID();
    if (!owner->second.deleted && owner->second.name == name) return texture.GetID();
    if (store.reportedDeleted.insert(name).second) {
        Log(2, "Texture %s was deleted while a material still uses it; it draws the error texture.",
            name.c_str());
    }
    return store.error.GetID();
}

void CreateBuiltinTextures() {
    TextureStore& store = Store();
    const unsigned char white[] = {255, 255, 255, 255};
    const unsigned char checker[] = {255, 0, 255, 255, 0,   0, 0,   255,
                                     0,   0, 0,   255, 255, 0, 255, 255};
    store.white = WhiteRecord(UploadRGBATexture(white, 1, 1, GL_REPEAT, GL_NEAREST, false));
    store.white.SetOpaqueCore(Texture::FindOpaqueCore(white, 1, 1, GL_REPEAT));
    store.error = ErrorRecord(UploadRGBATexture(checker, 2, 2, GL_REPEAT, GL_NEAREST, false));
    store.error.SetOpaqueCore(Texture::FindOpaqueCore(checker, 2, 2, GL_REPEAT));
}

void Shutdown() {
    TextureStore& store = Store();
    ClearTextures();
    const GLuint builtins[] = {store.white.GetID(), store.error.GetID()};
    glDeleteTextures(2, builtins);
    store.white = WhiteRecord(0);
    store.error = ErrorRecord(0);
    DeleteAll(store.internal);
}

const std::unordered_map<std::string, Texture>& GetWorldTextures() {
    return Store().world;
}

const std::unordered_map<std::string, Texture>& GetInternalTextures() {
    return Store().internal;
}

}  // namespace TextureManager
