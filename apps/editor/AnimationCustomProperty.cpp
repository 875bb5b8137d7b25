/*
 * Draws an Animation's inspector as three tree nodes (names, state, playability) and reports
 * whether any of them made an edit. Each name combo goes through PickName, which uses
 * FindNameIndex to turn the current name into a combo index and returns a name only when a
 * different entry is picked. The speed slider and the restart button change the animation but are
 * never reported as a change; the play and loop toggles are. The class is registered with RTTR
 * with a raw-pointer constructor, so the inspector can create it by type name.
 */
#include "apps/editor/AnimationCustomProperty.h"

#include <imgui.h>

#include <rttr/registration>

#include "apps/editor/PropertyInspector.h"
#include "engine/graphics/AnimationManager.h"

namespace {

// Bounds of the speed slider; a speed of 0 is allowed.
constexpr float minimumSpeed = 0.0f;
constexpr float maximumSpeed = 2.0f;

// The combo over the names; the picked name, or empty when nothing new was picked. Re-picking the
// shown entry is no change, so a look at the list never reloads or dirties anything.
std::string PickName(const char* label, const std::vector<const char*>& names,
                     const std::string& current) {
    const std::vector<std::string> items(names.begin(), names.end());
    // A name missing from the list gives index 0, so the combo shows the first entry.
    int index = AnimationCustomProperty::FindNameIndex(names, current);
    if (!Editor::DrawStringCombo(label, &index, items, -1)) return "";
    const std::string& picked = items[static_cast<std::size_t>(index)];
    // Example: current "Run" with names {"Idle", "Walk"} shows "Idle". Picking "Idle" returns
    // "Idle" because it differs from "Run", so it is set.
    return picked == current ? "" : picked;
}

}  // namespace

// A linear search that keeps the first match. An empty list also gives 0, so 0 means both "first
// entry" and "not found".
int AnimationCustomProperty::FindNameIndex(const std::vector<const char*>& names,
                                           const std::string& name) {
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (name == names[index]) return static_cast<int>(index);
    }
    return 0;
}

bool AnimationCustomProperty::DrawProperty(const std::string&, Animation* animation) {
    bool changed = false;
    if (ImGui::TreeNode("Name")) {
        changed = DrawAssetAndSkin(*animation);
        ImGui::TreePop();
    }
    if (ImGui::TreeNode("State")) {
        // The draw call comes before "|| changed" so short-circuiting never skips drawing a
        // section.
        changed = DrawState(*animation) || changed;
        ImGui::TreePop();
    }
    if (ImGui::TreeNode("Playability")) {
        changed = DrawPlayability(*animation) || changed;
        ImGui::TreePop();
    }
    return changed;
}

bool AnimationCustomProperty::DrawAssetAndSkin(Animation& animation) {
    const std::vector<char*>& loaded = AnimationManager::GetAnimationNames();
    // The manager lists char*, and PickName takes const char*.
    const std::vector<const char*> assets(loaded.begin(), loaded.end());
    bool changed = false;
    const std::string asset = PickName("Name", assets, animation.GetAnimationName());
    if (!asset.empty()) {
        animation.SetAnimationName(asset);
        changed = true;
    }
    std::vector<const char*> skins;
    animation.GetSkinNames(skins);
    const std::string skin = PickName("Skins", skins, animation.GetSkinName());
    if (!skin.empty()) {
        animation.SetSkinName(skin);
        changed = true;
    }
    // The combos above were drawn from the old list, so newly loaded names appear from the next
    // frame.
    if (ImGui::Button("Refresh Models")) AnimationManager::LoadAllAnimations();
    ImGui::SameLine();
    Editor::HelpMarker("It loads any new animations\nfrom the animation folder");
    return changed;
}

bool AnimationCustomProperty::DrawState(Animation& animation) {
    // The state choices come from the animation itself, not from the manager's loaded assets.
    const std::string state =
        PickName("State", animation.GetAnimationNames(), animation.GetStateName());
    if (state.empty()) return false;
    animation.SetStateName(state);
    return true;
}

// The speed is a preview setting: the world file does not keep it, so moving it is no change of
// the document.
bool AnimationCustomProperty::DrawPlayability(Animation& animation) {
    bool changed = false;
    float speed = animation.GetSpeed();
    if (ImGui::SliderFloat("Speed", &speed, minimumSpeed, maximumSpeed, "speed = %f")) {
        animation.SetSpeed(speed);
    }
    bool playing = animation.IsPlaying();
    if (Editor::DrawBool("Play/Pause", &playing)) {
        animation.SetPlaying(playing);
        // Pressing play on a non-looping animation restarts it, so play does not resume where an
        // earlier run stopped.
        if (playing && !animation.IsLooping()) animation.Restart();
        changed = true;
    }
    bool loop = animation.IsLooping();
    if (Editor::DrawBool("Loop", &loop)) {
        animation.SetLoop(loop);
        // Turning loop off while playing restarts the animation from the beginning.
        if (animation.IsPlaying() && !loop) animation.Restart();
        changed = true;
    }
    // A restart is not reported as a change.
    if (ImGui::Button("Restart animation")) animation.Restart();
    ImGui::SameLine();
    Editor::HelpMarker("Resets animation to beginning (Time 0)");
    return changed;
}

RTTR_REGISTRATION {
    rttr::registration::class_<AnimationCustomProperty>("AnimationCustomProperty")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr);
}
