#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/Entity.h"
#include "game/gameplay/ChasePath.h"

class World;

// How a chasing enemy moves: where it makes for (a random spot about the player first, so a pack
// does not arrive in a line, then where the player stood, taken again every so often), the way
// round whatever walls stand between (ChasePath), and a step that never carries it past its aim,
// into the player's box or through it, however fast it runs. How it fights is EnemyBody's.
class EnemyChase {
public:
    // Starts a chase afresh: the way is searched again from where the enemy stands.
    void Begin();
    // The enemy's velocity for this frame's step toward the player at the speed; laterInterval is
    // the wait between retargets after the first (a random 1 to 2 seconds when not given).
    // Nothing when no way leads to the player: the chase is over, and ShutOut says so while the
    // player stays where it stood (near it, when the way was too long to search: the farther the
    // enemy, the farther the player must go before it looks again).
    std::optional<glm::vec3> Step(const World& world, Entity body, const glm::vec3& playerPosition,
                                  float moveSpeed, std::optional<float> laterInterval);
    // Whether the chase found no way to the player, and the player stands where it stood then.
    bool ShutOut(const glm::vec3& playerPosition) const;
    // The player struck the enemy: whatever the walls, it is in the fight again.
    void ForgetShutOut();

private:
    // Where the chase makes for this frame, retargeted when its time has come or the enemy stands
    // on it; standing is where the enemy stands, measured as the player's spots are.
    glm::vec3 Target(glm::vec2 standing, const glm::vec3& playerPosition,
                     std::optional<float> laterInterval);
    // No way leads from where the enemy stands to the target: the player is made for instead, or
    // the enemy is shut out until the player has moved far enough for a way to be worth looking for
    // again.
    void GiveUpAim(const glm::vec3& from, const glm::vec3& playerPosition);

    glm::vec3 target{0.0f};
    float retargetTimer = 0.0f;
    // The first, random target is behind: the later ones are where the player stood.
    bool targetChosen = false;
    // The spot made for was given up for where the player stood, for no way led there.
    bool spotGivenUp = false;
    ChasePath path;
    // Where the player stood when the chase found no way to it, and how far the player must go
    // from there before the enemy looks for a way again.
    std::optional<glm::vec3> shutOutFrom;
    float shutOutReach = 0.0f;
};
