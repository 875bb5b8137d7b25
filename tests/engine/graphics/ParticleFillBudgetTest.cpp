#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/graphics/Particle.h"
#include "engine/graphics/ParticleFillBudget.h"
#include "engine/graphics/ParticleLimits.h"

namespace {

Particle At(glm::vec2 position, glm::dvec2 size) {
    Particle particle;
    particle.position = glm::vec3(position, 0.0f);
    particle.size = size;
    return particle;
}

// A view of 20 by 10 units centred on (100, 50): sixteen views are 3200 units squared. Each row
// offers its particle over and over: how many the frame takes, and whether leaving the rest out
// is said.
TEST(ParticleFillBudgetTest, AParticleCostsThePartOfTheViewItCovers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int views = static_cast<int>(ParticleLimits::kMaxFillViews);
    const struct {
        const char* name;
        Particle particle;
        int taken;
        bool leftOut;
    } cases[] = {
        {"larger than the view: one view each", At({100, 50}, {1e6, 1e6}), views, true},
        {"float-limit sized, far off centre", At({1e38f, 50}, {3.4e38, 3.4e38}), views, true},
        {"half in sight: half a view", At({90, 50}, {20, 10}), 2 * views, true},
        {"a quarter of the view", At({100, 50}, {10, 5}), 4 * views, true},
        {"negative size covers as its magnitude", At({100, 50}, {-10, -5}), 4 * views, true},
        {"wholly outside the view: never drawn, costs nothing", At({100, 70}, {1e3, 10}), 0, false},
        {"no size", At({100, 50}, {0, 5}), 0, false},
        {"no number", At({100, 50}, {nan, 5}), 0, false},
    };
    for (const auto& test : cases) {
        Graphics::ParticleFillBudget budget;
        budget.Start({100, 50}, {10, 5});
        int taken = 0;
        for (int offered = 0; offered < 100; ++offered) taken += budget.Admit(test.particle);
        EXPECT_EQ(taken, test.taken) << test.name;
        EXPECT_EQ(budget.LeftSomeOut(), test.leftOut) << test.name;
    }
}

// Particles out of sight leave the whole budget to those in sight, and a new frame starts with the
// whole budget again; a view of no size or no number takes nothing.
TEST(ParticleFillBudgetTest, OnlyParticlesInSightSpendTheFrame) {
    Graphics::ParticleFillBudget budget;
    budget.Start({0, 0}, {10, 5});
    for (int offered = 0; offered < 10000; ++offered) {
        EXPECT_FALSE(budget.Admit(At({50, 0}, {10, 1e3})));
    }
    int taken = 0;
    for (int offered = 0; offered < 100; ++offered) taken += budget.Admit(At({0, 0}, {50, 50}));
    EXPECT_EQ(taken, static_cast<int>(ParticleLimits::kMaxFillViews));
    budget.Start({0, 0}, {10, 5});
    EXPECT_FALSE(budget.LeftSomeOut());
    EXPECT_TRUE(budget.Admit(At({0, 0}, {50, 50})));

    for (const glm::dvec2 view : {glm::dvec2(0.0), glm::dvec2(std::nan(""), 5.0)}) {
        budget.Start({0, 0}, view);
        EXPECT_FALSE(budget.Admit(At({0, 0}, {1, 1})));
    }
}

}  // namespace
