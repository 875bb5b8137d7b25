// One frame of each shipped level as the game runs it - the world update, every system, the render
// system drawing and compositing - into an offscreen output of 1280 by 720 and of 1920 by 1080,
// followed by glFinish so the GL work counts. The captain's fight is in the third level.
//
// Beside each level frame, in the same iteration, the plain loop: the sprites the level frame
// shows drawn straight into a cleared target of the same size, one draw each with its own material
// and matrix, then the same glFinish. Alternating the two keeps the ratio honest on a loaded
// machine. The counters give the median of each and their ratio.
// Needs a display (run under Xvfb) and the repository root as working directory.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/ViewMath.h"

namespace {

const char* const Levels[] = {"MurkvaleLevelOne", "MurkvaleLevelTwo", "MurkvaleLevelThree"};

using Clock = std::chrono::steady_clock;

// Milliseconds of one step, the GL work it queued included.
template <class Step>
double FinishedMilliseconds(Step step) {
    const Clock::time_point start = Clock::now();
    step();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// A level loaded into a world of its own, its camera drawing into an offscreen output of the given
// size.
struct Level {
    Level(const std::string& name, int width, int height) {
        loaded = world.LoadWorld("assets/Worlds/" + name + ".world");
        if (!loaded) return;
        world.GetSystemManager().InitAll();
        const Entity cameraEntity = world.GetEntityByName("Camera");
        camera = cameraEntity.IsValid() ? world.GetComponent<Camera>(cameraEntity) : nullptr;
        cameraPosition =
            cameraEntity.IsValid() ? world.GetComponent<Position>(cameraEntity) : nullptr;
        if (camera == nullptr || cameraPosition == nullptr) return;
        camera->renderTexture.Resize(width, height);
        camera->renderTexture.GenerateTexture();
        world.Update();  // the render system makes its targets on its first frame
        world.Update();
        glFinish();
    }
    ~Level() {
        world.GetSystemManager().ExitAll();
        GetMainCamera().Choose(nullptr);
    }
    bool Ready() const { return loaded && camera != nullptr && cameraPosition != nullptr; }

    World world{"Bench"};
    Camera* camera = nullptr;
    Position* cameraPosition = nullptr;
    bool loaded = false;
};

// The level's sprites within the camera's view, each drawn once with its own material and matrix
// straight into a cleared target: no systems, no batching, no composite.
class PlainLoop {
public:
    PlainLoop(Level& level, int width, int height) : level(level) {
        const float aspect = ViewMath::AspectRatio(glm::vec2(width, height));
        level.world.GetEntityManager()
            .GetEntityList()
            .ForEach<Renderer, Position, Scale, LocalToWorldMatrix>(
                [&](Entity, Renderer* renderer, Position* position, Scale* scale,
                    LocalToWorldMatrix* matrix) {
                    if (renderer->GetMeshCount() == 0 ||
                        !ViewMath::IsWithinCullBounds(level.cameraPosition->value,
                                                      level.camera->orthographicSize, aspect,
                                                      position->value, scale->value)) {
                        return;
                    }
                    sprites.push_back({renderer, matrix});
                });
        projection = Camera::GetProjectionMatrixForAspect(*level.camera, aspect);
        target.Resize(width, height);
        target.GenerateTexture();
    }
    ~PlainLoop() { target.DeleteTexture(); }

    void Draw() {
        target.Clear(glm::vec4(0.0f));
        glViewport(0, 0, target.GetWidth(), target.GetHeight());
        ShaderManager::SetMat4OnAll("Projection", projection);
        ShaderManager::SetMat4OnAll("View", Camera::GetViewMatrix(*level.cameraPosition));
        for (const Sprite& sprite : sprites) {
            const Graphics::Shader* shader = sprite.renderer->material.GetShader();
            if (shader == nullptr || !shader->HasProgram()) continue;
            glUseProgram(shader->program);
            glUniformMatrix4fv(glGetUniformLocation(shader->program, "Model"), 1, GL_FALSE,
                               glm::value_ptr(sprite.matrix->matrix));
            Graphics::DrawMesh(sprite.renderer->material, sprite.renderer->GetMesh(0), target);
        }
    }
    std::size_t SpriteCount() const { return sprites.size(); }

private:
    struct Sprite {
        Renderer* renderer;
        LocalToWorldMatrix* matrix;
    };
    Level& level;
    std::vector<Sprite> sprites;
    glm::mat4 projection{1.0f};
    RenderTexture target;
};

void LevelFrame(benchmark::State& state) {
    const std::string name = Levels[state.range(0)];
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    Level level(name, width, height);
    if (!level.Ready()) {
        state.SkipWithError("the level or its camera could not be loaded");
        return;
    }
    PlainLoop plain(level, width, height);
    std::vector<double> frames;
    std::vector<double> plainFrames;
    for (auto _ : state) {
        const double frame = FinishedMilliseconds([&] { level.world.Update(); });
        plainFrames.push_back(FinishedMilliseconds([&] { plain.Draw(); }));
        frames.push_back(frame);
        state.SetIterationTime(frame / 1000.0);
    }
    const double frame = Median(frames);
    const double straight = Median(plainFrames);
    state.SetLabel(name);
    state.counters["frame ms"] = frame;
    state.counters["plain ms"] = straight;
    state.counters["ratio"] = straight > 0.0 ? frame / straight : 0.0;
    state.counters["sprites"] = static_cast<double>(plain.SpriteCount());
}

void AllLevelsBothSizes(benchmark::internal::Benchmark* benchmark) {
    for (std::int64_t level = 0; level < static_cast<std::int64_t>(std::size(Levels)); ++level) {
        benchmark->Args({level, 1280, 720});
        benchmark->Args({level, 1920, 1080});
    }
}

}  // namespace

BENCHMARK(LevelFrame)
    ->Apply(AllLevelsBothSizes)
    ->ArgNames({"level", "width", "height"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!Graphics::Init(1280, 720, "Level frame benchmark")) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Graphics::Exit();
    return 0;
}
