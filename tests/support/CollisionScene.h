#pragma once

// A level of colliders shared by the collision tests and the collision benchmark: solid movers,
// solid walls and blocks, still and moving triggers, scattered at random over an area that grows
// with their number (so the crowding stays that of one level). Beside the collision step it runs
// the plain pair loop (every pair, lower id first) that the step's results are checked against.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/EntityList.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "game/gameplay/CollisionSystem.h"
#include "game/gameplay/PlayerCollision.h"
#include "game/gameplay/Velocity.h"

// Every pair once, the lower id first, in ascending order: the order the collision step follows.
inline void RunPlainPairLoop(std::vector<CollisionEntry>& entries, float dt) {
    for (std::size_t first = 0; first < entries.size(); ++first) {
        for (std::size_t second = first + 1; second < entries.size(); ++second) {
            CollisionSystem::TestPair(entries[first], entries[second], dt);
        }
    }
}

// What a step leaves behind, per entity in ascending id order: contacts, collided flag, velocity
// and position, the floats compared bit for bit (a NaN equals itself).
struct CollisionOutcome {
    std::vector<std::vector<Entity::Id>> contacts;
    std::vector<bool> collided;
    std::vector<std::uint32_t> bits;

    bool operator==(const CollisionOutcome& other) const {
        return contacts == other.contacts && collided == other.collided && bits == other.bits;
    }
};

class CollisionScene {
public:
    // With oddBoxes, a few entities get what a broken file or a runaway value gives: NaN and
    // infinite coordinates, sizes and velocities, zero and huge sizes, no position.
    CollisionScene(int colliders, unsigned seed, float dt, bool oddBoxes = false) : dt(dt) {
        std::mt19937 random(seed);
        const float side = 4.0f * std::sqrt(static_cast<float>(colliders));
        std::uniform_real_distribution<float> place(0.0f, side), size(0.5f, 2.5f), speed(-8, 8);
        std::uniform_int_distribution<int> kind(0, 99);
        for (int index = 0; index < colliders; ++index) {
            const Entity entity = world.CreateEntity();
            auto* collider = world.AddComponent<Collider>(entity);
            world.AddComponent<Position>(entity)->value = {place(random), place(random), 1.0f};
            collider->size = {size(random), size(random)};
            const int roll = kind(random);
            if (roll < 35) {
                world.AddComponent<Velocity>(entity)->value = {speed(random), speed(random), 1};
            } else if (roll < 40) {
                collider->size = roll % 2 ? glm::vec2(8.0f, 1.0f) : glm::vec2(1.0f, 8.0f);
            } else if (roll < 55) {
                collider->isTrigger = true;
                if (roll % 2) world.AddComponent<Velocity>(entity)->value = {speed(random), 0, 0};
            }
            if (oddBoxes && kind(random) < 4) MakeOdd(entity, kind(random) % 8);
        }
        // Movers without a box are moved too.
        for (int index = 0; index < colliders / 10; ++index) {
            const Entity entity = world.CreateEntity();
            world.AddComponent<Position>(entity)->value = {place(random), place(random), 0.0f};
            world.AddComponent<Velocity>(entity)->value = {speed(random), speed(random), 0.0f};
        }
        Remember();
    }

    // The collision step and the movement, as the systems run them.
    void Step() {
        SetFrameTime(dt);
        collision.Update();
        movement.Update();
    }

    // The same step with the plain pair loop in place of the collision step's own.
    void PlainStep() {
        SetFrameTime(dt);
        const EntityList holders = world.GetEntityManager().GetEntityList().Filter<Collider>();
        collision.GatherEntries(holders.GetEntities());
        std::vector<CollisionEntry> entries = collision.GetEntries();
        RunPlainPairLoop(entries, static_cast<float>(GetDeltaTime()));
        movement.Update();
    }

