#pragma once

// The inspector's editor of a view's post-processing: adds a pass of any registered kind to
// "Passes" or "UI Passes", shows each pass's settings under its own header and removes the pass
// whose header is closed.

#include <deque>
#include <optional>
#include <rttr/type>
#include <string>
#include <vector>

#include "apps/editor/EditorProperty.h"
#include "engine/graphics/PostProcessingComponent.h"

class PostProcessCustomProperty : public EditorProperty<PostProcessingComponent> {
public:
    // The pass kinds are those the reflection knows when the editor is made.
    PostProcessCustomProperty();

    bool DrawProperty(const std::string& name, PostProcessingComponent* component) override;

    RTTR_ENABLE(EditorProperty<PostProcessingComponent>, GenericEditorProperty)

private:
    // The kind chosen in the popup this frame, if any.
    std::optional<rttr::type> DrawPassChoice(const char* popup) const;
    // Removing a pass erases it from the list: elements after it move.
    static bool DrawPassList(const char* header, std::deque<rttr::variant>& passes);

    std::vector<rttr::type> passTypes;
};
