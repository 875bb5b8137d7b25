/*
 * Edits a post-processing component in the inspector: two popups offer every class the reflection
 * derives from PostProcessingPass, and a pick goes to the component's AddPass or AddUIPass. Both
 * pass lists are then drawn, each pass under a closable header named after its held type, with its
 * settings drawn by the property inspector. DrawProperty returns true when a pass was added,
 * edited or removed this frame.
 */
#include "apps/editor/PostProcessCustomProperty.h"

#include <imgui.h>

#include <optional>
#include <rttr/registration>

#include "apps/editor/PropertyInspector.h"

namespace {

constexpr const char* passPopup = "PPassAdd";
constexpr const char* uiPassPopup = "PPUIPass";

std::string TypeName(const rttr::variant& pass) {
    const rttr::type type = pass.get_type();
    // A wrapped pass is named by the raw type it wraps, so the header shows the pass class rather
    // than the wrapper.
    const rttr::type held = type.is_wrapper() ? type.get_wrapped_type().get_raw_type() : type;
    return held.get_name().to_string();
}

}  // namespace

PostProcessCustomProperty::PostProcessCustomProperty() {
    // Filled once here: a pass class registered after construction is never offered.
    for (const rttr::type& type : rttr::type::get<PostProcessingPass>().get_derived_classes()) {
        passTypes.push_back(type);
    }
}

bool PostProcessCustomProperty::DrawProperty(const std::string&,
                                             PostProcessingComponent* component) {
    if (ImGui::Button("Add Pass")) ImGui::OpenPopup(passPopup);
    if (ImGui::Button("Add UI Pass")) ImGui::OpenPopup(uiPassPopup);
    bool changed = false;
    // Counts as a change only when the component returned a created pass.
    if (const std::optional<rttr::type> chosen = DrawPassChoice(passPopup)) {
        changed = component->AddPass(*chosen) != nullptr;
    }
    if (const std::optional<rttr::type> chosen = DrawPassChoice(uiPassPopup)) {
        changed = component->AddUIPass(*chosen) != nullptr || changed;
    }
    changed = DrawPassList("Passes", component->passes) || changed;
    changed = DrawPassList("UIPasses", component->uiPasses) || changed;
    return changed;
}

std::optional<rttr::type> PostProcessCustomProperty::DrawPassChoice(const char* popup) const {
    std::optional<rttr::type> chosen;
    if (!ImGui::BeginPopup(popup)) return chosen;
    for (const rttr::type& type : passTypes) {
        if (ImGui::Selectable(type.get_name().to_string().c_str())) chosen = type;
    }
    ImGui::EndPopup();
    return chosen;
}

bool PostProcessCustomProperty::DrawPassList(const char* header,
                                             std::deque<rttr::variant>& passes) {
    if (!ImGui::CollapsingHeader(header)) return false;
    ImGui::Indent();
    bool changed = false;
    std::optional<std::size_t> closed;
    for (std::size_t index = 0; index < passes.size(); ++index) {
        // The index scope keeps two passes of the same type from sharing header folds and field
        // state.
        ImGui::PushID(static_cast<int>(index));
        const std::string name = TypeName(passes[index]);
        bool open = true;
        if (ImGui::CollapsingHeader(name.c_str(), &open)) {
            changed = Editor::DrawVariant(name, passes[index], false) || changed;
        }
        ImGui::PopID();
        // Only the last closed index is kept, and erasing waits until the loop ends, so indices
        // stay valid while the list is drawn.
        if (!open) closed = index;
    }
    if (closed) {
        passes.erase(passes.begin() + static_cast<std::ptrdiff_t>(*closed));
        changed = true;
    }
    ImGui::Unindent();
    return changed;
}

// The raw-pointer constructor lets LoadPropertyEditors convert the created instance to
// GenericEditorProperty*.
RTTR_REGISTRATION {
    rttr::registration::class_<PostProcessCustomProperty>("PostProcessCustomProperty")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr);
}
