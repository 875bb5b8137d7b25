#pragma once

#include <cstdint>

namespace Graphics {

class Material;
class Mesh;

// Issues the draws of the mesh's index list with the vertex array and the material's program
// already bound and the material bound: the whole list with the material's blend when the mesh has
// no draw ranges, otherwise one draw per range, each with its blend and, where it names one, its
// own texture on unit 0 (runs past the uploaded indices are cut). Leaves the material's blend
// function and textures bound, so a following draw of the same material finds its state as set.
// Returns the number of draws issued.
std::uint32_t DrawMeshIndices(const Material& material, const Mesh& mesh, std::uint32_t primitive);

}  // namespace Graphics
