// The cost of deform keys: posing a weighted grid mesh and building its geometry while a deform
// animation moves every vertex, beside the same skeleton playing the same bone keys without
// deform (the baseline). Both run the whole frame: advance, apply, world transform, geometry.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/graphics/BuildSkeletonMesh.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonJson.h"

namespace {

constexpr int kGrid = 20;  // vertices per side of the mesh

// A kGrid by kGrid mesh weighted half to the root and half to a turning bone, and two animations
// turning that bone: "still" alone, "wave" with a deform key per quarter second moving every
// vertex.
std::string GridSkeleton() {
    std::ostringstream uvs, vertices, triangles, offsets;
    for (int row = 0; row < kGrid; ++row) {
        for (int column = 0; column < kGrid; ++column) {
            const float u = column / float(kGrid - 1), v = row / float(kGrid - 1);
            uvs << (row || column ? "," : "") << u << "," << v;
            vertices << (row || column ? "," : "") << "2,0," << column << "," << row << ",0.5,1,"
                     << column << "," << row << ",0.5";
            offsets << (row || column ? "," : "") << "1,0.5,0.5,1";
            if (row + 1 < kGrid && column + 1 < kGrid) {
                const int at = row * kGrid + column;
                triangles << (triangles.tellp() > 0 ? "," : "") << at << "," << at + 1 << ","
                          << at + kGrid << "," << at + 1 << "," << at + kGrid + 1 << ","
                          << at + kGrid;
            }
        }
    }
    const std::string turn =
        R"("bones": { "arm": { "rotate": [ { "angle": 0 }, { "time": 1, "angle": 40 } ] } })";
    std::ostringstream deformKeys;
    for (int key = 0; key <= 4; ++key) {
        deformKeys << (key ? "," : "") << "{ \"time\": " << key * 0.25f
                   << (key % 2 ? ", \"vertices\": [" + offsets.str() + "]" : "") << " }";
    }
    return R"({ "bones": [ { "name": "root" }, { "name": "arm", "parent": "root" } ],
        "slots": [ { "name": "grid", "bone": "root", "attachment": "grid" } ],
        "skins": [ { "name": "default", "attachments": { "grid": { "grid": {
            "type": "mesh", "path": "white", "uvs": [)" +
           uvs.str() + "], \"vertices\": [" + vertices.str() + "], \"triangles\": [" +
           triangles.str() + R"(] } } } } ],
        "animations": { "still": { )" +
           turn + " }, \"wave\": { " + turn + R"(, "deform": { "default": { "grid": { "grid": [ )" +
           deformKeys.str() + " ] } } } } } }";
}

void PoseAndBuild(benchmark::State& benchmarkState, const char* animation) {
    spine::Atlas atlas("tests/data/skeleton/features.atlas", nullptr);
    spine::SkeletonJson json(&atlas);
    std::unique_ptr<spine::SkeletonData> data(json.readSkeletonData(GridSkeleton()));
    if (!data) {
        benchmarkState.SkipWithError(json.getError().c_str());
        return;
    }
    spine::AnimationStateData stateData(data.get());
    spine::Skeleton skeleton(data.get());
    spine::AnimationState state(&stateData);
    state.setAnimation(0, animation, true);
    SkeletonGeometry geometry;
    for (auto _ : benchmarkState) {
        state.update(1.0f / 60);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        BuildSkeletonGeometry(skeleton, geometry);
        benchmark::DoNotOptimize(geometry.vertices.data());
    }
    benchmarkState.counters["vertices"] = static_cast<double>(geometry.vertices.size());
}

void BM_Baseline_PoseWithoutDeform(benchmark::State& state) {
    PoseAndBuild(state, "still");
}

void BM_PoseWithDeform(benchmark::State& state) {
    PoseAndBuild(state, "wave");
}

}  // namespace

BENCHMARK(BM_Baseline_PoseWithoutDeform);
BENCHMARK(BM_PoseWithDeform);

BENCHMARK_MAIN();
