#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/graphics/Color.h"

// What any world's particles may cost and hold, whatever its emitters' settings say: a designer
// can type any number into the inspector, and a world file can hold any float. The shipped
// emitters keep a few dozen particles alive with settings far inside these bounds.
namespace ParticleLimits {

// The most particles alive at once in one world. It bounds the memory and the time of moving,
// recolouring and drawing them, which for particles as large as the screen is all fill.
inline constexpr std::size_t kMaxWorldParticles = 8192;
// The most emitters a world runs, the first in ascending entity id: those beyond neither emit,
// move nor draw. A world's emitters cost each frame whether or not they hold particles; the
// shipped worlds run a few dozen.
inline constexpr std::size_t kMaxEmitters = 1024;
// The most particles one emitter may add in one frame, so that one emitter cannot take the whole
// world's room in a single burst.
inline constexpr int kMaxBurst = 512;
// The most the drawn particles of one frame may cover, in whole views of the camera (each particle
// counted up to one view, however large): particles as large as the screen cost fill whatever
// their number. Particles beyond it are left out of that frame's picture.
inline constexpr double kMaxFillViews = 16.0;
// The largest magnitude a setting or particle value (a range, size, growth, velocity,
// acceleration, lifetime or colour level) keeps; beyond it a value is absurd and held there.
inline constexpr double kMaxMagnitude = 1e6;

// A value as a particle may use it: no number becomes 0, anything else is held within
// kMaxMagnitude either side of 0.
double Bounded(double value);
glm::dvec2 Bounded(glm::dvec2 value);
glm::vec2 Bounded(glm::vec2 value);
Graphics::Color Bounded(const Graphics::Color& colour);
// A world position held within a float's range (a float holds it exactly when it did before); no
// number becomes 0.
float BoundedCoordinate(double value);

}  // namespace ParticleLimits
