#pragma once

#include <string>
#include <vector>

namespace spine {

struct BoneData;

// What every constraint's setup has: a name, its place in the skeleton's update order, and the
// bones it poses. A skinRequired constraint is active only while the skeleton's skin lists it.
struct ConstraintData {
    std::string name;
    int order = 0;
    bool skinRequired = false;
    std::vector<BoneData*> bones;
};

}  // namespace spine
