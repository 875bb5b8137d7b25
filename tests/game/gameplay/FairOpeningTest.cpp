#include <functional>

#include "EnemyFixture.h"
#include "game/gameplay/CaptainBehavior.h"
#include "game/gameplay/EnemyBehavior.h"
#include "game/gameplay/FairOpening.h"
#include "game/gameplay/ObeliskBehavior.h"
#include "game/gameplay/ObeliskBullet.h"

namespace {

// A world just loaded, as every arrival loads it: out of the player's view until its first frame
// has been shown. The frame after that one carries the load's length, here three seconds.
class FairOpeningTest : public EnemyFixture {
protected:
    static constexpr float kLoadSeconds = 3.0f;

    void SetUp() override { Load(); }
    void Load() {
        world.ResetForLoad("Arrived");
        EnemyFixture::SetUp();
    }
    void Arrive() {
        Frame();
        Frame(kLoadSeconds);
    }
    double Watched() const { return world.GetSight().GetSeenSeconds(); }
    // Frames until the attack starts, at most for the limit of watched time; how long the player
    // had watched the world by then (the limit when the attack never came).
    double WatchedWhenAttacking(const std::function<bool()>& attacking, double limit) {
        while (!attacking() && Watched() < limit) Frame();
        return Watched();
    }
    int Bullets() const {
        int count = 0;
        for (Entity entity : world.GetEntityManager().GetEntityList().GetEntities()) {
            if (world.GetComponent<ObeliskBullet>(entity) != nullptr) ++count;
        }
        return count;
    }
};

// Each enemy stands ready to strike a player within its reach as the world arrives: a knight and
// the captain with the player beside them, an obelisk of no cooldown with the player in range.
// None strikes before the player has watched the world for a second, and each strikes soon after.
TEST_F(FairOpeningTest, NoEnemyStrikesBeforeThePlayerHasWatchedTheWorldForASecond) {
    const struct {
        const char* name;
        glm::vec3 player;
        std::function<std::function<bool()>()> make;
    } cases[] = {
        {"knight", {2.0f, -3.0f, 0.0f},
         [this] {
             const Entity knight = world.InstantiateArchetype("MeleeEnemy");
             return [this, knight] {
                 return world.GetComponent<EnemyBehavior>(knight)->GetState() ==
                        EnemyBehavior::Attack;
             };
         }},
        {"captain", {2.8f, -3.9f, 0.0f},
         [this] {
             const Entity captain = world.InstantiateArchetype("CaptainEnemy");
             return [this, captain] {
                 return world.GetComponent<CaptainBehavior>(captain)->GetState() ==
                        CaptainBehavior::MeleeAttack;
             };
         }},
        {"obelisk", {1.0f, 0.0f, 0.0f},
         [this] {
             ObeliskBehavior* obelisk =
                 world.AddComponent<ObeliskBehavior>(world.CreateEntity());
             obelisk->bulletArchetypeName = "ObeliskBullet";
             obelisk->cooldownTime = 0.0f;
             obelisk->Start();
             return [this] { return Bullets() > 0; };
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Load();
        PlacePlayer(test.player);
        const std::function<bool()> attacking = test.make();
        Arrive();
        const double watched = WatchedWhenAttacking(attacking, 3.0);
        EXPECT_GE(watched, FairOpening::kSeconds);
        EXPECT_LT(watched, FairOpening::kSeconds + 0.5) << "it never struck";
    }
}

// The captain's ranged timer runs on the time the player watched: the first projectile comes no
// sooner than "Rng Atk Freq" after the world came into view, though the load took seconds.
TEST_F(FairOpeningTest, TheCaptainsFirstShotComesItsTimerAfterTheWorldCameIntoView) {
    PlacePlayer({25.0f, 0.0f, 0.0f});
    const Entity entity = world.InstantiateArchetype("CaptainEnemy");
    const CaptainBehavior* captain = world.GetComponent<CaptainBehavior>(entity);
    Arrive();
    const double watched = WatchedWhenAttacking(
        [&] { return captain->GetState() == CaptainBehavior::RangedAttack; }, 10.0);
    EXPECT_GE(watched, captain->rangedAttackFrequency - kStep);
    EXPECT_LT(watched, captain->rangedAttackFrequency + 2 * kStep) << "it never fired";
}

}  // namespace
