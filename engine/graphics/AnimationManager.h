#pragma once

#include <vector>

#include "engine/graphics/SpineAsset.h"

// The registry of skeleton assets, by exact (case-sensitive) name. The asset N is read from
// "assets/Animation/N/N.atlas" and "assets/Animation/N/N.json". Each name is tried once: a failed
// load is logged and stays in the registry as an empty record, never retried. Records keep their
// addresses until UnloadAll. Main thread only; loading needs the GL context (page textures).
namespace AnimationManager {

// The record of that name, loaded on first request; never null. The name is not added to the
// name list.
SpineAsset* GetAnimation(const char* name);
// Loads the name when it is not in the registry yet and adds it to the name list.
void LoadAnimation(const char* name);
// LoadAnimation for the stem of every entry of "assets/Animation", in the listing's order. A
// missing or unreadable folder is logged and loads nothing.
void LoadAllAnimations();
// The names loaded through LoadAnimation, in load order (what the editor lists).
std::vector<char*>& GetAnimationNames();

void SetAssetPaths(SpineAsset& asset, const char* name);
// Loads atlas, skeleton data (scale 0.0009) and animation-state data from the record's paths;
// on failure logs why and leaves all three null.
void LoadSpineData(SpineAsset& asset);

// Graphics shutdown: frees every record's data (animation-state data, skeleton data, then atlas),
// then empties the registry and the name list, so graphics started again load every asset anew.
// Skeletons made from the assets must be gone by then.
void UnloadAll();

}  // namespace AnimationManager
