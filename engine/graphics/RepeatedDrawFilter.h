#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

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
//
// Every sprite of a frame passes through it, so its storage is kept from pass to pass: a steady
// frame allocates nothing, and Clear costs nothing whatever the last pass held.
class RepeatedDrawFilter {
public:
    // Forgets the draws seen: a new pass, or a depth buffer cleared.
    void Clear();
    // True when the draw repeats one seen since Clear; otherwise it is noted and false answered.
    // The material and mesh must stay in place until Clear.
    bool Repeats(const Material& material, const Mesh& mesh, const glm::mat4& model);

private:
    struct Draw {
        const Material* material;
        const Mesh* mesh;
        glm::mat4 model;
        std::size_t hash;
    };
    // An open-addressing table over draws; a slot holds something only while its pass is the
    // current one.
    struct Slot {
        std::uint32_t pass = 0;
        std::uint32_t draw = 0;
    };

    static std::size_t HashOf(const Mesh& mesh, const glm::mat4& model);
    static bool IsRepeat(const Draw& earlier, const Material& material, const Mesh& mesh,
                         const glm::mat4& model);
    // The slot where a draw of that hash is or would go, probing past the draws that differ.
    Slot& Place(std::size_t hash);
    // Doubles the table and places the draws noted so far again.
    void Grow();

    std::vector<Draw> draws;
    std::vector<Slot> slots;
    // Pass 0 marks a slot of no pass: passes are numbered from 1.
    std::uint32_t pass = 1;
};

}  // namespace Graphics
