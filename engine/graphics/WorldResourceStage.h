#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/TextureManager.h"

class Camera;

// The graphics resources of a world file being read, staged beside those of the running world so
// that a file refused part-way leaves the running world drawing as before.
//
// Construction loads the file's textures whose names are not held yet; StoreMeshes stores its
// meshes under names not held yet. The records read while the stage lives may look textures up by
// name, make unique meshes and choose a main camera. Once the running world is torn down, Commit
// releases what only the old world used: the world textures the new world neither lists nor looked
// up, those it lists from another file or with other settings (loaded again from the new file;
// copies follow their record by name), the stored meshes it does not list (but "unit_square"),
// the old world's unique meshes and the debug-line mesh.
// Destroyed without Commit (a refused file), the stage removes the textures and meshes it added
// and gives the main camera back to the camera that held it: it must be destroyed after the
// records read under it, whose destruction releases a main camera they chose.
class WorldResourceStage {
public:
    explicit WorldResourceStage(std::vector<TextureRequest> requests);
    ~WorldResourceStage();
    WorldResourceStage(const WorldResourceStage&) = delete;
    WorldResourceStage& operator=(const WorldResourceStage&) = delete;

    // Meshes of a name already held keep the held geometry.
    void StoreMeshes(const std::vector<Graphics::Mesh>& meshes);
    void Commit();

private:
    void LoadAbsentTextures();
    void ForgetUnlistedMeshes() const;
    void RollBack();

    std::vector<TextureRequest> requests;
    std::unordered_set<std::string> texturesBefore;
    std::unordered_set<std::string> uniqueMeshesBefore;
    std::unordered_set<std::string> storedMeshes;
    // Every mesh the file lists, stored now or held already.
    std::unordered_set<std::string> listedMeshes;
    Camera* mainCameraBefore;
    bool committed = false;
};
