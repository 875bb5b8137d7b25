// One frame of the render system, CPU side (culling, queueing, matrix updates, draw submission),
// for worlds of sprites half of which stand outside the view, beside a plain loop that does the
// same per-sprite work on flat arrays. All-visible and all-culled worlds give the cost of a drawn
// and of a culled sprite. Needs a display (run under Xvfb); draws go to a small camera target so
// rasterising costs next to nothing.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <vector>

#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/ViewMath.h"

namespace {

constexpr float SpriteSize = 0.2f;

// Where sprite i of a world stands: visible ones on a grid inside the view, the others far away.
glm::vec3 SpritePosition(int index, bool visible) {
    const float x = static_cast<float>(index % 80) * 0.2f - 8.0f;
    const float y = static_cast<float>(index / 80 % 50) * 0.2f - 5.0f;
    return visible ? glm::vec3(x, y, 0.0f) : glm::vec3(x + 1000.0f, y, 0.0f);
}

Graphics::Material SpriteMaterial() {
    Graphics::Material material;
    material.SetShader("unlit");
    material.SetTexture(0, TextureManager::GetTexture("WhiteTexture"));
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
        const Graphics::Material material = SpriteMaterial();
        for (int index = 0; index < sprites; ++index) {
            const Entity entity = world.CreateEntity();
            const bool visible = visibleEvery != 0 && index % visibleEvery == 0;
            world.AddComponent<Position>(entity)->value = SpritePosition(index, visible);
            world.AddComponent<Scale>(entity)->value = glm::vec3(SpriteSize, SpriteSize, 1.0f);
            Renderer* renderer = world.AddComponent<Renderer>(entity);
            renderer->material = material;
            renderer->SetMesh("unit_square", 0);
            positions.push_back(world.GetComponent<Position>(entity));
        }
    }
    ~SpriteWorld() {
        system.Exit();
        GetMainCamera().Choose(nullptr);
    }

    World world{"Bench"};
    Graphics::RenderSystem system;
    std::vector<Position*> positions;
};

// Every sprite moves a little each frame, so every drawn one needs its matrix rebuilt.
void Nudge(std::vector<Position*>& positions, float step) {
    for (Position* position : positions) position->value.x += step;
}

void ReportPerSprite(benchmark::State& state, int sprites, int visible) {
    using benchmark::Counter;
    state.counters["per sprite"] =
        Counter(sprites, Counter::kIsIterationInvariantRate | Counter::kInvert);
    if (visible > 0) {
        state.counters["per visible"] =
            Counter(visible, Counter::kIsIterationInvariantRate | Counter::kInvert);
    }
}

// Lets the software rasteriser catch up outside the measured time.
void Drain(benchmark::State& state) {
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
}

void RenderFrame(benchmark::State& state, int visibleEvery) {
    const int sprites = static_cast<int>(state.range(0));
    SpriteWorld scene(sprites, visibleEvery);
    scene.system.Update();  // makes the targets
    float step = 0.001f;
    for (auto _ : state) {
        Nudge(scene.positions, step);
        step = -step;
        scene.system.Update();
        Drain(state);
    }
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

// The same work on flat arrays: the cull test for every sprite, then for each visible one its
// matrix and its draw with the same material and mesh into the same kind of target.
void PlainLoopHalfCulled(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    std::vector<glm::vec3> positions;
    for (int index = 0; index < sprites; ++index) {
        positions.push_back(SpritePosition(index, index % 2 == 0));
    }
    const Graphics::Material material = SpriteMaterial();
    const Graphics::Mesh mesh = MeshManager::GetMesh("unit_square");
    RenderTexture target;
    target.Resize(64, 36);
    target.GenerateTexture();
    const GLuint program = material.GetShader()->program;
    const glm::vec3 scale(SpriteSize, SpriteSize, 1.0f);
    std::vector<glm::mat4> matrices(positions.size());
    float step = 0.001f;
    for (auto _ : state) {
        for (glm::vec3& position : positions) position.x += step;
        step = -step;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            if (!ViewMath::IsWithinCullBounds(glm::vec3(0.0f), 10.0f, 16.0f / 9.0f, positions[i],
                                              scale)) {
                continue;
            }
            matrices[i] = glm::scale(glm::translate(glm::mat4(1.0f), positions[i]), scale);
            glUseProgram(program);
            glUniformMatrix4fv(glGetUniformLocation(program, "Model"), 1, GL_FALSE,
                               glm::value_ptr(matrices[i]));
            Graphics::DrawMesh(material, mesh, target);
        }
        Drain(state);
    }
    ReportPerSprite(state, sprites, sprites / 2);
}

}  // namespace

BENCHMARK(HalfCulled)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoopHalfCulled)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AllVisible)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AllCulled)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (!Graphics::Init(64, 36, "Render frame benchmark")) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Graphics::Exit();
    return 0;
}
