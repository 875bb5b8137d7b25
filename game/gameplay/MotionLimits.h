#pragma once

#include <glm/vec3.hpp>
#include <string>

// A speed is a float a file may set to anything at all, and a body moved by NaN or infinity is
// gone: it stands nowhere, draws nowhere and nothing meets it again. The speeds a body is given
// are kept to numbers it can move by.

// The fastest a body may be given to move, in world units per second: far beyond any in the game
// (the dash's is 30), and slow enough that a body moved at it for the longest frame stands at a
// finite position.
constexpr float kMaxBodySpeed = 1000.0f;

// The speed the property gives a body: a NaN is refused for the fallback, a speed beyond
// kMaxBodySpeed either way is clamped to it. Either is logged, naming the entity, the property
// and the value.
float LimitedSpeed(float speed, float fallback, const std::string& entityName,
                   const char* property);

// The speed a chasing body is given: as LimitedSpeed leaves it, and one that would never bring the
// body to its aim (none, or away from it) is refused for the fallback, said as above.
float LimitedChaseSpeed(float speed, float fallback, const std::string& entityName);

// Whether a step of dt seconds at the velocity from the position leaves x and y finite.
bool IsFiniteStep(const glm::vec3& position, const glm::vec3& velocity, float dt);
