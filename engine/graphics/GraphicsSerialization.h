#pragma once

// The JSON forms of the graphics resources, which reflected values hold by name or by content:
// materials (blend mode, shader name, property values), meshes (their geometry, a unique mark, or
// a reference to the mesh store), textures (their name) and the post-processing component (its
// "Passes" and "UI Passes", one value object per pass). Their registration at static start-up hands
// them to SaveVariant and LoadVariant; the world file writes the mesh store's meshes with the
// two functions below.

#include "engine/core/JsonArchive.h"
#include "engine/graphics/Mesh.h"

namespace Graphics {

// Writes a mesh's members into the object currently open: "vertex" and "index" arrays and its name
// for a mesh that owns its geometry, "unique" for a unique mesh, else its name alone.
void SaveMeshObject(cereal::JSONOutputArchive& archive, const Mesh& mesh);

// Reads the members SaveMeshObject wrote from the object currently entered. Geometry becomes a new
// mesh with buffers of its own (needs the GL context), unless keepStored is set and the mesh store
// already holds a mesh of that name, which is returned instead; a unique mark becomes a new unique
// mesh; a name becomes the mesh store's mesh of that name (an empty handle when it has none).
// Throws cereal::Exception for an index that lies outside the vertex list.
Mesh LoadMeshObject(cereal::JSONInputArchive& archive, bool keepStored);

}  // namespace Graphics
