/*
 * Runs the breakable prop. Init adds the collider, layer and shake components it relies on and
 * checks the shake settings. Each new contact with an attack that reaches the prop plays its
 * kind's hit sound, takes damage, may shake it and bursts a short-lived particle effect. Update
 * later notices the spent health, plays the break sound a single time and schedules the prop's
 * removal. The kind comes from the first texture of the Renderer's material, looked up in a fixed
 * table.
 */
#include "game/gameplay/Destructible.h"

#include <cstring>
#include <string>

#include "engine/core/Audio.h"
#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/LayerComponent.h"
#include "engine/graphics/Renderer.h"
#include "game/gameplay/ArchetypeSpawn.h"
#include "game/gameplay/AttackOrigin.h"
#include "game/gameplay/HealthArithmetic.h"
#include "game/ui/ShakeBehavior.h"

namespace {

constexpr int kDamagePerHit = 10;

// One table row: a texture path and the hit and break sound events of props drawn with it.
struct PropKind {
    const char* texture;
    const char* hitEvent;
    const char* breakEvent;
};

constexpr const char* kStoneHit = "event:/SFX/Environment/Breakable Objects/Stone Hit";
constexpr const char* kStoneBreak = "event:/SFX/Environment/Breakable Objects/Stone Break";
constexpr const char* kWoodHit = "event:/SFX/Environment/Breakable Objects/Wood Hit";
constexpr const char* kWoodBreak = "event:/SFX/Environment/Breakable Objects/Wood Break";
constexpr const char* kGemHit = "event:/SFX/Environment/Breakable Objects/Gem Hit";
constexpr const char* kGemBreak = "event:/SFX/Environment/Breakable Objects/Gem Break";

// Texture names are compared whole: the spellings are the shipped file names.
constexpr PropKind kKinds[] = {
    {"assets/Props/Interior Props/QSLA_Wyrmgates_Props_Pillars_Small.png", kStoneHit, kStoneBreak},
    {"assets/Props/Interior Props/QSLA_Wyrmgates_Props_Pillars.png", kStoneHit, kStoneBreak},
    {"assets/Art/Props/QSLB_Wyrmgates_Environment_ExteriorObstacle1_refurbished.png", kStoneHit,
     kStoneBreak},
    {"assets/Art/Props/QSLB_Wyrmgates_Environment_ExteriorObstacle2_refurbishe.png", kWoodHit,
     kWoodBreak},
    {"assets/Art/Props/InteriorProps/QSLA_Wyrmgates_Props_Interior_Crystal01.png", kGemHit,
     kGemBreak},
    {"assets/Art/Props/InteriorProps/QSLA_Wyrmgates_Props_Interior_Crystal02.png", kGemHit,
     kGemBreak},
    {"assets/Art/Props/InteriorProps/QSLA_Wyrmgates_Props_Interior_Crystal03.png", kGemHit,
     kGemBreak},
    {"assets/Animation/Obelisk/Obelisk.png", "event:/SFX/Enemy/Obelisk/Hurt",
     "event:/SFX/Enemy/Obelisk/Death"},
};

// Attacks are told apart by a substring of the entity name, so any name containing either marker
// counts.
bool IsAttack(const std::string& name) {
    return name.find("EnemyAttack") != std::string::npos ||
           name.find("PlayerHitbox") != std::string::npos;
}

void PlayOnce(const char* event) {
    // A null event, from a prop of no known kind, plays nothing.
    if (event != nullptr) Audio::PlaySound(event, true, "");
}

}  // namespace

void Destructible::Init() {
    world->AddComponent<Collider>(owner);
    world->AddComponent<LayerComponent>(owner);
    world->AddComponent<ShakeBehavior>(owner);
    // Passes the entity name and the property labels so a report can say which prop's setting is
    // out of range.
    ShakeBehavior::LimitSettings(shakeAmount, shakeSpeed, world->GetEntityName(owner),
                                 "Shake Amount", "Shake Speed");
}

const char* Destructible::KindEvent(bool breaking) const {
    const Renderer* renderer = GetComponent<Renderer>();
    if (renderer == nullptr) return nullptr;
    // Only texture slot 0 decides the kind, and the whole path is compared, so the same image
    // under another path matches no row.
    const std::string texture = renderer->material.GetTexture(0).GetName();
    for (const PropKind& kind : kKinds) {
        // Rows are tried in table order and the first exact match wins.
        if (texture == kind.texture) return breaking ? kind.breakEvent : kind.hitEvent;
    }
    return nullptr;
}

void Destructible::OnCollisionEnter(Entity& other) {
    // Both the name test and the reach test must pass; anything else touching the prop, such as
    // the player's body, does nothing.
    if (!IsAttack(world->GetEntityName(other)) || !AttackOrigin::Reaches(*world, other, owner)) {
        return;
    }
    PlayOnce(KindEvent(false));
    // Damage is applied only here; breaking is left to Update, which sees the new health on its
    // next run.
    health = DamagedHealth(health, kDamagePerHit);
    if (shakeOnHit) {
        // When no ShakeBehavior is found the hit still counts, only without the shake.
        if (ShakeBehavior* shake = needed.Find<ShakeBehavior>(*this)) {
            shake->Shake(shakeAmount, 0.5f, shakeSpeed);
        }
    }
    SpawnEffect();
}

void Destructible::SpawnEffect() {
    // The effect is placed by the prop's position; a prop without one gets no effect, and an
    // effect archetype without a Position is given one rather than left at the origin.
    const Position* at = GetComponent<Position>();
    if (at == nullptr) return;
    const Entity effect = SpawnArchetype(*world, "DestructionParticleTemplateV3");
    if (!effect.IsValid()) return;
    // The effect sits 0.01 further along z than the prop: a prop at (3, 2, 0) gets its effect at
    // (3, 2, 0.01).
    world->AddComponent<Position>(effect)->value = at->value + glm::vec3(0.0f, 0.0f, 0.01f);
    // The effect removes itself 0.5 seconds later.
    world->DestroyEntityAfter(effect, 0.5f);
}

void Destructible::Update() {
    // The broken flag makes the break sound and the removal happen once, although the prop keeps
    // updating for another 0.2 seconds.
    if (health > 0 || broken) return;
    PlayOnce(KindEvent(true));
    broken = true;
    world->DestroyEntityAfter(owner, 0.2f);
}

// The shake labels here match those passed to LimitSettings in Init.
RTTR_REGISTRATION {
    rttr::registration::class_<Destructible> prop("Destructible");
    AddComponentConstructors(prop);
    prop.property("Health", &Destructible::health)
        .property("Set Shake", &Destructible::shakeOnHit)
        .property("Shake Speed", &Destructible::shakeSpeed)
        .property("Shake Amount", &Destructible::shakeAmount);
}
