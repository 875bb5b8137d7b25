#pragma once

// The model-matrix builders of the transform components.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Position.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scale.h"

class EntityList;

// Rebuilds the LocalToWorldMatrix of every entity of entities whose Position, Rotation or Scale
// differs from the value of its last build (a NaN always differs), from the identity and the
// entity's own components. Entities left out keep their matrix; their change is found when they
// are next passed in. The render system calls this with the entities it draws.
void UpdateLocalToWorldMatrices(EntityList& entities);

// The same rebuild for one entity whose components are at hand (any of them may be null; without
// a target nothing is built, but the changes are still taken).
void UpdateLocalToWorldMatrix(Position* position, Rotation* rotation, Scale* scale,
                              LocalToWorldMatrix* target);

// translate(position) · rotate(rotationDegrees about z) · scale(scale.x, scale.y, 1).
glm::mat4 BuildModelMatrix(glm::vec2 scale, float rotationDegrees, const glm::vec3* position);
