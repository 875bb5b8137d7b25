#pragma once

#include <glm/vec2.hpp>
#include <string>

// A world or archetype file may give any number to a value that places, sizes or moves a body (a
// door's distance, a swing's size, a shot's speed). One that is no number, or too large for a
// float, would send a body to no number for good, and casting such a double to a float is
// undefined. Each such value is kept within bounds when its behaviour starts up.

// The farthest a file's value may carry a body, and the largest it may size or offset one, in
// world units: far beyond any level (the shipped ones span under 300 units), and small enough
// that a body moved by it again and again stays where a float still tells its steps apart.
constexpr double kMaxWorldLength = 10000.0;

// The range a value keeps.
struct ValueBounds {
    double least;
    double most;
};

// Lengths either way: distances, offsets, amplitudes.
constexpr ValueBounds kAnyLength{-kMaxWorldLength, kMaxWorldLength};
// Sizes and other lengths below zero mean nothing.
constexpr ValueBounds kSizeLength{0.0, kMaxWorldLength};

// How the line goes on after the value: what a refused value is replaced by, and what an
// out-of-range one is held at.
struct LimitWording {
    const char* refused;
    const char* clamped;
};
constexpr LimitWording kValueWording{"it is", "it is held at"};

// The value as a body may use it: one that is no number is refused for the fallback, one outside
// the bounds is clamped to the nearer bound. Either is said in one line naming the entity, the
// property (what, quoted as the file names it) and the value. A value within bounds is returned
// unchanged, and nothing is said.
double LimitedValue(double value, double fallback, ValueBounds bounds, const std::string& entity,
                    const std::string& what, LimitWording wording = kValueWording);
// Each coordinate as above, said with its name after the property's ("x", "y").
glm::vec2 LimitedValue(glm::vec2 value, glm::vec2 fallback, ValueBounds bounds,
                       const std::string& entity, const std::string& what);

// A property's name as a file writes it, in quotes: "Teleport Distance".
std::string Quoted(const std::string& property);
