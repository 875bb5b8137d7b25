/*
 * Stages a world file's textures and meshes beside the running world's. The constructor snapshots
 * the held world textures, unique meshes and main camera, loads the textures not yet held, and
 * opens the texture store's use note. StoreMeshes and the records read afterwards then add to the
 * stores. Either Commit or the destructor's RollBack settles what was added, and each one closes
 * the note. Commit judges the stores against the file's requests and the names looked up; RollBack
 * judges them against the snapshots.
 */
#include "engine/graphics/WorldResourceStage.h"

#include <unordered_map>
#include <utility>

#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/MeshManager.h"

namespace {

std::unordered_set<std::string> WorldTextureNames() {
    std::unordered_set<std::string> names;
    for (const auto& entry : TextureManager::GetWorldTextures()) names.insert(entry.first);
    return names;
}

// A held texture is reused only when path, wrap and filter all match the request; a change in any
// one makes Commit release it and decode it again from the request.
bool SameSource(const Texture& held, const TextureRequest& request) {
    return held.GetPath() == request.path && held.GetWrap() == request.wrap &&
           held.GetFilter() == request.filter;
}

}  // namespace

WorldResourceStage::WorldResourceStage(std::vector<TextureRequest> requests)
    : requests(std::move(requests)),
      texturesBefore(WorldTextureNames()),
      uniqueMeshesBefore(MeshManager::GetUniqueMeshNames()),
      mainCameraBefore(GetMainCamera().GetCamera()) {
    LoadAbsentTextures();
    // Opened after the load, so the note covers only what happens from here on.
    TextureManager::BeginUseNote();
}

WorldResourceStage::~WorldResourceStage() {
    if (!committed) RollBack();
}

void WorldResourceStage::StoreMeshes(const std::vector<Graphics::Mesh>& meshes) {
    for (const Graphics::Mesh& mesh : meshes) {
        listedMeshes.insert(mesh.GetName());
        if (mesh.HasBuffers() && MeshManager::StoreMesh(mesh)) storedMeshes.insert(mesh.GetName());
    }
}

// Decoding is the costly part of a load: only names not held are decoded, and the first request
// of a name wins.
void WorldResourceStage::LoadAbsentTextures() {
    std::vector<TextureRequest> absent;
    std::unordered_set<std::string> named;
    for (const TextureRequest& request : requests) {
        if (TextureManager::FindWorldTexture(request.name) == nullptr &&
            named.insert(request.name).second) {
            absent.push_back(request);
        }
    }
    if (!absent.empty()) TextureManager::LoadTextures(absent.data(), absent.size());
}

void WorldResourceStage::Commit() {
    // Set first, so the destructor never rolls back once Commit has begun.
    committed = true;
    const std::unordered_set<std::string> used = TextureManager::EndUseNote();
    std::unordered_map<std::string, const TextureRequest*> listed;
    // emplace keeps the first request of a name, the same one LoadAbsentTextures decoded.
    for (const TextureRequest& request : requests) listed.emplace(request.name, &request);
    std::vector<std::string> released;
    for (const auto& [name, texture] : TextureManager::GetWorldTextures()) {
        const auto request = listed.find(name);
        const bool kept =
            request == listed.end() ? used.count(name) != 0 : SameSource(texture, *request->second);
        if (!kept) released.push_back(name);
    }
    // Names are collected first and deleted after the loop, so the texture map is not changed
    // while it is being walked.
    for (const std::string& name : released) TextureManager::DeleteWorldTexture(name);
    // Decodes again the listed textures just released for a differing source; names still held are
    // skipped.
    LoadAbsentTextures();
    DebugDraw::ResetMesh();
    // These are only the unique meshes held before the stage began, so unique meshes made by the
    // new records stay.
    MeshManager::ForgetMeshes(uniqueMeshesBefore);
    ForgetUnlistedMeshes();
}

// A stored mesh the new world does not list came with an earlier world: kept, it would be written
// into this world's file at its next save. Handles still holding one keep its GPU data.
void WorldResourceStage::ForgetUnlistedMeshes() const {
    std::unordered_set<std::string> unlisted;
    for (const auto& [name, mesh] : MeshManager::GetMeshes()) {
        const bool kept =
            mesh.IsUnique() || name == MeshManager::UnitSquareName || listedMeshes.count(name) != 0;
        if (!kept) unlisted.insert(name);
    }
    MeshManager::ForgetMeshes(unlisted);
}

void WorldResourceStage::RollBack() {
    TextureManager::EndUseNote();
    for (const std::string& name : WorldTextureNames()) {
        if (texturesBefore.count(name) == 0) TextureManager::DeleteWorldTexture(name);
    }
    // Starts from the meshes this stage stored. A listed mesh that was already held is not in it,
    // so it stays.
    std::unordered_set<std::string> added = storedMeshes;
    for (const std::string& name : MeshManager::GetUniqueMeshNames()) {
        if (uniqueMeshesBefore.count(name) == 0) added.insert(name);
    }
    MeshManager::ForgetMeshes(added);
    MainCameraRecord& mainCamera = GetMainCamera();
    // Choose is called only when the records moved the main camera away.
    if (mainCamera.GetCamera() != mainCameraBefore) mainCamera.Choose(mainCameraBefore);
}
