#pragma once

// What lies under a point of the scene view, and the asset drops that act on it.

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Entity.h"

class Texture;
class World;

namespace Editor {

// The entity with a Position and a Scale whose rectangle (centred on its position, |scale| wide
// and high) strictly holds the point and whose position is nearest to it; the lowest id wins a
// tie. The invalid entity when none holds the point.
Entity PickEntity(const World& world, const glm::vec2& point);

// A new instance of the archetype whose x and y are the point's (z as the archetype has it).
// The document is marked changed. An archetype that cannot be read creates nothing (logged) and
// gives the invalid entity.
Entity DropArchetype(World& world, const std::string& name, const glm::vec2& point);

// The part of a texture path from its first "assets" on, with forward slashes; empty when the
// path does not lie in an "assets" folder.
std::string AssetTexturePath(const std::string& path);

// The world texture of an image dropped from the assets window, loaded under its path from
// "assets" on. A path outside "assets" or an image that cannot be read is logged and gives null.
// Needs the GL context.
const Texture* LoadAssetTexture(const std::string& path);

// Loads the texture and makes it texture 0 of the target's renderer; the document is marked
// changed. A path outside "assets", an unreadable image, a target without a Renderer or one whose
// material has no shader yet is logged and changes nothing. Needs the GL context.
bool DropTexture(World& world, Entity target, const std::string& path);

}  // namespace Editor
