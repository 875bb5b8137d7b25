/*
 * Turn keeps the unclamped size in reached and the clamped size in given, and restarts the count
 * whenever shownSize differs from given.
 */
#include "apps/editor/WheelZoom.h"

#include <algorithm>

WheelZoom::WheelZoom(float step, float minimumSize) : step(step), minimumSize(minimumSize) {}

float WheelZoom::Turn(float shownSize, float notches) {
    if (!counting || shownSize != given) reached = shownSize;
    counting = true;
    reached -= notches * step;
    given = std::max(reached, minimumSize);
    return given;
}
