#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/graphics/StreamBuffer.h"

class RenderTexture;

namespace Graphics {

class Material;
class Mesh;
struct Shader;

// Draws a sequence of meshes, each with its material and model matrix, in the order they were
// added, with as few GL calls as that order allows: consecutive draws of one mesh whose materials
// draw alike (see Material::DrawsLike) become one instanced draw that reads each model matrix and
// "Color" tint from an instance buffer. A shader takes part when its program has the bool uniform
// "SpriteInstances", which the batch sets while it draws instanced and clears otherwise; with it
// set the shader reads the model matrix from attributes 8 to 11 and the tint from attribute 12.
// Draws with any other shader go one at a time with the "Model" uniform, and so do meshes with draw
// ranges or dark colours (skeletons): through their own vertex array, every attribute on, range by
// range with each range's blend and texture, exactly as Graphics::DrawMesh draws them. The
// program, the material's state and the target's framebuffer are set only where they change.
//
// The materials and meshes added must stay in place until Draw. The GL objects are made by the
// first Draw and freed by Release. Main thread only, with the GL context current.
class SpriteBatch {
public:
    // Queues the mesh drawn with material at model, with depth writes on or off. A material
    // without shader program, a disabled material or a mesh without indices draws nothing, as with
    // Graphics::DrawMesh.
    void Add(const Material& material, const Mesh& mesh, const glm::mat4& model,
             bool writesDepth = true);
    // Draws what was queued onto target and empties the queue. Leaves framebuffer 0 and vertex
    // array 0 bound, depth writes on and the last material unbound (see Material::Unbind). The
    // depth test is the caller's. One call per pass: binding another framebuffer makes a software
    // rasteriser finish the work queued so far.
    void Draw(const RenderTexture& target);
    // The same onto a framebuffer of its own (the output, which need not be a RenderTexture).
    void Draw(std::uint32_t framebuffer);
    void Release();

    std::size_t GetDrawCallCount() const { return drawCalls; }
    // The ring the instances are uploaded to; its storage changes only when it grows.
    const StreamBuffer& GetInstanceStream() const { return instanceStream; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 tint;
    };
    // Consecutive instances drawn with one material and mesh.
    struct Run {
        const Material* material;
        const Mesh* mesh;
        std::uint32_t first;
        std::uint32_t count;
        bool instanced;
        bool writesDepth;
    };

    bool JoinsLastRun(const Material& material, const Mesh& mesh, bool writesDepth) const;
    void CreateObjects();
    // Makes material's program current and binds material.
    void UseProgram(const Material& material);
    // Turns the bound program's "SpriteInstances" uniform on or off where it has one.
    void SetInstancing(bool instanced);
    void ReleasePrograms();
    bool FindsStateSet(const Run& run) const;
    void DrawRun(const Run& run);
    void FinishDraw();

    std::vector<Instance> instances;
    std::vector<Run> runs;

    std::uint32_t vertexArray = 0;
    StreamBuffer instanceStream;
    // Where the instances of the draw in progress start in instanceStream.
    std::size_t instanceOffset = 0;

    // A program the draw in progress has used, with what it last drew.
    struct UsedProgram {
        const Shader* shader;
        // The value its "SpriteInstances" uniform holds now.
        bool instancing;
        const Material* lastMaterial;
        std::uint32_t lastModel;
    };

    // What the draw in progress has set.
    std::vector<UsedProgram> usedPrograms;
    std::size_t boundProgram = 0;
    const Material* boundMaterial = nullptr;
    const Shader* boundShader = nullptr;
    std::uint32_t boundMesh = 0;
    bool depthWrites = true;
    // Instanced or single draws issued by the last Draw.
    std::size_t drawCalls = 0;
};

}  // namespace Graphics
