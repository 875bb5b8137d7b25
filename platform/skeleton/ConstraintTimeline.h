#pragma once

#include <cstddef>
#include <vector>

#include "platform/skeleton/Curve.h"
#include "platform/skeleton/KeyTimes.h"

namespace spine {

class Skeleton;

// The keys of one constraint's animated values, for the constraint at an index of the skeleton's
// constraints of its kind. Keys must be added in ascending time. As with bone timelines, applying
// is two steps: resetToSetup() puts the values back to the setup, apply() adds the animation's
// change at a time weighted by alpha. Values that cannot be blended (a bend direction, on or off)
// are set once alpha reaches one half.
class ConstraintTimeline {
public:
    ConstraintTimeline(int constraintIndex, int valuesPerFrame);
    virtual ~ConstraintTimeline() = default;

    int getConstraintIndex() const { return constraintIndex; }
    size_t getFrameCount() const { return keys.size(); }
    float getLastTime() const { return keys.last(); }

    // values holds valuesPerFrame floats.
    void addFrame(float time, const float* values, const Curve& curve);

    virtual void resetToSetup(Skeleton& skeleton) const = 0;
    virtual void apply(Skeleton& skeleton, float time, float alpha) const = 0;

protected:
    // Interpolates the keys' values at time into out. Returns false before the first key.
    bool sample(float time, float* out) const;
    // The values of the last key at or before time, or null before the first key.
    const float* keyAt(float time) const;

    const int constraintIndex;

private:
    const int valuesPerFrame;
    KeyTimes keys;
    std::vector<float> values;
};

}  // namespace spine
