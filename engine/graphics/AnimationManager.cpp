/*
 * Keeps a registry of skeleton animation assets keyed by name, each loaded from an atlas and a
 * skeleton file in a folder of the same name under the animation folder. Lookups and loads both go
 * through Insert, which creates the record, fills in its paths and loads its data. LoadAnimation
 * also keeps a heap copy of each name for listing. UnloadAll frees every record's data and every
 * name copy, so a later load starts from an empty registry.
 */
#include "engine/graphics/AnimationManager.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/graphics/spTextureLoader.h"
#include "platform/skeleton/SkeletonJson.h"

namespace AnimationManager {

namespace {

constexpr const char* kAnimationFolder = "assets/Animation";
// World units per unit of a skeleton file.
constexpr float kSkeletonScale = 0.0009f;
constexpr float kDefaultMix = 0.25f;

// A function-local static map. Its records are node-based, so references to them stay valid while
// other names are added.
std::unordered_map<std::string, SpineAsset>& Assets() {
    static std::unordered_map<std::string, SpineAsset> assets;
    return assets;
}

spTextureLoader& TextureLoader() {
    static spTextureLoader loader;
    return loader;
}

// operator[] creates an empty record before loading, so a failed load still leaves the name
// registered and it is not tried again.
SpineAsset& Insert(const char* name) {
    SpineAsset& asset = Assets()[name];
    SetAssetPaths(asset, name);
    LoadSpineData(asset);
    return asset;
}

}  // namespace

SpineAsset* GetAnimation(const char* name) {
    auto found = Assets().find(name);
    return found != Assets().end() ? &found->second : &Insert(name);
}

void LoadAnimation(const char* name) {
    if (Assets().count(name) != 0) return;
    Insert(name);
    // The name list holds its own copy because the caller's string may not outlive the call.
    // UnloadAll frees these copies with delete[].
    char* copy = new char[std::strlen(name) + 1];
    std::strcpy(copy, name);
    GetAnimationNames().push_back(copy);
}

void LoadAllAnimations() {
    std::error_code error;
    // The error_code overload reports a missing folder through error instead of throwing.
    std::filesystem::directory_iterator entries(kAnimationFolder, error);
    if (error) {
        LogMessage(3, std::string("Couldn't list the animation folder ") + kAnimationFolder + ": " +
                          error.message() + "\n");
        return;
    }
    for (const std::filesystem::directory_entry& entry : entries) {
        // The stem drops any extension, so an entry "Hero" loads the asset named "Hero".
        LoadAnimation(entry.path().stem().string().c_str());
    }
}

std::vector<char*>& GetAnimationNames() {
    static std::vector<char*> names;
    return names;
}

void SetAssetPaths(SpineAsset& asset, const char* name) {
    // For the name "Hero" this gives "assets/Animation/Hero/Hero", hence ".../Hero/Hero.atlas" and
    // ".../Hero/Hero.json".
    const std::string folder = std::string(kAnimationFolder) + "/" + name + "/" + name;
    asset.atlasPath = folder + ".atlas";
    asset.skeletonPath = folder + ".json";
}

void LoadSpineData(SpineAsset& asset) {
    std::error_code error;
    if (!std::filesystem::exists(asset.atlasPath, error) ||
        !std::filesystem::exists(asset.skeletonPath, error)) {
        LogMessage(3, "Couldn't find a spine atlas at " + asset.atlasPath +
                          " or a spine skeleton at " + asset.skeletonPath +
                          " so this model won't work\n");
        LogMessage(3, "Might be folder and files name mismatch");
        return;
    }

    // The atlas is held by unique_ptr until the end, so each early return frees it and leaves the
    // record's fields null.
    auto atlas = std::make_unique<spine::Atlas>(asset.atlasPath, &TextureLoader());
    if (atlas->getPages().empty()) {
        LogMessage(3, "Failed to load to load atlas: " + asset.atlasPath + "\n");
        LogMessage(3, atlas->getError() + "\n");
        return;
    }

    spine::SkeletonJson json(atlas.get());
    json.setScale(kSkeletonScale);
    std::unique_ptr<spine::SkeletonData> skeletonData(
        json.readSkeletonDataFile(asset.skeletonPath));
    if (!skeletonData) {
        LogMessage(3, "Failed to load to load skeleton: " + asset.skeletonPath + "\n");
        LogMessage(3, json.getError() + "\n");
        return;
    }

    // The state data keeps a pointer to the skeleton data. Moving the unique_ptr afterwards does
    // not move the object it points to.
    asset.animationStateData = std::make_unique<spine::AnimationStateData>(skeletonData.get());
    asset.animationStateData->setDefaultMix(kDefaultMix);
    asset.skeletonData = std::move(skeletonData);
    asset.atlas = std::move(atlas);
}

void UnloadAll() {
    for (auto& [name, asset] : Assets()) {
        // Dependants are freed before what they point to: the state data before the skeleton data,
        // and the skeleton data before its atlas.
        asset.animationStateData.reset();
        asset.skeletonData.reset();
        asset.atlas.reset();
    }
    Assets().clear();
    for (char* name : GetAnimationNames()) delete[] name;
    GetAnimationNames().clear();
}

}  // namespace AnimationManager
