#pragma once

#include "engine/core/System.h"

class World;

// The collision-response system of the enemies (order 75). It holds the world's enemy kill
// counter: a new system, and so every loaded world that lists it, starts from 0 (a level change
// starts the count again this way). Knights and the captain raise it when they die; the doors read
// it. A world that does not list this system counts nothing and reads 0.
class EnemyCollision : public System {
public:
    EnemyCollision(EntityList& entities, World& world);

    // The counter of the world's EnemyCollision system.
    static void RecordKill(World& world);
    static int GetKillCount(const World& world);

    RTTR_ENABLE(System)

private:
    static EnemyCollision* Find(const World& world);

    int killCount = 0;
};
