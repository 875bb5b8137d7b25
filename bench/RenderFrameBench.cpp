// One frame of the render system, CPU side (culling, queueing, matrix updates, draw submission),
// for worlds of sprites half of which stand outside the view, beside a plain instanced loop that
// does the same work on flat arrays: the cull test, the model matrices, the see-through sprites
// sorted by depth, and one instanced draw per run of sprites of one kind with the same programs.
// The sprites come in four kinds (two shaders, two textures, opaque and see-through), each with a
// tint of its own, in blocks of consecutive entities as spawned groups are. All-visible and
// all-culled worlds give the cost of a drawn and of a culled sprite. Each scenario times its frames
// and the plain loop's in alternate blocks and gives both medians and their ratio, and the pages
// each side's frame faulted in on the main thread. The C library runs as the game and the editor
// set it, and both sides upload their instances into a persistent ring (Graphics::StreamBuffer), so
// neither side's steady frame should fault a page.
// Needs a display (run under Xvfb); draws go to a small camera target so rasterising costs next to
// nothing.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "bench/FrameTiming.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/StreamBuffer.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/ViewMath.h"
#include "platform/os/FreedMemory.h"

namespace {

using Graphics::BlendMode;
using Graphics::Color;

constexpr float SpriteSize = 0.2f;
constexpr int KindBlock = 250;
// Frames timed in a row on one side before the other side's turn.
constexpr int BlockFrames = 8;
// Where the sprite shaders read an instance's model matrix (four columns) and tint.
constexpr GLuint FirstInstanceAttribute = 8;

struct SpriteKind {
    const char* shader;
    const char* texture;
    BlendMode mode;
};

constexpr std::array<SpriteKind, 4> Kinds = {{
    {"unlit", "WhiteTexture", BlendMode::Opaque},
    {"enemy", "ErrorTexture", BlendMode::Opaque},
    {"unlit", "WhiteTexture", BlendMode::Transparent},
    {"unlit", "ErrorTexture", BlendMode::Transparent},
}};

std::size_t KindOf(int index) {
    return static_cast<std::size_t>(index / KindBlock) % Kinds.size();
}

bool IsSeeThrough(int index) {
    return Kinds[KindOf(index)].mode != BlendMode::Opaque;
}

// Where sprite i of a world stands: visible ones on a grid inside the view, the others far away.
// See-through sprites stand on three depth layers.
glm::vec3 SpritePosition(int index, bool visible) {
    const float x = static_cast<float>(index % 80) * 0.2f - 8.0f;
    const float y = static_cast<float>(index / 80 % 50) * 0.2f - 5.0f;
    const float z = IsSeeThrough(index) ? static_cast<float>(index % 3) : 0.0f;
    return visible ? glm::vec3(x, y, z) : glm::vec3(x + 1000.0f, y, z);
}

// One sprite in every visibleEvery stands inside the view (0: none).
bool IsVisible(int index, int visibleEvery) {
    return visibleEvery != 0 && index % visibleEvery == 0;
}

Color Tint(int index) {
    const float shade = 0.5f + static_cast<float>(index % 5) * 0.1f;
    return Color(shade, 1.0f - shade, 0.8f, IsSeeThrough(index) ? 0.5f : 1.0f);
}

Graphics::Material KindMaterial(const SpriteKind& kind) {
    Graphics::Material material;
    material.SetShader(kind.shader);
    material.SetBlendMode(kind.mode);
    material.SetTexture(0, TextureManager::GetTexture(kind.texture));
    return material;
}

// A world of sprites, one in every visibleEvery of them inside the view (0: none), drawn through
// a camera with its own 64 by 36 target.
struct SpriteWorld {
    SpriteWorld(int sprites, int visibleEvery)
        : system(world.GetEntityManager().GetEntityList(), world) {
        const Entity cameraEntity = world.CreateEntity();
        Camera* camera = world.AddComponent<Camera>(cameraEntity);
        camera->renderTexture.Resize(64, 36);
        camera->renderTexture.GenerateTexture();
        std::vector<Graphics::Material> materials;
        for (const SpriteKind& kind : Kinds) materials.push_back(KindMaterial(kind));
        for (int index = 0; index < sprites; ++index) {
            const Entity entity = world.CreateEntity();
            world.AddComponent<Position>(entity)->value =
                SpritePosition(index, IsVisible(index, visibleEvery));
            world.AddComponent<Scale>(entity)->value = glm::vec3(SpriteSize, SpriteSize, 1.0f);
            Renderer* renderer = world.AddComponent<Renderer>(entity);
            renderer->material = materials[KindOf(index)];
            renderer->material.SetProperty("Color", Tint(index));
            renderer->SetMesh("unit_square", 0);
            positions.push_back(world.GetComponent<Position>(entity));
        }
    }
    ~SpriteWorld() {
        system.Exit();
        GetMainCamera().Choose(nullptr);
    }

