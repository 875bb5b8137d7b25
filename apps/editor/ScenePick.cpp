/*
 * Finds the entity whose Position and Scale rectangle holds a scene point and applies asset drops
 * to the world. Picking compares squared distances from each holding entity's position to the
 * point; archetype drops create and place an instance, and texture drops load an image under its
 * path from "assets" on and set it as texture 0 of a renderer. Each successful drop marks the
 * document dirty; each refusal is logged and returns an empty result.
 */
#include "apps/editor/ScenePick.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "apps/editor/WorldDocument.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/TypeCheck.h"
#include "engine/core/World.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"

namespace Editor {

namespace {

// Strict comparisons leave the edge outside, and fabs lets a negative scale still count: centre
// (0,0), scale (2,-4) holds (0.5,1.9) but not (1,0).
bool Holds(const glm::vec3& centre, const glm::vec3& scale, const glm::vec2& point) {
    return std::fabs(point.x - centre.x) < std::fabs(scale.x) / 2.0f &&
           std::fabs(point.y - centre.y) < std::fabs(scale.y) / 2.0f;
}

}  // namespace

Entity PickEntity(const World& world, const glm::vec2& point) {
    const ComponentManager& components = world.GetComponentManager();
    const ComponentList* positions = components.GetComponentList<Position>();
    const ComponentList* scales = components.GetComponentList<Scale>();
    // Without either list no entity can have both components, so nothing is picked.
    if (positions == nullptr || scales == nullptr) return Entity();
    Entity nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    for (Entity entity : world.GetEntityManager().GetEntityList().GetEntities()) {
        const auto* position = DownCast<Position>(positions->GetObject(entity));
        if (position == nullptr) continue;
        const auto* scale = DownCast<Scale>(scales->GetObject(entity));
        if (scale == nullptr || !Holds(position->value, scale->value, point)) continue;
        // Only x and y are compared; the squared distance orders the same as the distance without
        // a square root.
        const glm::vec2 offset = glm::vec2(position->value) - point;
        const float distance = glm::dot(offset, offset);
        // A strict comparison keeps the first entity met on a tie.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = entity;
        }
    }
    return nearest;
}

Entity DropArchetype(World& world, const std::string& name, const glm::vec2& point) {
    const Archetype archetype = world.GetArchetype(name);
    // An archetype with no components is taken as unreadable.
    if (archetype.components.empty()) {
        Log(3, "Archetype \"%s\" could not be read: nothing was placed", name.c_str());
        return Entity();
    }
    const Entity entity = world.CreateEntityFromArchetype(archetype);
    // An archetype without a Position is created where it stands.
    if (auto* position = world.GetComponent<Position>(entity)) {
        position->value.x = point.x;
        position->value.y = point.y;
    }
    MarkDirty();
    return entity;
}

std::string AssetTexturePath(const std::string& path) {
    // A plain substring search, so "C:\x\assets\img\a.png" gives "assets/img/a.png".
    const std::size_t start = path.find("assets");
    if (start == std::string::npos) return "";
    std::string relative = path.substr(start);
    for (char& character : relative) {
        if (character == '\\') character = '/';
    }
    return relative;
}

const Texture* LoadAssetTexture(const std::string& path) {
    const std::string name = AssetTexturePath(path);
    if (name.empty()) {
        Log(3, "Selected Texture must be in the assets folder!!!!");
        return nullptr;
    }
    // The store answers an unreadable file with its error texture: that is no texture to take.
    if (TextureManager::LoadTexture(name, name, GL_REPEAT, GL_LINEAR, false)) {
        Log(3, "Unexpected Error when adding the texture! (Is the selected texture valid?)");
        return nullptr;
    }
    return TextureManager::GetTexture(name);
}

bool DropTexture(World& world, Entity target, const std::string& path) {
    Renderer* renderer = target.IsValid() ? world.GetComponent<Renderer>(target) : nullptr;
    if (renderer == nullptr) {
        Log(2, "The texture was not dropped on an entity with a Renderer: nothing was changed");
        return false;
    }
    const Texture* texture = LoadAssetTexture(path);
    if (texture == nullptr) return false;
    renderer->material.SetTexture(0, texture);
    // A material without a shader has no texture slot to take it.
    if (renderer->material.GetTexture(0).GetID() != texture->GetID()) {
        Log(3, "The texture could not be set: the entity's material needs a shader first");
        return false;
    }
    MarkDirty();
    return true;
}

}  // namespace Editor
