#pragma once

#include <cstddef>
#include <glm/mat4x4.hpp>
#include <unordered_map>

namespace Graphics {

class Material;
class Mesh;

// Finds the draws of a pass that repeat an earlier one: the same mesh data, drawn with a material
// that draws alike with the same tint, at the same model matrix. In a pass that tests depth with
// GL_LESS and writes it, such a repeat changes no pixel: each of its fragments either meets the
// depth its first draw wrote there (or a nearer one written since), or is discarded as it was then.
// A renderer listing one mesh thousands of times, or a hundred copies of a few interface cards
// stacked in one place, then cost what their distinct draws cost. Draws that write no depth (the
// see-through world) blend over their copies and must all be drawn: they are not given to it.
class RepeatedDrawFilter {
public:
    // Forgets the draws seen: a new pass, or a depth buffer cleared.
    void Clear() { seen.clear(); }
    // True when the draw repeats one seen since Clear; otherwise it is noted and false answered.
    // The material and mesh must stay in place until Clear.
    bool Repeats(const Material& material, const Mesh& mesh, const glm::mat4& model);

private:
    struct Draw {
        const Material* material;
        const Mesh* mesh;
        glm::mat4 model;
    };
    static std::size_t HashOf(const Mesh& mesh, const glm::mat4& model);

    std::unordered_multimap<std::size_t, Draw> seen;
};

}  // namespace Graphics
