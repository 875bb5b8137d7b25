// The ECS world's hot paths, each beside a plain loop doing the same work on the same objects:
// iteration over two components, typed lookups, behaviour dispatch, and entity churn.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/BehaviorSystem.h"
#include "engine/core/World.h"
#include "support/TestComponents.h"
#include "support/TestSystems.h"

namespace {

constexpr int EntityCount = 10000;

// A world of EntityCount entities, each holding a TestTransform (which brings a TestMatrix).
struct TwoComponentWorld {
    // The constructor keeps the entities in creation order, so each baseline below reaches the
    // same objects that the world's own path reaches.
    TwoComponentWorld() {
        for (int index = 0; index < EntityCount; ++index) {
            const Entity entity = world.CreateEntity();
            world.AddComponent<TestTransform>(entity);
            entities.push_back(entity);
        }
    }
    World world{"Bench"};
    std::vector<Entity> entities;
};

void ForEachTwoComponents(benchmark::State& state) {
    TwoComponentWorld fixture;
    // The list is fetched once, before the timed loop, so only ForEach and the lambda are
    // measured.
    EntityList& all = fixture.world.GetEntityManager().GetEntityList();
    for (auto _ : state) {
        all.ForEach<TestTransform, TestMatrix>(
            [](Entity, TestTransform* transform, TestMatrix* matrix) {
                // Each call writes through the transform, so the loop does real work on every
                // entity. ClobberMemory then makes those writes count as observed, so the loop
                // cannot be dropped.
                transform->x += matrix->value;
            });
        benchmark::ClobberMemory();
    }
    // Iterations times EntityCount gives a per-entity rate that compares directly with the
    // baseline's.
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

void ForEachTwoComponentsBaseline(benchmark::State& state) {
    TwoComponentWorld fixture;
    struct Pair {
        TestTransform* transform;
        TestMatrix* matrix;
    };
    // Both pointers are resolved once, before timing, and the world is not changed afterwards. The
    // timed loop therefore measures bare dereferences, and the gap to ForEachTwoComponents is the
    // cost of iterating through the entity list.
    std::vector<Pair> pairs;
    for (Entity entity : fixture.entities) {
        pairs.push_back({fixture.world.GetComponent<TestTransform>(entity),
                         fixture.world.GetComponent<TestMatrix>(entity)});
    }
    for (auto _ : state) {
        for (const Pair& pair : pairs) pair.transform->x += pair.matrix->value;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

void GetComponentLookups(benchmark::State& state) {
    TwoComponentWorld fixture;
    for (auto _ : state) {
        // The sum is reset on every pass. DoNotOptimize keeps the GetComponent calls from being
        // removed as dead code.
        float sum = 0.0f;
        for (Entity entity : fixture.entities) {
            sum += fixture.world.GetComponent<TestTransform>(entity)->x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

void GetComponentLookupsBaseline(benchmark::State& state) {
    TwoComponentWorld fixture;
    // The transforms are looked up once here, so the timed loop below measures only pointer reads,
    // the floor for GetComponentLookups.
    std::vector<TestTransform*> transforms;
    for (Entity entity : fixture.entities) {
        transforms.push_back(fixture.world.GetComponent<TestTransform>(entity));
    }
    for (auto _ : state) {
        float sum = 0.0f;
        for (TestTransform* transform : transforms) sum += transform->x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

struct BehaviorWorld {
    BehaviorWorld() {
        // The system is registered by name here, and BehaviorDispatch later fetches it by its
        // type.
        world.GetSystemManager().AddSystem("BehaviorSystem");
        for (int index = 0; index < EntityCount; ++index) {
            const Entity entity = world.CreateEntity();
            // The pointer AddComponent returns is kept as a Behavior*, which the baseline calls
            // directly.
            behaviors.push_back(world.AddComponent<CountingBehavior>(entity));
        }
    }
    World world{"Bench"};
    std::vector<Behavior*> behaviors;
};

// Update and LateUpdate on every behaviour, as one BehaviorSystem step.
void BehaviorDispatch(benchmark::State& state) {
    BehaviorWorld fixture;
    // The system is looked up once, outside the timed loop, so only its Update is measured.
    System* system = fixture.world.GetSystem(rttr::type::get<BehaviorSystem>());
    for (auto _ : state) {
        system->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

void BehaviorDispatchBaseline(benchmark::State& state) {
    BehaviorWorld fixture;
    for (auto _ : state) {
        // All Update calls come first and then all LateUpdate calls, the same two passes the
        // system's step makes.
        for (Behavior* behavior : fixture.behaviors) behavior->Update();
        for (Behavior* behavior : fixture.behaviors) behavior->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

// Creating EntityCount entities with three components each, then destroying them all.
void CreateAndDestroy(benchmark::State& state) {
    World world("Bench");
    // The vector is sized once and its slots are overwritten on each pass, so its allocation is
    // not timed.
    std::vector<Entity> created(EntityCount);
    for (auto _ : state) {
        for (Entity& entity : created) {
            entity = world.CreateEntity();
            world.AddComponent<TestCamera>(entity);
        }
        for (Entity entity : created) world.DestroyEntity(entity);
        // The world's Update runs inside the timed loop, so its cost is counted in every pass
        // along with creation and destruction.
        world.Update();
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

void CreateAndDestroyBaseline(benchmark::State& state) {
    struct Owned {
        std::unique_ptr<TestMatrix> matrix;
        std::unique_ptr<TestTransform> transform;
        std::unique_ptr<TestCamera> camera;
    };
    // clear() frees each object through its unique_ptr but keeps the vector's capacity, so after
    // the first pass push_back does not reallocate.
    std::vector<Owned> created;
    for (auto _ : state) {
        for (int index = 0; index < EntityCount; ++index) {
            created.push_back({std::make_unique<TestMatrix>(), std::make_unique<TestTransform>(),
                               std::make_unique<TestCamera>()});
        }
        // DoNotOptimize on the data keeps the allocations from being elided.
        benchmark::DoNotOptimize(created.data());
        created.clear();
    }
    state.SetItemsProcessed(state.iterations() * EntityCount);
}

}  // namespace

BENCHMARK(ForEachTwoComponents);
BENCHMARK(ForEachTwoComponentsBaseline);
BENCHMARK(GetComponentLookups);
BENCHMARK(GetComponentLookupsBaseline);
BENCHMARK(BehaviorDispatch);
BENCHMARK(BehaviorDispatchBaseline);
// Each iteration creates and destroys 10000 entities, so milliseconds suit these two better than
// the default unit.
BENCHMARK(CreateAndDestroy)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateAndDestroyBaseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
