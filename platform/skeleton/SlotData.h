#pragma once

#include <string>

#include "platform/skeleton/BlendMode.h"
#include "platform/skeleton/Color.h"

namespace spine {

struct BoneData;

// The setup pose of one slot: the bone it follows, its colour and the name of the attachment it
// shows (empty for none). A two-colour slot also tints the dark parts of its image with
// darkColor.
struct SlotData {
    int index = 0;
    std::string name;
    BoneData* boneData = nullptr;
    Color color;
    Color darkColor{0, 0, 0, 1};
    bool hasDarkColor = false;
    std::string attachmentName;
    BlendMode blendMode = BlendMode::Normal;
};

}  // namespace spine
