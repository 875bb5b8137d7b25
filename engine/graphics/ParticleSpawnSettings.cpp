/*
 * Produces the spawn settings of each emitter preset in two steps. FixedSettings returns a
 * preset's constant values through the positional Settings helper. MakePresetSettings then sets
 * the two lock flags, and for six presets a Draw function overwrites fields left at 0 or default
 * with values from the random generator. Reordering the Random calls inside any Draw function
 * changes the variant a seeded generator gives.
 */
#include "engine/graphics/ParticleSpawnSettings.h"

#include "engine/core/Random.h"

namespace {

using glm::dvec2;
using glm::vec2;
using Graphics::Color;

const Color White(1.0f, 1.0f, 1.0f, 1.0f);

// Parameters run range, size, growth, interval, velocity bounds, acceleration, lifetime bounds,
// start and end colour, so each preset row reads in that order. Both lock flags stay false here.
ParticleSpawnSettings Settings(dvec2 range, dvec2 size, dvec2 growth, double interval,
                               vec2 velocityMin, vec2 velocityMax, vec2 acceleration,
                               double lifetimeMin, double lifetimeMax, Color start, Color end) {
    ParticleSpawnSettings settings;
    settings.range = range;
    settings.size = size;
    settings.growth = growth;
    settings.emissionInterval = interval;
    settings.velocityMin = velocityMin;
    settings.velocityMax = velocityMax;
    settings.acceleration = acceleration;
    settings.lifetimeMin = lifetimeMin;
    settings.lifetimeMax = lifetimeMax;
    settings.startColour = start;
    settings.endColour = end;
    return settings;
}

// The fixed part of every preset; the values that a preset draws are left at 0 here.
ParticleSpawnSettings FixedSettings(ParticlePreset preset) {
    const vec2 still(0.0f);
    switch (preset) {
        case ParticlePreset::Fire:
            return Settings({0.5, 0.2}, {0.3, 0.3}, {0, 1.2}, 0.1, {-2, 0}, still, {3, 7.8f}, 0.3,
                            0.5, Color(0.6f, 0.4f, 0, 1), Color(0.6f, 0.2f, 0, 1));
        case ParticlePreset::Embers:
            return Settings({0.4, 0.2}, {0.2, 0.2}, {0, 0.3}, 0.4, {-2, 0}, still, {3, 8}, 1.0, 1.5,
                            Color(0.4f, 0.2f, 0, 1), Color(0.6f, 0.3f, 0, 1));
        case ParticlePreset::Smoke:
            return Settings({0.5, 0.2}, {0.3, 0.3}, {0.6, 0.3}, 0.2, still, still, {0, 9}, 2.2, 2.7,
                            Color(0.2f, 0.2f, 0.2f, 1), Color(0.4f, 0.4f, 0.4f, 1));
        case ParticlePreset::Rain:
            return Settings({28, 0}, {0.1, 0.1}, {0, 1.1}, 0.05, still, still, still, 1.8, 2.4,
                            Color(), Color());
        // Interval, velocities, acceleration and lifetimes are 0 here, and DrawHeavyRain replaces
        // all but the interval. With an interval of 0, the timer test in ParticleSystem passes on
        // each frame whose time step is positive.
        case ParticlePreset::HeavyRain:
            return Settings({30, 0}, {0.2, 0.2}, {0, 1.1}, 0, still, still, still, 0, 0, Color(),
                            Color());
        case ParticlePreset::RainSplash:
            return Settings({24, 12}, {0.1, 0.1}, {0, 0}, 0.02, still, still, still, 0, 0, Color(),
                            Color());
        // Size, growth and velocities are filled by DrawSnow.
        case ParticlePreset::Snow:
            return Settings({24, 0}, {0, 0}, {0, 0}, 0.02, still, still, {0, 0.1f}, 4.5, 6.0, White,
                            White);
        case ParticlePreset::GodRays:
            return Settings({0, 0}, {0.01, 0.01}, {0, 0}, 0, {-1.5f, -3}, {1.5f, -5}, {0, 0.3f},
                            4.0, 4.0, Color(1, 1, 0.8f, 0.6f), Color(1, 1, 0.8f, 0.2f));
        case ParticlePreset::LenseFlare:
            return Settings({0, 0}, {0.5, 3.0}, {0.5, -1.5}, 0.03, {-12, 0}, {12, 0}, still, 2.0,
                            2.0, White, Color(0.8f, 0.8f, 1, 0.8f));
        case ParticlePreset::EnemyHit:
            return Settings({0, 0}, {12, 12}, {8, 8}, 1.0, still, still, still, 0.2, 1.35, White,
                            White);
        case ParticlePreset::PlayerHit:
            return Settings({0, 0}, {2, 2}, {0.5, 0.5}, 1.0, still, still, still, 0.5, 0.5, White,
                            White);
        case ParticlePreset::WallHit:
            return Settings({0, 1.0}, {0.2, 0.2}, {-0.1, -0.1}, 0.2, {-2, -2.5f}, {-2, 2.5f},
                            {-10, 2}, 0.3, 0.5, Color(0.3f, 0.3f, 0.3f, 1),
                            Color(0.3f, 0.3f, 0.3f, 1));
        case ParticlePreset::Heal:
            return Settings({1.2, 0.2}, {0.3, 0.3}, {0.1, 0.1}, 0.1, {-4, 0}, {-2, 0}, {6, 6}, 1.0,
                            1.5, Color(0, 1, 0, 1), Color(0, 1, 0, 1));
        case ParticlePreset::Buff:
            return Settings({1.2, 0.2}, {0.3, 0.3}, {0.1, 0.1}, 0.1, {-4, 0}, {-2, 0}, {6, 6}, 1.0,
                            1.5, Color(0, 0.5f, 1, 1), Color(0, 1, 0.5f, 1));
        case ParticlePreset::Debuff:
            return Settings({1.2, 0}, {0.3, 0.3}, {0.1, 0.1}, 0.1, {-1, -1}, {-2, -0.5f}, {6, -6},
                            1.0, 1.5, Color(1, 0, 0, 1), Color(1, 0, 0, 1));
        // The zero interval bursts every frame, and growth -0.5 a second leaves a 0.5 quad still
        // 0.1 across at the longest lifetime of 0.8. DrawExplosion supplies the colours.
        case ParticlePreset::Explosion:
            return Settings({0, 0}, {0.5, 0.5}, {-0.5, -0.5}, 0, {-5, -5}, {5, 5}, still, 0.5, 0.8,
                            Color(), Color());
        case ParticlePreset::Dust:
            return Settings({3.0, 0}, {0.01, 0.01}, {0, 0}, 0.03, {-2, 0}, still, {0.5f, 0.5f}, 3.0,
                            4.0, White, Color(0, 0, 0, 0));
        case ParticlePreset::RoomComplete:
            return Settings({0, 0.2}, {0.3, 0.3}, {0.1, 0.1}, 0.1, {-2, -1}, {-1, 1}, {-4, 0}, 0.8,
                            1.2, Color(1, 1, 0, 1), Color(0.9f, 0.9f, 0.9f, 1));
        case ParticlePreset::Walking:
            return Settings({1.0, 0}, {1.0, 1.0}, {-0.2, -0.2}, 0.1, {-3, 0}, {3, 0}, {0, 1}, 0.2,
                            0.3, White, Color(1, 1, 1, 0.2f));
        case ParticlePreset::Dashing:
            return Settings({0, 2.0}, {0.3, 0.01}, {0.5, 0}, 0.5, still, still, still, 0.2, 0.3,
                            Color(1, 0.7f, 0.7f, 1), Color(1, 1, 1, 0.2f));
        case ParticlePreset::Refresh:
            return Settings({1.8, 1.8}, {0.01, 0.01}, {0, 0}, 0.01, {-1, -2}, {1, 2}, {0, 3}, 1.0,
                            1.2, White, Color(0.7f, 0.7f, 1, 1));
        case ParticlePreset::DiagLenseFlare:
            return Settings({0, 0}, {2.4, 2.4}, {-2.4, -2.4}, 0, still, still, {0, 0.3f}, 1.0, 1.0,
                            White, Color());
        case ParticlePreset::Sprinkler:
            return Settings({5.0, 0}, {0.34, 0.34}, {0, 0}, 0.15, {-2, 7}, {2, 7}, {0, -10}, 2.5,
                            2.5, Color(0.2f, 0.2f, 1, 1), Color(0.4f, 0.4f, 1, 1));
        case ParticlePreset::Booster:
            return Settings({0, 0}, {5.0, 1.5}, {-1.0, -0.5}, 0.3, {0, 6}, {0, 6}, {0, -2}, 3.0,
                            3.0, Color(0.2f, 1, 0.4f, 1), Color(0.6f, 1, 0.5f, 1));
    }
    // Reached only for a value outside the enumerators, since every listed case returns; it gives
    // default-constructed settings.
    return ParticleSpawnSettings();
}

// A coin picks which of the two acceleration ranges is drawn, and only that RandomFloat call is
// made. One blue level feeds both colours, so a drop only gains red and green as it is recoloured
// toward the end colour.
void DrawRain(ParticleSpawnSettings& settings) {
    const bool toTheRight = RandomInt(0, 1) == 1;
    settings.acceleration.x = toTheRight ? RandomFloat(0.5f, 3.5f) : RandomFloat(-4.0f, -0.2f);
    settings.acceleration.y = RandomFloat(-8.0f, -12.0f);
    const float blue = RandomFloat(0.8f, 1.1f);
    settings.startColour = Color(0, 0, blue, 1);
    settings.endColour = Color(0.65f, 0.75f, blue, 1);
}

// Min and max velocity are equal, so every drop of one application moves alike. The acceleration
// opposes the sideways speed at 2.5 times it and pulls down at 2.2 times the fall speed: velocity
// (1.5, -5) gives acceleration (-3.75, -11).
void DrawHeavyRain(ParticleSpawnSettings& settings) {
    const float across = RandomFloat(1.0f, 2.0f);
    const float down = RandomFloat(-3.0f, -7.0f);
    vec2 velocity(across, down);
    if (RandomInt(0, 1) == 1) velocity.x = -across;
    settings.velocityMin = settings.velocityMax = velocity;
    settings.acceleration = vec2(velocity.x * -2.5f, down * 2.2f);
    // Faster drops live shorter: down -5 gives fallTime 0.125 and lifetimes 1.325 to 1.925, while
    // down -7 gives -0.375 and 0.825 to 1.425.
    const double fallTime = (down + 5.5) * 0.25;
    settings.lifetimeMin = fallTime + 1.2;
    settings.lifetimeMax = fallTime + 1.8;
    settings.lockVelocity = false;
    const float grey = RandomFloat(0.25f, 0.55f);
    settings.startColour = Color(grey - 0.05f, grey + 0.05f, grey, 1);
    settings.endColour = Color(grey, grey, grey + 0.3f, 1);
}

// A larger up gives both a stronger pull back and a longer life. Up 5 gives acceleration -16 and
// lifetimes 0.8 to 1.1, while up 9 gives -28.8 and 1.6 to 1.9.
void DrawRainSplash(ParticleSpawnSettings& settings) {
    const float across = RandomFloat(2.0f, 4.0f);
    const float up = RandomFloat(5.0f, 9.0f);
    settings.velocityMin = vec2(-across, up);
    settings.velocityMax = vec2(across, up);
    // True only when RandomInt(0, 2) returns 0. It overrides the false set by MakePresetSettings.
    settings.lockVelocity = RandomInt(0, 2) == 0;
    settings.acceleration = vec2(0.0f, up * -3.2f);
    settings.lifetimeMin = up / 5.0 - 0.2;
    settings.lifetimeMax = up / 5.0 + 0.1;
    const float blue = RandomFloat(0.8f, 1.1f);
    settings.startColour = Color(0, 0, blue, 1);
    settings.endColour = Color(0.65f, 0.75f, blue, 1);
}

// One drawn flake size serves both axes, and the fall speed is fixed at -5 with only the sideways
// spread drawn.
void DrawSnow(ParticleSpawnSettings& settings) {
    const float flake = RandomFloat(0.1f, 0.45f);
    settings.size = dvec2(flake);
    const int melt = RandomInt(4, 7);
    // A melt of 5 or less keeps flakes their size. Above that, they shrink by flake/melt a second
    // and reach 0 after melt seconds: flake 0.42 and melt 6 give growth -0.07, so the size is 0 at
    // 6 seconds, the longest fixed lifetime.
    settings.growth = dvec2(melt <= 5 ? 0.0f : -flake / melt);
    const float drift = RandomFloat(1.0f, 3.0f);
    settings.velocityMin = vec2(-drift, -5.0f);
    settings.velocityMax = vec2(drift, -5.0f);
    settings.lockVelocity = RandomInt(0, 2) == 0;
}

// Picks one of six hue pairs, five cases plus the default. Each start is a pure hue at brightness
// b, and its end lightens toward white: case 4 with b 1 goes from (1, 0, 0) to (1, 0.75, 0.75).
void DrawExplosion(ParticleSpawnSettings& settings) {
    const int hue = RandomInt(-1, 4);
    const float b = RandomFloat(0.75f, 1.0f);
    switch (hue) {
        case 4:
            settings.startColour = Color(b, 0, 0, 1);
            settings.endColour = Color(b, b - 0.25f, b - 0.25f, 1);
            break;
        case 3:
            settings.startColour = Color(b, b, 0, 1);
            settings.endColour = Color(b, b, b - 0.15f, 1);
            break;
        case 2:
            settings.startColour = Color(0, b, 0, 1);
            settings.endColour = Color(b - 0.25f, b, b - 0.25f, 1);
            break;
        case 1:
            settings.startColour = Color(0, b, b, 1);
            settings.endColour = Color(b - 0.65f, b, b, 1);
            break;
        case 0:
            settings.startColour = Color(0, 0, b, 1);
            settings.endColour = Color(b - 0.25f, b - 0.25f, b, 1);
            break;
        default:
            settings.startColour = Color(b, 0, b, 1);
            settings.endColour = Color(b, b - 0.65f, b, 1);
            break;
    }
}

// The velocity bounds lie on one of the two diagonals through the origin, with whole-number spans
// a and b drawn from 0 to 25. The end colour puts e and 1 - e in two channels and 0.3 in the
// third, with tint choosing the arrangement.
void DrawDiagLenseFlare(ParticleSpawnSettings& settings) {
    const float a = static_cast<float>(RandomInt(0, 25));
    const float b = static_cast<float>(RandomInt(0, 25));
    settings.lockVelocity = true;
    if (RandomInt(0, 1) == 1) {
        settings.velocityMin = vec2(-a, -b);
        settings.velocityMax = vec2(a, b);
    } else {
        settings.velocityMin = vec2(a, -b);
        settings.velocityMax = vec2(-a, b);
    }
    const int tint = RandomInt(0, 2);
    const float e = RandomFloat(0.5f, 1.0f);
    if (tint == 2) {
        settings.endColour = Color(e, 0.3f, 1 - e, 1);
    } else if (tint == 1) {
        settings.endColour = Color(1 - e, e, 0.3f, 1);
    } else {
        settings.endColour = Color(0.3f, 1 - e, e, 1);
    }
}

}  // namespace

ParticleSpawnSettings MakePresetSettings(ParticlePreset preset) {
    ParticleSpawnSettings settings = FixedSettings(preset);
    // These flags are set before the Draw step, so DrawHeavyRain, DrawRainSplash and DrawSnow
    // overwrite lockVelocity for their presets.
    settings.lockRange = preset == ParticlePreset::Sprinkler;
    settings.lockVelocity =
        preset == ParticlePreset::Sprinkler || preset == ParticlePreset::DiagLenseFlare;
    // Presets without a case keep their fixed values and draw nothing from the generator.
    switch (preset) {
        case ParticlePreset::Rain:
            DrawRain(settings);
            break;
        case ParticlePreset::HeavyRain:
            DrawHeavyRain(settings);
            break;
        case ParticlePreset::RainSplash:
            DrawRainSplash(settings);
            break;
        case ParticlePreset::Snow:
            DrawSnow(settings);
            break;
        case ParticlePreset::Explosion:
            DrawExplosion(settings);
            break;
        case ParticlePreset::DiagLenseFlare:
            DrawDiagLenseFlare(settings);
            break;
        default:
            break;
    }
    return settings;
}
