#pragma once

// The inspector's editor of a Follower: retargets it to another entity by name, moves the target
// and edits the offset. An edit places the follower's entity at its target plus the offset at
// once, as play would; viewing moves nothing. An entity without a Position (the target or the
// follower's own) is reported in the panel and left alone.

#include "apps/editor/EditorProperty.h"
#include "game/gameplay/Follower.h"

class FollowerCustomProperty : public EditorProperty<Follower> {
public:
    bool DrawProperty(const std::string& name, Follower* follower) override;

    RTTR_ENABLE(EditorProperty<Follower>, GenericEditorProperty)
};
