#include <gtest/gtest.h>

#include <vector>

#include "apps/editor/WheelZoom.h"

namespace {

constexpr float step = 5.0f;
constexpr float smallest = 1.0f;

// The sizes a view shows as the wheel turns, one turn a frame (away from the user positive).
std::vector<float> SizesOver(float start, const std::vector<float>& turns) {
    WheelZoom zoom(step, smallest);
    std::vector<float> sizes;
    float size = start;
    for (float notches : turns) {
        size = zoom.Turn(size, notches);
        sizes.push_back(size);
    }
    return sizes;
}

// As many notches back as were turned return to the first view, wherever the smallest size
// stopped the view; the view stops there, and every notch of a frame counts.
TEST(WheelZoomTest, NotchesBackReturnToTheFirstViewWhereverTheLimitStoppedIt) {
    struct Case {
        const char* name;
        float start;
        std::vector<float> turns;
        std::vector<float> sizes;
    };
    const Case cases[] = {
        {"one in, one out", 10.0f, {1, -1}, {5, 10}},
        {"two in to the limit, two out", 10.0f, {1, 1, -1, -1}, {5, 1, 5, 10}},
        {"five in past the limit, five out",
         10.0f,
         {1, 1, 1, 1, 1, -1, -1, -1, -1, -1},
         {5, 1, 1, 1, 1, 1, 1, 1, 5, 10}},
        {"five in within one frame, five out one a frame",
         10.0f,
         {5, -1, -1, -1, -1, -1},
         {1, 1, 1, 1, 5, 10}},
        {"out first, then back in", 10.0f, {-3, 3}, {25, 10}},
        {"from a size off the step, past the limit and back", 3.5f, {2, -2}, {1, 3.5f}},
        {"half notches", 10.0f, {0.5f, 0.5f, -1}, {7.5f, 5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SizesOver(c.start, c.turns), c.sizes);
    }
}

// A size set by other means than the wheel (the keys, a focus on an entity) is where the next
// notches count from: notches kept past the limit before it do not carry over.
TEST(WheelZoomTest, ASizeSetOtherwiseStartsTheCountAfresh) {
    WheelZoom zoom(step, smallest);
    EXPECT_EQ(zoom.Turn(10.0f, 4.0f), smallest);
    EXPECT_EQ(zoom.Turn(8.0f, -1.0f), 13.0f);
    EXPECT_EQ(zoom.Turn(13.0f, 1.0f), 8.0f);
}

}  // namespace
