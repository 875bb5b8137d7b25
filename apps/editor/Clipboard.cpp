#include "apps/editor/Clipboard.h"

#include <exception>

#include "apps/editor/EditorState.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Behavior.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/MaterialProperty.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"

namespace Editor {

namespace {

struct ClipboardState {
    std::vector<std::shared_ptr<rttr::variant>> values;
    // The world textures the copied materials draw: a world load empties the texture store, so a
    // paste into another world brings them by path.
    std::vector<Texture> textures;
    std::string name;
    bool filled = false;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

// A new object of the value's own type made by its registered copy constructor.
rttr::variant CopyOf(const rttr::variant& value) {
    return value.get_type().create({value});
}

// Adds the component when the target lacks it; false when it could not be added.
bool EnsureComponent(World& world, const std::string& typeName, Entity target, bool& added) {
    ComponentManager& components = world.GetComponentManager();
    if (components.GetComponent(typeName, target) != nullptr) return true;
    try {
        if (components.AddComponent(typeName, target, &world, true) == nullptr) return false;
    } catch (const std::exception& error) {
        Log(3, "Editor Error: Cannot paste a component: %s", error.what());
        return false;
    }
    added = true;
    return true;
}

// The copies arrived holding their source's owner and the pointers their Init took from it.
void ReattachBehaviors(World& world, Entity target) {
    ComponentManager& components = world.GetComponentManager();
    std::vector<Behavior*> behaviors;
    for (rttr::variant* value : components.CopyComponents(target)) {
        const std::string typeName = value->get_type().get_name().to_string();
        Component* component = components.GetComponentList(typeName)->GetObject(target);
        if (auto* behavior = dynamic_cast<Behavior*>(component)) {
            behavior->SetOwner(target, &world);
            behaviors.push_back(behavior);
        }
    }
    for (Behavior* behavior : behaviors) behavior->Init();
}

// The stored world textures that the entity's renderers' materials name.
std::vector<Texture> WorldTexturesOf(World& world, Entity entity) {
    std::vector<Texture> textures;
    ComponentManager& components = world.GetComponentManager();
    for (rttr::variant* value : components.GetComponents(entity)) {
        const std::string typeName = value->get_type().get_name().to_string();
        const auto* renderer =
            dynamic_cast<const Renderer*>(components.GetComponentList(typeName)->GetObject(entity));
        if (renderer == nullptr) continue;
        for (const auto& [name, property] : renderer->material.GetProperties()) {
            if (property->GetGLType() != Graphics::MaterialPropertyType<Texture>::glType) continue;
            const std::string textureName = property->GetValue().get_value<Texture>().GetName();
            if (const Texture* stored = TextureManager::FindWorldTexture(textureName)) {
                textures.push_back(*stored);
            }
        }
    }
    return textures;
}

// Loads the textures the target world lacks under their own names, so the pasted materials find
// them.
void BringTextures(const std::vector<Texture>& textures) {
    for (const Texture& texture : textures) {
        if (TextureManager::FindWorldTexture(texture.GetName()) != nullptr) continue;
        if (TextureManager::Load(texture.GetName(), texture.GetPath(), texture.GetWrap(),
                                 texture.GetFilter(), false) == nullptr) {
            Log(3,
                "Editor Error: The pasted entity's texture \"%s\" could not be loaded from \"%s\".",
                texture.GetName().c_str(), texture.GetPath().c_str());
        }
    }
}

}  // namespace

void CopyEntity(Entity entity) {
    if (!entity.IsValid()) return;
    ClipboardState& state = State();
    World& world = GetWorld();
    state.values.clear();
    state.filled = true;
    for (rttr::variant* value : world.GetComponentManager().GetComponents(entity)) {
        state.values.push_back(std::make_shared<rttr::variant>(CopyOf(*value)));
    }
    state.textures = WorldTexturesOf(world, entity);
    const std::string name = world.GetEntityName(entity);
    if (!name.empty()) state.name = name;
}

bool PasteEntity(Entity target) {
    World& world = GetWorld();
    ComponentManager& components = world.GetComponentManager();
    bool added = false;
    BringTextures(State().textures);
    for (const std::shared_ptr<rttr::variant>& value : State().values) {
        const std::string typeName = value->get_type().get_name().to_string();
        if (!EnsureComponent(world, typeName, target, added)) continue;
        components.ReplaceComponent(target, CopyOf(*value));
    }
    ReattachBehaviors(world, target);
    if (!State().name.empty()) world.SetEntityName(target, State().name);
    MarkDirty();
    return added;
}

bool HasClipboard() {
    return State().filled;
}

void ClearClipboard() {
    State() = ClipboardState();
}

const std::vector<std::shared_ptr<rttr::variant>>& GetClipboard() {
    return State().values;
}

const std::string& GetClipboardName() {
    return State().name;
}

}  // namespace Editor
