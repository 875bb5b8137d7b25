#pragma once

// The inspector's editor of an Animation: the skeleton asset, skin and running animation picked by
// name from what is loaded, and the speed, play and loop controls. Names not in a list show as its
// first entry and are kept until the user picks another.

#include <string>
#include <vector>

#include "apps/editor/EditorProperty.h"
#include "engine/graphics/Animation.h"

class AnimationCustomProperty : public EditorProperty<Animation> {
public:
    bool DrawProperty(const std::string& name, Animation* animation) override;

    // The position of the first entry equal to name; 0 when there is none.
    static int FindNameIndex(const std::vector<const char*>& names, const std::string& name);

    RTTR_ENABLE(EditorProperty<Animation>, GenericEditorProperty)

private:
    static bool DrawAssetAndSkin(Animation& animation);
    static bool DrawState(Animation& animation);
    static bool DrawPlayability(Animation& animation);
};