    // Colliders that come and go between steps, as a level's swings, sparks and breaking props make
    // them: boxes destroyed, made, turned from standing to moving and back, moved or taken away,
    // and entities without a box made. Scenes built alike and churned with the same seed stay
    // alike. Restore no longer applies afterwards.
    void Churn(unsigned seed) {
        std::mt19937 random(seed);
        const std::set<Entity>& live = world.GetEntityManager().GetEntityList().GetEntities();
        const std::vector<Entity> entities(live.begin(), live.end());
        const int changes = static_cast<int>(random() % 4);
        for (int change = 0; change < changes && !entities.empty(); ++change) {
            const Entity entity = entities[random() % entities.size()];
            switch (random() % 4) {
                case 0:
                    world.DestroyEntity(entity);
                    break;
                case 1:
                    if (world.GetComponent<Velocity>(entity) != nullptr) {
                        world.RemoveComponent<Velocity>(entity);
                    } else {
                        world.AddComponent<Velocity>(entity)->value = {3.0f, -2.0f, 0.0f};
                    }
                    break;
                case 2:
                    if (auto* position = world.GetComponent<Position>(entity)) {
                        position->value.x += 0.75f;
                    }
                    break;
                default:
                    world.RemoveComponent<Collider>(entity);
                    break;
            }
        }
        const glm::vec3 at{static_cast<float>(random() % 40), static_cast<float>(random() % 40), 0};
        for (bool moving : {true, false}) {
            if (!moving && random() % 3 != 0) continue;
            const Entity box = world.CreateEntity();
            world.AddComponent<Collider>(box)->size = {1.5f, 1.0f};
            world.AddComponent<Position>(box)->value = at;
            if (moving) world.AddComponent<Velocity>(box)->value = {-4.0f, 1.0f, 0.0f};
        }
        world.AddComponent<Position>(world.CreateEntity())->value = at;
        world.GetEntityManager().Update();
        world.GetComponentManager().FlushRemovals();
    }

    // Velocities and positions back to how the scene was built.
    void Restore() {
        for (auto& [velocity, value] : velocities) velocity->value = value;
        for (auto& [position, value] : positions) position->value = value;
    }

    CollisionOutcome Outcome() {
        CollisionOutcome outcome;
        for (Entity entity : world.GetEntityManager().GetEntityList().GetEntities()) {
            std::vector<Entity::Id> contacts;
            const Collider* collider = world.GetComponent<Collider>(entity);
            if (collider != nullptr) {
                for (Entity other : collider->contacts) contacts.push_back(other.GetID());
            }
            outcome.contacts.push_back(contacts);
            outcome.collided.push_back(collider != nullptr && collider->collided);
            if (const Velocity* velocity = world.GetComponent<Velocity>(entity)) {
                AddBits(outcome.bits, velocity->value);
            }
            if (const Position* position = world.GetComponent<Position>(entity)) {
                AddBits(outcome.bits, position->value);
            }
        }
        return outcome;
    }

    std::size_t ContactCount() {
        std::size_t count = 0;
        world.GetEntityManager().GetEntityList().ForEach<Collider>(
            [&count](Entity, Collider* collider) { count += collider->contacts.size(); });
        return count;
    }

    World world{"CollisionScene"};

private:
    void MakeOdd(Entity entity, int oddity) {
        constexpr float nan = std::numeric_limits<float>::quiet_NaN();
        constexpr float infinity = std::numeric_limits<float>::infinity();
        auto* collider = world.GetComponent<Collider>(entity);
        auto* position = world.GetComponent<Position>(entity);
        auto* velocity = world.AddComponent<Velocity>(entity);
        switch (oddity) {
            case 0:
                position->value.x = nan;
                break;
            case 1:
                collider->size = {infinity, 1.0f};
                break;
            case 2:
                collider->size = {0.0f, 0.0f};
                break;
            case 3:
                collider->size = {1000.0f, 3.0f};
                break;
            case 4:
                world.RemoveComponent<Position>(entity);
                break;
            case 5:
                velocity->value = {1.0e30f, -1.0e30f, 0.0f};
                break;
            case 6:
                velocity->value = {nan, 1.0f, 0.0f};
                break;
            default:
                collider->offset = {0.0f, infinity};
                break;
        }
        world.GetComponentManager().FlushRemovals();
    }

    void Remember() {
        world.GetEntityManager().GetEntityList().ForEach<Velocity>(
            [this](Entity, Velocity* velocity) {
                velocities.push_back({velocity, velocity->value});
            });
        world.GetEntityManager().GetEntityList().ForEach<Position>(
            [this](Entity, Position* position) {
                positions.push_back({position, position->value});
            });
    }

    static void AddBits(std::vector<std::uint32_t>& bits, const glm::vec3& value) {
        for (int axis = 0; axis < 3; ++axis) {
            std::uint32_t word;
            std::memcpy(&word, &value[axis], sizeof word);
            bits.push_back(word);
        }
    }

    float dt;
    CollisionSystem collision{world.GetEntityManager().GetEntityList(), world};
    PlayerCollision movement{world.GetEntityManager().GetEntityList(), world};
    std::vector<std::pair<Velocity*, glm::vec3>> velocities;
    std::vector<std::pair<Position*, glm::vec3>> positions;
};
