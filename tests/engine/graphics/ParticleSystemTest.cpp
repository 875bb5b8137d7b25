/*
 * Tests ParticleSystem::UpdateEmitter and ParticleSystemComponent. Each update emits a burst when
 * the emission timer reaches the interval, and ages, accelerates, moves, grows and recolours the
 * particles from start to end colour. Particles whose lifetime runs out are removed in order.
 * Presets fill the spawn settings, even absurd settings keep particles bounded, and a World
 * running the ParticleSystem stays within the burst, world-particle and emitter limits of
 * ParticleLimits, warning once. SetUp seeds std::rand with 7 so every random draw repeats each
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "engine/graphics/ParticleLimits.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemComponent.h"

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { std::srand(7); }

    // Runs frames of dt seconds and answers how many particles each frame added.
    std::vector<int> BurstsOver(int frames, double dt) {
        std::vector<int> bursts;
        for (int frame = 0; frame < frames; ++frame) {
            // Counts from the size before the update, so particles that died in the same frame do
            // not lower the burst.
            const std::size_t before = emitter.particles.size();
            ParticleSystem::UpdateEmitter(emitter, origin, dt);
            bursts.push_back(static_cast<int>(emitter.particles.size() - before));
        }
        return bursts;
    }

    ParticleSystemComponent emitter;
    Position origin;
};

// True only when all four channels are finite.
bool IsFinite(const Graphics::Color& colour) {
    return std::isfinite(colour.r) && std::isfinite(colour.g) && std::isfinite(colour.b) &&
           std::isfinite(colour.a);
}

// The defaults emit two particles each frame at the emitter's position with lifetime 0. They die
// on the next update as a new pair is born, so the count stays 2.
TEST_F(ParticleSystemTest, DefaultEmitterEmitsTwoShortLivedParticlesEveryFrame) {
    emitter.startColor = Graphics::Color(1, 0.5f, 0, 1);
    EXPECT_EQ(BurstsOver(1, 0.016), std::vector<int>{2});
    for (const Particle& particle : emitter.particles) {
        EXPECT_EQ(particle.position, glm::vec3(0.0f));
        EXPECT_EQ(particle.lifetime, 0.0);
        // "Lifetime Max" 0 gives no colour ratio; the particles keep their start colour.
        EXPECT_TRUE(IsFinite(particle.colour));
        EXPECT_EQ(particle.colour, emitter.startColor);
    }
    ParticleSystem::UpdateEmitter(emitter, origin, 0.016);
    EXPECT_EQ(emitter.particles.size(), 2u) << "the old pair died, a new pair was born";
}

TEST_F(ParticleSystemTest, BurstSizeIsTheCountTruncated) {
    // The count truncates toward zero: 2.9 gives 2. A fraction, a negative count and NaN all give
    // no particle.
    const std::pair<float, int> cases[] = {
        {2.9f, 2}, {0.5f, 0}, {-3.0f, 0},
        {0.0f, 0}, {5.0f, 5}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [count, expected] : cases) {
        ParticleSystemComponent fresh;
        fresh.emissionCount = count;
        ParticleSystem::UpdateEmitter(fresh, origin, 0.1);
        EXPECT_EQ(fresh.particles.size(), static_cast<std::size_t>(expected)) << count;
    }
}

TEST_F(ParticleSystemTest, BurstsComeWhenTheIntervalHasPassedAndTheTimerRestarts) {
    emitter.emissionInterval = 0.5;
    emitter.emissionCount = 1.0f;
    emitter.lifetimeMin = emitter.lifetimeMax = 100.0;
    // The timer reaches 0.2, 0.4 and 0.6, bursts at 0.6 and restarts at 0 rather than keeping the
    // 0.1 over. Keeping it would bring the second burst a frame early, at index 4.
    EXPECT_EQ(BurstsOver(9, 0.2), (std::vector<int>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
}

TEST_F(ParticleSystemTest, LockedRangeAndVelocityPickOnlyTheirEnds) {
    emitter.lockRange = true;
    emitter.rangeX = 2.0;
    emitter.rangeY = 1.0;
    emitter.lockVelocity = true;
    emitter.initialVelocityMin = glm::vec2(-1.0f, 3.0f);
    emitter.initialVelocityMax = glm::vec2(4.0f, 5.0f);
    const Position at(glm::vec3(10.0f, 20.0f, 3.0f));
    // With locked range, both axes take the same end together. From (10, 20, 3) the particles land
    // only at (8, 19) or (12, 21), never a mixed corner, and z is kept.
    emitter.Emit(at, 200);
    int nearCorner = 0;
    for (const Particle& particle : emitter.particles) {
        const bool far = particle.position == glm::vec3(12.0f, 21.0f, 3.0f);
        const bool near = particle.position == glm::vec3(8.0f, 19.0f, 3.0f);
        EXPECT_TRUE(far || near);
        nearCorner += near;
        EXPECT_TRUE(particle.velocity == emitter.initialVelocityMin ||
                    particle.velocity == emitter.initialVelocityMax);
    }
    // Bounds of 50 and 150 out of 200 show both ends are drawn, not always one.
    EXPECT_GT(nearCorner, 50);
    EXPECT_LT(nearCorner, 150);
}

// Unlocked, each position stays within the ranges of the origin, and velocity y and lifetime stay
// within their bounds.
TEST_F(ParticleSystemTest, FreeRangeAndVelocityStayInsideTheirBounds) {
    emitter.rangeX = 3.0;
    emitter.rangeY = 0.5;
    emitter.initialVelocityMin = glm::vec2(-1.0f, 2.0f);
    emitter.initialVelocityMax = glm::vec2(1.0f, 6.0f);
    emitter.lifetimeMin = 1.0;
    emitter.lifetimeMax = 2.0;
    emitter.Emit(origin, 500);
    for (const Particle& particle : emitter.particles) {
        EXPECT_LE(std::abs(particle.position.x), 3.0f);
        EXPECT_LE(std::abs(particle.position.y), 0.5f);
        EXPECT_GE(particle.velocity.y, 2.0f);
        EXPECT_LE(particle.velocity.y, 6.0f);
        EXPECT_GE(particle.lifetime, 1.0);
        EXPECT_LE(particle.lifetime, 2.0);
    }
}

TEST_F(ParticleSystemTest, ColourRunsFromStartToEndOverTheLifetime) {
    emitter.emissionCount = 0.0f;
    emitter.lifetimeMax = 2.0;
    emitter.startColor = Graphics::Color(1, 1, 1, 1);
    emitter.endColor = Graphics::Color(0, 0, 0, 0);
    Particle particle;
    particle.lifetime = 1.5;
    emitter.particles.push_back(particle);
    // The lifetime 1.5 drops to 1.0, which is half of lifetimeMax 2. So the colour lies halfway
    // between white and clear.
    ParticleSystem::UpdateEmitter(emitter, origin, 0.5);
    EXPECT_EQ(emitter.particles[0].colour, Graphics::Color(0.5f, 0.5f, 0.5f, 0.5f));
}

// Removing the three particles that die in the 0.1 step must not skip or repeat an update of their
// neighbours. Each survivor moves once and keeps its place: x of 1, 3, 5.
TEST_F(ParticleSystemTest, EveryParticleAdvancesOnceWhenSeveralDieTogether) {
    emitter.emissionCount = 0.0f;
    const double lifetimes[] = {0.05, 1.0, 0.05, 1.0, 0.05, 1.0};
    for (int i = 0; i < 6; ++i) {
        Particle particle;
        particle.lifetime = lifetimes[i];
        particle.position = glm::vec3(static_cast<float>(i), 0.0f, 0.0f);
        particle.velocity = glm::vec2(0.0f, 1.0f);
        particle.acceleration = glm::vec2(0.0f, 10.0f);
        particle.growth = glm::dvec2(1.0, 2.0);
        emitter.particles.push_back(particle);
    }
    ParticleSystem::UpdateEmitter(emitter, origin, 0.1);
    ASSERT_EQ(emitter.particles.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Particle& survivor = emitter.particles[i];
        EXPECT_FLOAT_EQ(survivor.position.x, 2.0f * i + 1.0f) << "order kept";
        // The velocity is updated first and moves the particle: (1 + 10 * 0.1) * 0.1.
        EXPECT_FLOAT_EQ(survivor.velocity.y, 2.0f);
        EXPECT_FLOAT_EQ(survivor.position.y, 0.2f);
        // Size starts at 0 and grows by 2 * 0.1.
        EXPECT_DOUBLE_EQ(survivor.size.y, 0.2);
        EXPECT_DOUBLE_EQ(survivor.lifetime, 0.9);
    }
}

TEST_F(ParticleSystemTest, NonLoopingEmitterStopsWhenItsLifetimeRunsOut) {
    emitter.isLooping = false;
    emitter.lifetime = 1.0f;
    emitter.emissionCount = 1.0f;
    emitter.lifetimeMin = emitter.lifetimeMax = 100.0;
    const std::vector<int> bursts = BurstsOver(8, 0.25);
    // The emitter's lifetime drops 0.25 per frame: it bursts while its lifetime is above 0, stops
    // on reaching 0, and keeps counting down to -1 after eight frames.
    EXPECT_EQ(bursts, (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(emitter.lifetime, -1.0f);
}

TEST_F(ParticleSystemTest, FrozenTimeNeitherMovesAgesNorEmits) {
    emitter.emissionCount = 3.0f;
    emitter.lifetimeMin = emitter.lifetimeMax = 1.0;
    emitter.initialVelocityMin = emitter.initialVelocityMax = glm::vec2(1.0f, 0.0f);
    ParticleSystem::UpdateEmitter(emitter, origin, 0.1);
    ASSERT_EQ(emitter.particles.size(), 3u);
    const std::vector<Particle> before = emitter.particles;

    // A paused game: an interval of 0 must not pile up a burst every frame.
    EXPECT_EQ(BurstsOver(100, 0.0), std::vector<int>(100, 0));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(emitter.particles[i].position, before[i].position);
        EXPECT_EQ(emitter.particles[i].lifetime, before[i].lifetime);
    }
    EXPECT_EQ(emitter.emissionTimer, 0.0);
    EXPECT_EQ(BurstsOver(1, 0.1), std::vector<int>{3}) << "emission resumes with time";
}

TEST_F(ParticleSystemTest, SwappingColoursTwiceRestoresThem) {
    emitter.startColor = Graphics::Color(1, 0, 0, 1);
    emitter.endColor = Graphics::Color(0, 0, 1, 0.5f);
    emitter.SwapColors();
    EXPECT_EQ(emitter.startColor, Graphics::Color(0, 0, 1, 0.5f));
    emitter.SwapColors();
    EXPECT_EQ(emitter.startColor, Graphics::Color(1, 0, 0, 1));
    EXPECT_EQ(emitter.endColor, Graphics::Color(0, 0, 1, 0.5f));
}

// The preset rewrites spawn settings such as radius, range, interval, velocities, acceleration and
// colours. It leaves looping, lifetime, count, timer and live particles as they were.
TEST_F(ParticleSystemTest, PresetOverwritesOnlyTheSpawnSettings) {
    emitter.isLooping = false;
    emitter.lifetime = 3.0f;
    emitter.emissionCount = 7.0f;
    emitter.emissionTimer = 0.25;
    emitter.radius = 4.0;
    emitter.particles.resize(2);
    emitter.SetTemplate(ParticlePreset::Buff);

    EXPECT_FALSE(emitter.isLooping);
    EXPECT_EQ(emitter.lifetime, 3.0f);
    EXPECT_EQ(emitter.emissionCount, 7.0f);
    EXPECT_EQ(emitter.emissionTimer, 0.25);
    EXPECT_EQ(emitter.particles.size(), 2u);
    EXPECT_EQ(emitter.radius, 0.0);
    EXPECT_EQ(emitter.rangeX, 1.2);
    EXPECT_EQ(emitter.emissionInterval, 0.1);
    EXPECT_EQ(emitter.initialVelocityMin, glm::vec2(-4.0f, 0.0f));
    EXPECT_EQ(emitter.acceleration, glm::vec2(6.0f, 6.0f));
    EXPECT_EQ(emitter.startColor, Graphics::Color(0, 0.5f, 1, 1));
    EXPECT_EQ(emitter.endColor, Graphics::Color(0, 1, 0.5f, 1));
}

TEST_F(ParticleSystemTest, EveryPresetIsNamedAndSetsItsLocks) {
    EXPECT_STREQ(particleTemplateNames.front(), "Fire");
    EXPECT_STREQ(particleTemplateNames[static_cast<int>(ParticlePreset::Buff)], "Buff");
    EXPECT_STREQ(particleTemplateNames.back(), "Booster");
    // Only Sprinkler locks its range. Only Sprinkler and DiagLenseFlare lock velocity among the
    // presets whose lock is checked, which excludes RainSplash and Snow.
    for (int index = 0; index < ParticlePresetCount; ++index) {
        const auto preset = static_cast<ParticlePreset>(index);
        const ParticleSpawnSettings settings = MakePresetSettings(preset);
        EXPECT_EQ(settings.lockRange, preset == ParticlePreset::Sprinkler)
            << particleTemplateNames[index];
        if (preset != ParticlePreset::RainSplash && preset != ParticlePreset::Snow) {
            EXPECT_EQ(settings.lockVelocity, preset == ParticlePreset::Sprinkler ||
                                                 preset == ParticlePreset::DiagLenseFlare)
                << particleTemplateNames[index];
        }
    }
}

// Presets draw some settings at random. Over 200 rounds each drawn value stays in its range: for
// example, Rain's x acceleration falls in one of two separate bands.
TEST_F(ParticleSystemTest, DrawnPresetsStayInTheirRangesAndRepeatWithTheSeed) {
    for (int round = 0; round < 200; ++round) {
        const ParticleSpawnSettings rain = MakePresetSettings(ParticlePreset::Rain);
        const float ax = rain.acceleration.x;
        EXPECT_TRUE((ax >= 0.5f && ax <= 3.5f) || (ax >= -4.0f && ax <= -0.2f)) << ax;
        EXPECT_TRUE(rain.acceleration.y <= -8.0f && rain.acceleration.y >= -12.0f);

        const ParticleSpawnSettings heavy = MakePresetSettings(ParticlePreset::HeavyRain);
        EXPECT_EQ(heavy.velocityMin, heavy.velocityMax);
        EXPECT_FLOAT_EQ(heavy.acceleration.x, heavy.velocityMin.x * -2.5f);
        EXPECT_NEAR(heavy.lifetimeMax - heavy.lifetimeMin, 0.6, 1e-9);

        const ParticleSpawnSettings snow = MakePresetSettings(ParticlePreset::Snow);
        EXPECT_EQ(snow.size.x, snow.size.y);
        EXPECT_LE(snow.growth.x, 0.0);

        const ParticleSpawnSettings explosion = MakePresetSettings(ParticlePreset::Explosion);
        EXPECT_EQ(explosion.startColour.a, 1.0f);
        EXPECT_GE(explosion.startColour.r + explosion.startColour.g + explosion.startColour.b,
                  0.75f);

        const ParticleSpawnSettings flare = MakePresetSettings(ParticlePreset::DiagLenseFlare);
        EXPECT_EQ(flare.velocityMin, -flare.velocityMax);
        EXPECT_LE(std::abs(flare.velocityMax.x), 25.0f);
    }

    // Seeding with 42 before each call gives the same RainSplash settings twice.
    std::srand(42);
    const ParticleSpawnSettings first = MakePresetSettings(ParticlePreset::RainSplash);
    std::srand(42);
    const ParticleSpawnSettings again = MakePresetSettings(ParticlePreset::RainSplash);
    EXPECT_EQ(first.velocityMax, again.velocityMax);
    EXPECT_EQ(first.lockVelocity, again.lockVelocity);
    EXPECT_EQ(first.startColour, again.startColour);
}

// A burst asks for more than one frame may add: the emitter adds the most it may and says so;
// a burst inside the limit is not cut.
TEST_F(ParticleSystemTest, OneEmitterAddsAtMostTheBurstLimitAFrame) {
    // Lifetimes of 1e9 keep every particle alive, so the count after one update is just the burst
    // that was let through.
    emitter.lifetimeMin = emitter.lifetimeMax = 1e9;
    emitter.emissionCount = 1e9f;
    // Returns true when the burst was cut to kMaxBurst, and false for a burst of 20 that fits.
    EXPECT_TRUE(ParticleSystem::UpdateEmitter(emitter, origin, 0.1));
    EXPECT_EQ(emitter.particles.size(), static_cast<std::size_t>(ParticleLimits::kMaxBurst));

    ParticleSystemComponent modest;
    modest.emissionCount = 20.0f;
    EXPECT_FALSE(ParticleSystem::UpdateEmitter(modest, origin, 0.1));
    EXPECT_EQ(modest.particles.size(), 20u);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Bounded means finite and no larger in size than kMaxMagnitude.
bool IsBounded(double value) {
    return std::isfinite(value) && std::abs(value) <= ParticleLimits::kMaxMagnitude;
}

// Settings at a float's limits or no number at all, as a designer can type them: every particle
// value stays a bounded number through many frames (the sanitizer build would also catch a
// conversion out of a float's range), and the particles still die when their time runs out.
TEST_F(ParticleSystemTest, AbsurdSettingsGiveBoundedParticles) {
    using Setting = std::function<void(ParticleSystemComponent&)>;
    const std::pair<const char*, Setting> cases[] = {
        {"sizes", [](auto& e) { e.sizeX = kFloatMax, e.sizeY = -kInfinity; }},
        {"growth", [](auto& e) { e.growthRateX = 3.4e38, e.growthRateY = kNaN; }},
        {"ranges", [](auto& e) { e.rangeX = kInfinity, e.rangeY = kNaN; }},
        {"locked ranges", [](auto& e) { e.lockRange = true, e.rangeX = -1e300, e.rangeY = 1e39; }},
        {"velocities",
         [](auto& e) {
             e.initialVelocityMin = {-kFloatMax, kNaN};
             e.initialVelocityMax = {kFloatMax, kInfinity};
         }},
        {"acceleration",
         [](auto& e) {
             e.acceleration = {kFloatMax, -kFloatMax};
         }},
        {"colours",
         [](auto& e) {
             e.startColor = Graphics::Color(kFloatMax, kNaN, -kFloatMax, kInfinity);
             e.endColor = Graphics::Color(-kFloatMax, 0, kFloatMax, kNaN);
         }},
        {"tiny lifetime max", [](auto& e) { e.lifetimeMin = 1.0, e.lifetimeMax = 1e-45; }},
        {"lifetimes", [](auto& e) { e.lifetimeMin = kNaN, e.lifetimeMax = kInfinity; }},
    };
    // Alternating the origin with a position at float limits and NaN also tests emission from an
    // absurd place.
    const Position farAway(glm::vec3(kFloatMax, -kFloatMax, kNaN));
    for (const auto& [name, set] : cases) {
        ParticleSystemComponent absurd;
        absurd.emissionCount = 50.0f;
        absurd.lifetimeMin = 0.5;
        absurd.lifetimeMax = 1.0;
        set(absurd);
        // 120 frames at 1/60 s is two seconds, longer than any default lifetime. So the particles
        // must die, while new bursts keep the list non-empty.
        for (int frame = 0; frame < 120; ++frame) {
            ParticleSystem::UpdateEmitter(absurd, frame % 2 == 0 ? origin : farAway, 1.0 / 60.0);
        }
        ASSERT_FALSE(absurd.particles.empty()) << name;
        for (const Particle& particle : absurd.particles) {
            for (const double value :
                 {particle.size.x, particle.size.y, particle.growth.x, particle.growth.y,
                  double(particle.velocity.x), double(particle.velocity.y),
                  double(particle.acceleration.x), double(particle.acceleration.y),
                  particle.lifetime, double(particle.colour.r), double(particle.colour.g),
                  double(particle.colour.b), double(particle.colour.a)}) {
                ASSERT_TRUE(IsBounded(value)) << name << ": " << value;
            }
            for (int axis = 0; axis < 3; ++axis) {
                // Positions need only be finite, as the far-away origin itself lies at a float's
                // limit.
                ASSERT_TRUE(std::isfinite(particle.position[axis])) << name;
            }
        }
    }
}

// An archetype spawned mid-level (a knight's hit sparks, the player's walk dust) emits from its
// first frame, and one added to an entity that stood there already does too.
TEST_F(ParticleSystemTest, EmittersAddedWhileTheWorldRunsEmit) {
    World world("Spawns");
    world.GetSystemManager().AddSystem<ParticleSystem>();
    // Global time scale and frame time drive World::Update, so each frame sets them explicitly.
    SetTimeScale(1.0f);
    const auto frame = [&world] {
        SetFrameTime(1.0f / 60.0f);
        world.Update();
    };
    const Entity first = world.CreateEntity();
    world.AddComponent<Position>(first);
    world.AddComponent<ParticleSystemComponent>(first);
    frame();
    const Entity standing = world.CreateEntity();
    world.AddComponent<Position>(standing);
    frame();
    const Entity spawned = world.CreateEntity();
    world.AddComponent<Position>(spawned);
    world.AddComponent<ParticleSystemComponent>(spawned);
    // The standing entity had a position for a frame before it gained its emitter.
    world.AddComponent<ParticleSystemComponent>(standing);
    frame();
    for (const Entity& entity : {first, standing, spawned}) {
        EXPECT_FALSE(world.GetComponent<ParticleSystemComponent>(entity)->particles.empty())
            << "entity " << entity.GetID();
    }
    // Resets the global frame time so that later tests do not run with it.
    SetFrameTime(0.0f);
}

// Thousands of looping emitters whose particles never die once grew the world past gigabytes
// within a few seconds. The emitters fill the world's room in entity order, the world's particles
// stop at the limit, and the limit is said once.
TEST_F(ParticleSystemTest, AWorldOfFloodingEmittersStopsAtTheWorldLimit) {
    World world("Flood");
    world.GetSystemManager().AddSystem<ParticleSystem>();
    std::vector<ParticleSystemComponent*> emitters;
    for (int i = 0; i < 3000; ++i) {
        const Entity entity = world.CreateEntity();
        world.AddComponent<Position>(entity);
        ParticleSystemComponent* flood = world.AddComponent<ParticleSystemComponent>(entity);
        flood->emissionCount = 10.0f;
        flood->lifetimeMin = flood->lifetimeMax = 1e9;
        emitters.push_back(flood);
    }
    SetTimeScale(1.0f);
    TakeLogText();
    std::size_t live = 0;
    for (int frame = 0; frame < 50; ++frame) {
        SetFrameTime(1.0f / 60.0f);
        world.Update();
        live = 0;
        for (const ParticleSystemComponent* flood : emitters) live += flood->particles.size();
        ASSERT_LE(live, ParticleLimits::kMaxWorldParticles) << "frame " << frame;
    }
    EXPECT_EQ(live, ParticleLimits::kMaxWorldParticles);
    // Lifetimes never run out, so holding just one burst of 10 means the first emitter emitted
    // only in the first frame. The world was full after that, and the last emitter never got room.
    EXPECT_EQ(emitters.front()->particles.size(), 10u) << "the first emitters had their bursts";
    EXPECT_TRUE(emitters.back()->particles.empty()) << "until the world was full";

    const std::string log = TakeLogText();
    const std::string said = "World Flood: particles of ";
    EXPECT_NE(log.find(said), std::string::npos) << log;
    // The first and last places of the message are the same, so it appears exactly once over 50
    // frames.
    EXPECT_EQ(log.find(said), log.rfind(said)) << "said once: " << log;
    SetFrameTime(0.0f);
}

// Each emitter costs every frame, holding particles or not: a world runs its first emitters by
// entity id up to the limit, and the rest stand still. The limit is said once.
TEST_F(ParticleSystemTest, AWorldRunsAtMostTheEmitterLimit) {
    World world("Crowd");
    world.GetSystemManager().AddSystem<ParticleSystem>();
    std::vector<ParticleSystemComponent*> emitters;
    Entity firstBeyond;
    for (std::size_t i = 0; i < ParticleLimits::kMaxEmitters + 3; ++i) {
        const Entity entity = world.CreateEntity();
        // Remembers the first entity beyond the limit, whose name the warning gives.
        if (i == ParticleLimits::kMaxEmitters) firstBeyond = entity;
        world.AddComponent<Position>(entity);
        ParticleSystemComponent* emitter = world.AddComponent<ParticleSystemComponent>(entity);
        emitter->emissionCount = 1.0f;
        emitter->lifetimeMin = emitter->lifetimeMax = 10.0;
        emitters.push_back(emitter);
    }
    SetTimeScale(1.0f);
    TakeLogText();
    for (int frame = 0; frame < 3; ++frame) {
        SetFrameTime(1.0f / 60.0f);
        world.Update();
    }
    std::size_t running = 0;
    for (const ParticleSystemComponent* emitter : emitters) running += !emitter->particles.empty();
    // Only emitters that ran hold particles, so the count of non-empty ones is the number that
    // ran.
    EXPECT_EQ(running, ParticleLimits::kMaxEmitters);
    EXPECT_TRUE(emitters.back()->particles.empty());
    // The warning names the limit of 1024 and the first entity that stands still.
    EXPECT_EQ(TakeLogText(),
              "[warning] World Crowd: more than 1024 particle emitters; those from " +
                  world.GetEntityName(firstBeyond) + " on stand still and draw nothing\n");
    SetFrameTime(0.0f);
}

}  // namespace
