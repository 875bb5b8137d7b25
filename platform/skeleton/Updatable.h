#pragma once

namespace spine {

// One step of a skeleton's world-transform pass: a bone composing its pose with its parent's, or a
// constraint adjusting bones already posed. The skeleton runs them in its update order.
class Updatable {
public:
    virtual ~Updatable() = default;
    virtual void update() = 0;

    // False for a bone or constraint that only skins use while the skeleton's skin does not list
    // it: it takes no part in the update order, and slots on an inactive bone are not drawn.
    bool isActive() const { return active; }
    void setActive(bool value) { active = value; }

private:
    bool active = true;
};

}  // namespace spine
