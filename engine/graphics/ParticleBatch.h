#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/graphics/StreamBuffer.h"

struct Particle;

namespace Graphics {

class Material;

// Draws the particles of a frame's emitters as instances of one quad, in the order they were added,
// with as few GL calls as that order allows: the instance data of the whole frame is uploaded once,
// and consecutive particles whose materials look alike (Material::DrawsLike and the same "Color"
// tint) are one instanced draw. Within a draw the instances are drawn in order, so the picture is
// the one an instanced draw per emitter gives. A world of thousands of emitters costs a few draws,
// not one each with its own upload and framebuffer binding.
//
// The materials added must stay in place until Draw. The GL objects are made by the first Draw and
// freed by Release. Main thread only, with the GL context current.
class ParticleBatch {
public:
    // Queues the particle drawn with material; with no shader program (none set, or one that
    // failed to build) the material draws nothing, and the particle is not queued.
    void Add(const Material& material, const Particle& particle);
    // Draws what was queued onto framebuffer with the depth state the caller set, and empties the
    // queue. Leaves framebuffer 0 and vertex array 0 bound, and each material unbound after its
    // draw.
    void Draw(std::uint32_t framebuffer);
    void Release();

    std::size_t GetDrawCallCount() const { return drawCalls; }

private:
    // One particle as the quad's instance attributes read it.
    struct Instance {
        glm::vec3 position;
        glm::vec4 colour;
        glm::vec3 scale;
    };
    // Consecutive instances drawn with one material.
    struct Run {
        const Material* material;
        std::uint32_t first;
        std::uint32_t count;
    };

    bool JoinsLastRun(const Material& material) const;
    void CreateObjects();

    std::vector<Instance> instances;
    std::vector<Run> runs;
    // The material of the particle added last, which is drawn in the last run.
    const Material* lastMaterial = nullptr;

    std::uint32_t vertexArray = 0;
    std::uint32_t quadVertices = 0;
    std::uint32_t quadIndices = 0;
    StreamBuffer instanceStream;
    // Instanced draws issued by the last Draw.
    std::size_t drawCalls = 0;
};

}  // namespace Graphics
