#pragma once

#include <array>
#include <glm/vec2.hpp>

#include "engine/graphics/Color.h"

// The settings of an emitter that a preset overwrites: where, how large, how fast, how long and in
// which colours new particles are born.
struct ParticleSpawnSettings {
    glm::dvec2 range{0.0};
    bool lockRange = false;
    glm::dvec2 size{0.0};
    glm::dvec2 growth{0.0};
    double emissionInterval = 0.0;
    glm::vec2 velocityMin{0.0f};
    glm::vec2 velocityMax{0.0f};
    bool lockVelocity = false;
    glm::vec2 acceleration{0.0f};
    double lifetimeMin = 0.0;
    double lifetimeMax = 0.0;
    Graphics::Color startColour;
    Graphics::Color endColour;
};

// The emitter presets, in the order the editor lists them.
enum class ParticlePreset {
    Fire,
    Embers,
    Smoke,
    Rain,
    HeavyRain,
    RainSplash,
    Snow,
    GodRays,
    LenseFlare,
    EnemyHit,
    PlayerHit,
    WallHit,
    Heal,
    Buff,
    Debuff,
    Explosion,
    Dust,
    RoomComplete,
    Walking,
    Dashing,
    Refresh,
    DiagLenseFlare,
    Sprinkler,
    Booster,
};

inline constexpr int ParticlePresetCount = 24;

// The names shown for the presets, indexed by ParticlePreset.
inline constexpr std::array<const char*, ParticlePresetCount> particleTemplateNames = {
    "Fire",    "Embers",  "Smoke",      "Rain",           "HeavyRain", "RainSplash",
    "Snow",    "GodRays", "LenseFlare", "EnemyHit",       "PlayerHit", "WallHit",
    "Heal",    "Buff",    "Debuff",     "Explosion",      "Dust",      "RoomComplete",
    "Walking", "Dashing", "Refresh",    "DiagLenseFlare", "Sprinkler", "Booster"};

// The settings of a preset. Rain, HeavyRain, RainSplash, Snow, Explosion and DiagLenseFlare draw
// part of their values from the random generator on every call, so each application gives a new
// variant; the draws happen in a fixed order, so a seeded generator gives a fixed variant.
ParticleSpawnSettings MakePresetSettings(ParticlePreset preset);
