#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "engine/core/Behavior.h"
#include "engine/core/NeededComponents.h"

class UITransform;

// A health bar on an interface entity: follows the health of the entity named in "target" (the
// player, a destructible prop, a knight or the captain) and draws itself through its UITransform
// as a bar whose left end stays put while the right end eases down as health is lost; a gain, and
// health gone, show at once. It never leaves the place of the full bar. Without a target it shows
// its own "health" over "max health". A bar whose entity has no UITransform keeps its values but
// moves nothing; the bar's rest place and size are those of the first UITransform it finds, until
// a Follower on the bar's entity moves the rest place over its target.
class Health : public Behavior {
public:
    void Init() override;
    void Update() override;

    // The health of the first known source on the entity (PlayerController, Destructible,
    // EnemyBehavior, CaptainBehavior), or nothing.
    static std::optional<int> ReadHealth(const World& world, Entity entity);

    bool IsActive() const { return active; }
    // Only Init and the editor's inspector make a bar active or give it its target entity; once
    // valid, the entity is what the bar follows, whatever "target" says.
    void SetActive(bool value) { active = value; }
    void SetTargetEntity(Entity entity) { targetEntity = entity; }
    Entity GetTargetEntity() const { return targetEntity; }
    float GetShownFraction() const { return shownFraction; }
    // Moves the place the full bar is centred on (in interface units), keeping the shift that holds
    // the bar's left end: a Follower on the bar's entity carries it over its target this way.
    void SetRestPlace(glm::vec2 place);

    // The bar's interface position and scale when it shows the fraction (clamped to 0 to 1) of the
    // full bar centred at fullCentre: its left end is the full bar's, so the fill stays within a
    // frame drawn around the full bar whatever it shows.
    struct Fill {
        glm::vec2 position;
        glm::vec2 scale;
    };
    static Fill PlaceFill(glm::vec2 fullCentre, glm::vec2 fullSize, float fraction);

    int health = 20;
    int maxHealth = 20;
    std::string target;
    // The text the editor's target field edits before applying it.
    std::string newTarget;

    RTTR_ENABLE(Behavior)

private:
    void ResolveTarget();
    // The entity's UITransform, or null (logged once). The first one found gives the bar's rest
    // place and size.
    UITransform* FindBarTransform();
    void TakeBase(const UITransform* barTransform);
    // Health over max health, 0 for a bar without any health to show (max 0 or below).
    float FillRatio() const;
    void EaseShownFraction(float ratio, double delta);
    void Draw();

    bool active = false;
    NeededComponents needed;
    bool baseTaken = false;
    glm::vec2 basePosition{0.0f, 0.0f};
    float shownFraction = 0.0f;
    glm::vec2 baseScale{0.0f, 0.0f};
    Entity targetEntity;
};
