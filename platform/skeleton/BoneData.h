#pragma once

#include <string>

namespace spine {

// How a bone takes its parent's world transform.
enum class TransformMode {
    Normal,
    OnlyTranslation,
    NoRotationOrReflection,
    NoScale,
    NoScaleOrReflection
};

// The setup pose of one bone. parent is null for the root; a parent comes before its children in
// the skeleton data's bone list.
struct BoneData {
    int index = 0;
    std::string name;
    BoneData* parent = nullptr;
    float length = 0;
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    TransformMode transformMode = TransformMode::Normal;
    // Active only while the skeleton's skin lists it (see Skin::bones).
    bool skinRequired = false;
};

}  // namespace spine
