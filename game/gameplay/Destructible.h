#pragma once

#include "engine/core/Behavior.h"
#include "engine/core/NeededComponents.h"
#include "game/ui/ShakeBehavior.h"

// A prop (pillar, obstacle, crystal, obelisk) that attacks break: every new contact with an entity
// whose name contains "PlayerHitbox" or "EnemyAttack" takes 10 health, shakes the prop, bursts the
// "DestructionParticleTemplateV3" effect and plays the hit sound of the prop's kind; with no
// health left it plays the break sound and removes itself 0.2 seconds of game time later. The kind
// is the first texture of its Renderer's material; an unknown texture breaks silently.
class Destructible : public Behavior {
public:
    void Init() override;
    void Update() override;
    void OnCollisionEnter(Entity& other) override;

    bool IsBroken() const { return broken; }

    int health = 150;
    bool shakeOnHit = true;
    float shakeAmount = ShakeBehavior::kDefaultAmplitude;
    float shakeSpeed = ShakeBehavior::kDefaultFrequency;

    RTTR_ENABLE(Behavior)

private:
    // The hit or break sound event of the prop's kind, or null for a prop of no known kind.
    const char* KindEvent(bool breaking) const;
    void SpawnEffect();

    bool broken = false;
    NeededComponents needed;
};
