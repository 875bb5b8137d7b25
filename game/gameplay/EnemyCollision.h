#pragma once

#include "engine/core/System.h"

class World;

// The collision-response system of the enemies (order 75). It holds the world's enemy kill
// counter: a new system, and so every loaded world that lists it, starts from 0. Knights and the
// captain raise it when they die; the doors read it and set it back to 0 at a level change. A world
// that does not list this system counts nothing and reads 0.
class EnemyCollision : public System {
public:
    EnemyCollision(EntityList& entities, World& world);

    // The counter of the world's EnemyCollision system.
    static void RecordKill(World& world);
    static int GetKillCount(const World& world);
    static void ResetKillCount(World& world);

    RTTR_ENABLE(System)

private:
    static EnemyCollision* Find(const World& world);

    int killCount = 0;
};
