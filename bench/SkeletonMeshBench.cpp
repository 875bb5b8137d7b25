// The per-frame cost of animated entities. One skeleton without the GPU upload: advancing and
// applying the animation state, the world transform, and building the mesh geometry from the pose,
// beside a plain loop that writes the same number of vertices and indices from a fixed quad. The
// whole animation system step over a world of animated players (pose, mesh upload, page texture),
// beside a plain loop doing the same per-entity work on the same skeletons and meshes. Needs a
// display (run under Xvfb) for the mesh uploads.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/GraphicsBenchmarkMain.h"
#include "engine/core/FrameTime.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationSystem.h"
#include "engine/graphics/BuildSkeletonMesh.h"
#include "engine/graphics/Renderer.h"
#include "support/SkeletonScene.h"

namespace {

constexpr float FrameSeconds = 1.0f / 60;

// The shipped player skeleton, running (many keyed bones) while mixing from idle.
struct PlayerScene : SkeletonScene {
    PlayerScene()
        : SkeletonScene("assets/Animation/Player/Player.atlas",
                        "assets/Animation/Player/Player.json", 0.0009f) {
        state->setAnimation(0, "idle", true);
        state->apply(*skeleton);
        state->setAnimation(0, "Run", true);
    }
};

void BM_PoseAndBuildPlayerMesh(benchmark::State& benchmarkState) {
    PlayerScene scene;
    SkeletonGeometry geometry;
    for (auto _ : benchmarkState) {
        scene.state->update(FrameSeconds);
        scene.state->apply(*scene.skeleton);
        scene.skeleton->updateWorldTransform();
        BuildSkeletonGeometry(*scene.skeleton, geometry);
        benchmark::DoNotOptimize(geometry.vertices.data());
    }
    benchmarkState.counters["vertices"] = static_cast<double>(geometry.vertices.size());
}

void BM_Baseline_PlainQuadLoop(benchmark::State& benchmarkState) {
    PlayerScene scene;
    SkeletonGeometry reference;
    BuildSkeletonGeometry(*scene.skeleton, reference);
    const size_t quads = reference.vertices.size() / 4;
    std::vector<Graphics::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const float corners[8] = {-1, -1, -1, 1, 1, 1, 1, -1};
    for (auto _ : benchmarkState) {
        vertices.clear();
        indices.clear();
        for (size_t quad = 0; quad < quads; ++quad) {
            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (int k = 0; k < 4; ++k) {
                vertices.push_back({{corners[k * 2], corners[k * 2 + 1], quad * 0.001f},
                                    {0.5f, 0.5f},
                                    {1.0f, 1.0f, 1.0f, 1.0f}});
            }
            for (std::uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + index);
        }
        benchmark::DoNotOptimize(vertices.data());
    }
    benchmarkState.counters["vertices"] = static_cast<double>(vertices.size());
}

// A world of running players, each drawn by a renderer with the sprite shader, stepped once so
// every one has its mesh and page texture.
struct AnimatedWorld {
    explicit AnimatedWorld(int count) : system(world.GetEntityManager().GetEntityList(), world) {
        SetFrameTime(FrameSeconds);
        for (int index = 0; index < count; ++index) {
            const Entity entity = world.CreateEntity();
            Renderer* renderer = world.AddComponent<Renderer>(entity);
            renderer->material.SetShader("unlit");
            Animation* animation = world.AddComponent<Animation>(entity);
            animation->SetAnimationName("Player");
            animation->SetStateName("Run");
            animations.push_back(animation);
            renderers.push_back(renderer);
        }
        system.Update();
    }

    World world{"Bench"};
    Graphics::AnimationSystem system;
    std::vector<Animation*> animations;
    std::vector<Renderer*> renderers;
};

void BM_AnimationSystemStep(benchmark::State& benchmarkState) {
    AnimatedWorld scene(static_cast<int>(benchmarkState.range(0)));
    for (auto _ : benchmarkState) scene.system.Update();
    benchmarkState.SetItemsProcessed(benchmarkState.iterations() * benchmarkState.range(0));
}

// What the step must do for each entity, on the same objects: pose, geometry, mesh upload.
void BM_Baseline_AnimationPlainLoop(benchmark::State& benchmarkState) {
    AnimatedWorld scene(static_cast<int>(benchmarkState.range(0)));
    SkeletonGeometry geometry;
    for (auto _ : benchmarkState) {
        for (std::size_t index = 0; index < scene.animations.size(); ++index) {
            spine::Skeleton& skeleton = *scene.animations[index]->GetSkeleton();
            scene.animations[index]->GetAnimationState()->update(FrameSeconds);
            scene.animations[index]->GetAnimationState()->apply(skeleton);
            skeleton.updateWorldTransform();
            BuildSkeletonGeometry(skeleton, geometry);
            Graphics::Mesh& mesh = scene.renderers[index]->GetMesh(0);
            mesh.SetVertices(geometry.vertices);
            mesh.SetIndices(geometry.indices);
        }
    }
    benchmarkState.SetItemsProcessed(benchmarkState.iterations() * benchmarkState.range(0));
}

}  // namespace

BENCHMARK(BM_Baseline_PlainQuadLoop);
BENCHMARK(BM_PoseAndBuildPlayerMesh);
BENCHMARK(BM_AnimationSystemStep)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Baseline_AnimationPlainLoop)->Arg(100)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return RunBenchmarksWithGraphics(argc, argv, 64, 36, "Skeleton benchmark");
}
