// What constraints add to the per-frame cost of one animated entity: advancing and applying the
// animation state, the world transform and building the mesh geometry of the shipped player
// skeleton, running, with IK chains and transform constraints over most of its bones, beside the
// same skeleton and animation without them (the baseline).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/graphics/BuildSkeletonMesh.h"
#include "support/SkeletonScene.h"

namespace {

struct PlayerScene : SkeletonScene {
    explicit PlayerScene(bool constrained)
        : SkeletonScene("assets/Animation/Player/Player.atlas",
                        "assets/Animation/Player/Player.json", 0.0009f) {
        // Only the constrained scene adds constraints, so the baseline keeps the same skeleton,
        // atlas, scale and "Run" animation and differs in nothing else.
        if (constrained) {
            AddIk("reach", {"armF", "weapon"}, "legF");
            AddIk("look", {"head"}, "armB");
            AddTransform("swing", "armB", "armF", false);
            AddTransform("stride", "legB", "legF", true);
            // The skeleton is rebuilt once all four constraints are in the data, because the one
            // made by the scene's constructor predates them and would not run them.
            skeleton = std::make_unique<spine::Skeleton>(data.get());
        }
        state->setAnimation(0, "Run", true);
    }

    void AddIk(const std::string& name, std::initializer_list<const char*> bones,
               const char* target) {
        auto ik = std::make_unique<spine::IkConstraintData>();
        ik->name = name;
        // Order() counts the constraints already added, so they get orders 0 to 3 in the sequence
        // added: reach, look, swing, stride.
        ik->order = Order();
        for (const char* bone : bones) ik->bones.push_back(data->findBone(bone));
        ik->target = data->findBone(target);
        data->ikConstraints.push_back(std::move(ik));
    }

    void AddTransform(const std::string& name, const char* bone, const char* target, bool local) {
        auto transform = std::make_unique<spine::TransformConstraintData>();
        transform->name = name;
        transform->order = Order();
        transform->bones.push_back(data->findBone(bone));
        transform->target = data->findBone(target);
        transform->local = local;
        // Relative follows local, so "stride" works in local relative space and "swing" in world
        // space.
        transform->relative = local;
        // Half of the target's rotation is blended in and none of its translation, so these
        // constraints only turn their bones.
        transform->rotateMix = 0.5f;
        transform->translateMix = 0;
        data->transformConstraints.push_back(std::move(transform));
    }

    // The order is taken before the new constraint is pushed, so it equals that constraint's index
    // across both lists.
    int Order() const {
        return static_cast<int>(data->ikConstraints.size() + data->transformConstraints.size());
    }
};

void PoseAndBuild(benchmark::State& benchmarkState, bool constrained) {
    PlayerScene scene(constrained);
    SkeletonGeometry geometry;
    // Each iteration is one 60 Hz frame run whole: advance, apply, world transform, geometry.
    for (auto _ : benchmarkState) {
        scene.state->update(1.0f / 60);
        scene.state->apply(*scene.skeleton);
        scene.skeleton->updateWorldTransform();
        BuildSkeletonGeometry(*scene.skeleton, geometry);
        benchmark::DoNotOptimize(geometry.vertices.data());
    }
    // Read from the skeleton rather than the data, this shows 0 for the baseline and 4 for the
    // constrained run, confirming the rebuilt skeleton picked them up.
    benchmarkState.counters["constraints"] =
        static_cast<double>(scene.skeleton->getIkConstraints().size() +
                            scene.skeleton->getTransformConstraints().size());
}

void BM_Baseline_PoseWithoutConstraints(benchmark::State& benchmarkState) {
    PoseAndBuild(benchmarkState, false);
}

void BM_PoseWithIkAndTransformConstraints(benchmark::State& benchmarkState) {
    PoseAndBuild(benchmarkState, true);
}

}  // namespace

BENCHMARK(BM_Baseline_PoseWithoutConstraints);
BENCHMARK(BM_PoseWithIkAndTransformConstraints);

BENCHMARK_MAIN();