    // Every sprite moves a little each frame, so every drawn one needs its matrix rebuilt.
    void Frame() {
        for (Position* position : positions) position->value.x += step;
        step = -step;
        system.Update();
    }

    World world{"Bench"};
    Graphics::RenderSystem system;
    std::vector<Position*> positions;
    float step = 0.001f;
};

void ReportPerSprite(benchmark::State& state, int sprites, int visible) {
    using benchmark::Counter;
    state.counters["per sprite"] =
        Counter(sprites, Counter::kIsIterationInvariantRate | Counter::kInvert);
    if (visible > 0) {
        state.counters["per visible"] =
            Counter(visible, Counter::kIsIterationInvariantRate | Counter::kInvert);
    }
}

struct Instance {
    glm::mat4 model;
    glm::vec4 tint;
};

// The unit square's buffers read per vertex; the instances are bound where each run's start.
GLuint MakeVertexArray(const Graphics::Mesh& mesh) {
    GLuint vertexArray = 0;
    glCreateVertexArrays(1, &vertexArray);
    glVertexArrayVertexBuffer(vertexArray, 0, mesh.GetVertexBuffer(), 0, sizeof(Graphics::Vertex));
    glVertexArrayElementBuffer(vertexArray, mesh.GetIndexBuffer());
    for (const Graphics::VertexAttribute& attribute : Graphics::VertexAttributes) {
        glEnableVertexArrayAttrib(vertexArray, attribute.index);
        glVertexArrayAttribFormat(vertexArray, attribute.index, attribute.components, GL_FLOAT,
                                  GL_FALSE, static_cast<GLuint>(attribute.offset));
        glVertexArrayAttribBinding(vertexArray, attribute.index, 0);
    }
    glVertexArrayBindingDivisor(vertexArray, 1, 1);
    for (GLuint column = 0; column < 5; ++column) {
        glEnableVertexArrayAttrib(vertexArray, FirstInstanceAttribute + column);
        glVertexArrayAttribFormat(vertexArray, FirstInstanceAttribute + column, 4, GL_FLOAT,
                                  GL_FALSE, column * sizeof(glm::vec4));
        glVertexArrayAttribBinding(vertexArray, FirstInstanceAttribute + column, 1);
    }
    return vertexArray;
}

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glBlendFunc(GL_ONE, GL_ZERO);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// The baseline on flat arrays: cull, matrices, see-through sprites sorted by depth (stable, so id
// order among equal depths), then one instanced draw per run of one kind, reading its instances
// where the shaders read them.
class PlainInstancedLoop {
public:
    PlainInstancedLoop(int sprites, int visibleEvery) : mesh(MeshManager::GetMesh("unit_square")) {
        for (int index = 0; index < sprites; ++index) {
            positions.push_back(SpritePosition(index, IsVisible(index, visibleEvery)));
        }
        for (std::size_t kind = 0; kind < Kinds.size(); ++kind) {
            textures[kind] = TextureManager::GetTexture(Kinds[kind].texture)->GetID();
            shaders[kind] = ShaderManager::GetShader(Kinds[kind].shader);
        }
        target.Resize(64, 36);
        target.GenerateTexture();
        vertexArray = MakeVertexArray(mesh);
    }
    ~PlainInstancedLoop() {
        for (const Graphics::Shader* shader : shaders) {
            glUseProgram(shader->program);
            glUniform1i(glGetUniformLocation(shader->program, "SpriteInstances"), 0);
        }
        glDeleteVertexArrays(1, &vertexArray);
        instanceStream.Release();
        target.DeleteTexture();
    }

