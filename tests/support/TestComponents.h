#pragma once

// Small registered component types shared by the engine core tests.

#include "engine/core/Behavior.h"
#include "engine/core/Component.h"

struct TestMatrix : Component {
    float value = 1.0f;
    RTTR_ENABLE(Component)
};

// Requires TestMatrix.
struct TestTransform : Component {
    float x = 0.0f;
    float y = 0.0f;
    RTTR_ENABLE(Component)
};

// Requires TestTransform, and through it TestMatrix.
struct TestCamera : Component {
    float size = 5.0f;
    RTTR_ENABLE(Component)
};

// Counts its calls in process-wide counters, so a test can see calls made on components the store
// has already destroyed.
struct TestBehavior : Behavior {
    static inline int initCalls = 0;
    static inline int exitCalls = 0;
    static void ResetCounters() { initCalls = exitCalls = 0; }

    void Init() override { ++initCalls; }
    void Exit() override { ++exitCalls; }

    RTTR_ENABLE(Behavior)
};

struct OtherTestBehavior : Behavior {
    RTTR_ENABLE(Behavior)
};

// A concrete behaviour that other behaviours derive from, as enemy kinds do.
struct TestBaseBehavior : Behavior {
    RTTR_ENABLE(Behavior)
};

struct TestDerivedBehavior : TestBaseBehavior {
    RTTR_ENABLE(TestBaseBehavior)
};

// Two components whose requirement lists name each other.
struct TestCycleA : Component {
    RTTR_ENABLE(Component)
};

struct TestCycleB : Component {
    RTTR_ENABLE(Component)
};

// A component without a default constructor, which the store must refuse.
struct TestNoDefault : Component {
    explicit TestNoDefault(int value) : value(value) {}
    int value;
    RTTR_ENABLE(Component)
};

// A registered value type that is not a component.
struct TestValue {
    int number = 0;
    RTTR_ENABLE()
};
