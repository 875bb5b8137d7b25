#pragma once

// The scene view's zoom by the mouse wheel: each notch turned away from the user narrows the view
// by a fixed step, each notch towards the user widens it by as much, and the view stops at a
// smallest size. The notches turned past that size are kept, so turning the wheel back as many
// notches as it was turned returns to the view it started from, wherever the limit stopped it. A
// size set by other means (the keys, a focus on an entity) starts the count afresh.
class WheelZoom {
public:
    WheelZoom(float step, float minimumSize);

    // The view's size once the wheel was turned by notches (away from the user positive, partial
    // notches in part) from the size the view shows now.
    float Turn(float shownSize, float notches);

private:
    float step;
    float minimumSize;
    // Where the notches counted so far took the size, below the smallest size when they went past
    // it, and the size that gave the view.
    float reached = 0.0f;
    float given = 0.0f;
    bool counting = false;
};