    void Frame() {
        for (glm::vec3& position : positions) position.x += step;
        step = -step;
        Queue();
        SetView();
        Draw();
    }

private:
    struct Queued {
        float z;
        int index;
    };

    void Queue() {
        opaque.clear();
        seeThrough.clear();
        instances.clear();
        runs.clear();
        for (std::size_t index = 0; index < positions.size(); ++index) {
            const glm::vec3& position = positions[index];
            if (!ViewMath::IsWithinCullBounds(glm::vec3(0.0f), 10.0f, 16.0f / 9.0f, position,
                                              Scale)) {
                continue;
            }
            const int sprite = static_cast<int>(index);
            (IsSeeThrough(sprite) ? seeThrough : opaque).push_back({position.z, sprite});
        }
        std::stable_sort(seeThrough.begin(), seeThrough.end(),
                         [](const Queued& a, const Queued& b) { return a.z < b.z; });
        for (const std::vector<Queued>* queue : {&opaque, &seeThrough}) {
            for (const Queued& queued : *queue) {
                const glm::vec3& position = positions[static_cast<std::size_t>(queued.index)];
                instances.push_back({glm::scale(glm::translate(glm::mat4(1.0f), position), Scale),
                                     Tint(queued.index).ToVec4()});
                const std::size_t kind = KindOf(queued.index);
                if (runs.empty() || runs.back().first != kind) runs.emplace_back(kind, 0);
                ++runs.back().second;
            }
        }
    }

    // Every frame, as the render system sets its view on every shader: the render system's frame
    // in between leaves the shaders' uniforms as its own draws want them.
    void SetView() {
        const glm::mat4 projection = ViewMath::OrthographicProjection(10.0f, 16.0f / 9.0f, -10, 10);
        const glm::mat4 view = ViewMath::ViewFrom(glm::vec3(0.0f));
        for (const Graphics::Shader* shader : shaders) {
            glUseProgram(shader->program);
            glUniform1i(glGetUniformLocation(shader->program, "SpriteInstances"), 1);
            glUniformMatrix4fv(glGetUniformLocation(shader->program, "Projection"), 1, GL_FALSE,
                               glm::value_ptr(projection));
            glUniformMatrix4fv(glGetUniformLocation(shader->program, "View"), 1, GL_FALSE,
                               glm::value_ptr(view));
        }
    }

    void Draw() {
        const std::size_t offset =
            instanceStream.Upload(instances.data(), instances.size() * sizeof(Instance));
        glBindFramebuffer(GL_FRAMEBUFFER, target.GetFramebuffer());
        glBindVertexArray(vertexArray);
        std::size_t first = 0;
        for (const auto& [kind, count] : runs) {
            glVertexArrayVertexBuffer(vertexArray, 1, instanceStream.GetName(),
                                      static_cast<GLintptr>(offset + first * sizeof(Instance)),
                                      sizeof(Instance));
            glUseProgram(shaders[kind]->program);
            glBindTextureUnit(0, textures[kind]);
            SetBlend(Kinds[kind].mode);
            glDepthMask(Kinds[kind].mode == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.GetIndexCount()),
                                    GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
            first += count;
        }
        instanceStream.FenceUploads();
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDepthMask(GL_TRUE);
        glBlendFunc(GL_ONE, GL_ZERO);
    }

