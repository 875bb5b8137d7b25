// The per-frame cost of one animated entity without the GPU upload: advancing and applying the
// animation state, the world transform, and building the mesh geometry from the pose. The baseline
// is a plain loop that writes the same number of vertices and indices from a fixed quad.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/graphics/BuildSkeletonMesh.h"
#include "support/SkeletonScene.h"

namespace {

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
        scene.state->update(1.0f / 60);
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

}  // namespace

BENCHMARK(BM_Baseline_PlainQuadLoop);
BENCHMARK(BM_PoseAndBuildPlayerMesh);

BENCHMARK_MAIN();
