#pragma once

#include <string>

#include "platform/skeleton/Color.h"

namespace spine {

struct BoneData;

// The setup pose of one slot: the bone it follows, its colour and the name of the attachment it
// shows (empty for none).
struct SlotData {
    int index = 0;
    std::string name;
    BoneData* boneData = nullptr;
    Color color;
    std::string attachmentName;
};

}  // namespace spine