    static constexpr glm::vec3 Scale{SpriteSize, SpriteSize, 1.0f};

    const Graphics::Mesh mesh;
    std::vector<glm::vec3> positions;
    std::array<GLuint, Kinds.size()> textures{};
    std::array<const Graphics::Shader*, Kinds.size()> shaders{};
    RenderTexture target;
    Graphics::StreamBuffer instanceStream;
    GLuint vertexArray = 0;
    std::vector<Queued> opaque;
    std::vector<Queued> seeThrough;
    std::vector<Instance> instances;
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // kind, instance count
    float step = 0.001f;
};

// The CPU work of one frame: its microseconds, and the pages it faulted in on this thread. The
// rasteriser catches up outside the time.
struct FrameCost {
    double microseconds = 0.0;
    double pageFaults = 0.0;
};

double PageFaultsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

template <class Scene>
FrameCost TimeFrame(Scene& scene) {
    using Clock = std::chrono::steady_clock;
    const double faults = PageFaultsSoFar();
    const Clock::time_point start = Clock::now();
    scene.Frame();
    FrameCost cost;
    cost.microseconds = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    cost.pageFaults = PageFaultsSoFar() - faults;
    glFinish();
    return cost;
}

struct FrameCosts {
    std::vector<double> microseconds;
    std::vector<double> pageFaults;
};

// Frames of one side timed in a row; the first of a block, which may pay for work the other side
// left to the GL (storage it let go, scenes it queued), is not timed.
template <class Scene>
void TimeBlock(Scene& scene, FrameCosts& costs) {
    TimeFrame(scene);
    for (int frame = 0; frame < BlockFrames; ++frame) {
        const FrameCost cost = TimeFrame(scene);
        costs.microseconds.push_back(cost.microseconds);
        costs.pageFaults.push_back(cost.pageFaults);
    }
}

// The render system's frames and the plain loop's, timed in alternate blocks, which keeps their
// ratio honest on a loaded machine while each side's frames follow one another as in a game; the
// iteration's time is the render system's mean over its block.
void RenderFrame(benchmark::State& state, int visibleEvery) {
    const int sprites = static_cast<int>(state.range(0));
    SpriteWorld scene(sprites, visibleEvery);
    PlainInstancedLoop plain(sprites, visibleEvery);
    scene.Frame();  // makes the targets
    glFinish();
    FrameCosts frames;
    FrameCosts plainFrames;
    for (auto _ : state) {
        const std::size_t first = frames.microseconds.size();
        TimeBlock(scene, frames);
        TimeBlock(plain, plainFrames);
        double block = 0.0;
        for (std::size_t frame = first; frame < frames.microseconds.size(); ++frame) {
            block += frames.microseconds[frame];
        }
        state.SetIterationTime(block / BlockFrames / 1e6);
    }
    const double frame = Median(frames.microseconds);
    const double baseline = Median(plainFrames.microseconds);
    state.counters["frame us"] = frame;
    state.counters["plain us"] = baseline;
    state.counters["frame faults"] = Median(frames.pageFaults);
    state.counters["plain faults"] = Median(plainFrames.pageFaults);
    state.counters["ratio"] = baseline > 0.0 ? frame / baseline : 0.0;
    ReportPerSprite(state, sprites, visibleEvery == 0 ? 0 : sprites / visibleEvery);
}

void HalfCulled(benchmark::State& state) {
    RenderFrame(state, 2);
}
void AllVisible(benchmark::State& state) {
    RenderFrame(state, 1);
}
void AllCulled(benchmark::State& state) {
    RenderFrame(state, 0);
}
}  // namespace

BENCHMARK(HalfCulled)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(AllVisible)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(AllCulled)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();
    if (!Graphics::Init(64, 36, "Render frame benchmark")) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Graphics::Exit();
    return 0;
}
