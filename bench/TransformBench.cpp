// The model-matrix build over a drawn set of entities: nothing changed, every entity moved, and
// the plain loop that builds the same matrices from arrays (the baseline) beside them.

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/ComponentManager.h"
#include "engine/core/EntityList.h"
#include "engine/core/Transform.h"

namespace {

// Used in every SetItemsProcessed call, so each benchmark reports entities per second rather than
// passes per second.
constexpr int EntityCount = 10000;

template <class T>
T& Add(ComponentManager& components, const char* name, Entity entity) {
    // Returns a reference to the component value that AddComponent stored for the entity, so the
    // scene can set it and keep its address.
    return components.AddComponent(name, entity, nullptr, false)->get_value<T>();
}

// EntityCount entities with all four transform components, every one of them drawn.
struct TransformScene {
    TransformScene() : drawn(&components, false) {
        for (int index = 0; index < EntityCount; ++index) {
            // Entity ids run 0 to 9,999, one per loop index.
            const Entity entity(static_cast<Entity::Id>(index));
            positions.push_back(&Add<Position>(components, "Position", entity));
            // x equals the index, so entity 7 sits at (7, 1, 0).
            positions.back()->value = glm::vec3(static_cast<float>(index), 1.0f, 0.0f);
            Add<Rotation>(components, "Rotation", entity).value = 30.0f;
            Add<Scale>(components, "Scale", entity).value = glm::vec3(2.0f, 2.0f, 1.0f);
            drawn.Add(entity);
        }
        // The first build runs here, so BM_UnchangedEntities times only builds in which no
        // component changed since the previous one.
        UpdateLocalToWorldMatrices(drawn);
    }

    ComponentManager components;
    EntityList drawn;
    std::vector<Position*> positions;
};

void BM_UnchangedEntities(benchmark::State& state) {
    TransformScene scene;
    // No position is touched between builds.
    for (auto _ : state) UpdateLocalToWorldMatrices(scene.drawn);
    // 500 iterations report 5,000,000 items.
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

void BM_EveryEntityMoved(benchmark::State& state) {
    TransformScene scene;
    for (auto _ : state) {
        // Raising every y before the build gives all 10,000 entities a changed position on each
        // pass.
        for (Position* position : scene.positions) position->value.y += 1.0f;
        UpdateLocalToWorldMatrices(scene.drawn);
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

void BM_Baseline_PlainMatrixLoop(benchmark::State& state) {
    // The same translate, 30 degree z rotation and (2, 2, 1) scale as the scene's components, on
    // flat arrays.
    std::vector<glm::vec3> positions(EntityCount, glm::vec3(1.0f));
    std::vector<glm::mat4> matrices(EntityCount);
    for (auto _ : state) {
        for (int index = 0; index < EntityCount; ++index) {
            positions[index].y += 1.0f;
            glm::mat4 matrix = glm::translate(glm::mat4(1.0f), positions[index]);
            matrix = glm::rotate(matrix, glm::radians(30.0f), glm::vec3(0, 0, 1));
            matrices[index] = glm::scale(matrix, glm::vec3(2.0f, 2.0f, 1.0f));
        }
        // Keeps the compiler from discarding the matrix writes as unused.
        benchmark::DoNotOptimize(matrices.data());
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

}  // namespace

BENCHMARK(BM_Baseline_PlainMatrixLoop);
BENCHMARK(BM_UnchangedEntities);
BENCHMARK(BM_EveryEntityMoved);

BENCHMARK_MAIN();
