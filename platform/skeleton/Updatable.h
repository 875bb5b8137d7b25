#pragma once

namespace spine {

// One step of a skeleton's world-transform pass: a bone composing its pose with its parent's, or a
// constraint adjusting bones already posed. The skeleton runs them in its update order.
class Updatable {
public:
    virtual ~Updatable() = default;
    virtual void update() = 0;
};

}  // namespace spine
