#include "apps/editor/HazardCustomProperty.h"

#include <imgui.h>

#include <algorithm>
#include <rttr/registration>
#include <vector>

namespace {

// GLFW's codes for the left and right Shift keys, as the editor feeds them to the GUI.
constexpr int LeftShift = 340;
constexpr int RightShift = 344;

// Asked again before each slider, so a Shift pressed between them counts at once.
int SliderRange() {
    return ImGui::IsKeyDown(LeftShift) || ImGui::IsKeyDown(RightShift) ? 10000 : 1000;
}

bool DrawTypeCombo(Hazard& hazard) {
    const std::vector<std::string>& names = Hazard::GetHazardTypeNames();
    std::vector<const char*> items;
    for (const std::string& name : names) items.push_back(name.c_str());
    const auto shown =
        std::find(names.begin(), names.end(), Hazard::GetHazardTypeName(hazard.GetHazardType()));
    const int current = shown == names.end() ? 0 : static_cast<int>(shown - names.begin());
    int chosen = current;
    ImGui::Combo("Hazard", &chosen, items.data(), static_cast<int>(items.size()), -1);
    if (chosen == current) return false;
    hazard.SetHazardType(chosen);
    return true;
}

}  // namespace

bool HazardCustomProperty::DrawProperty(const std::string&, Hazard* hazard) {
    bool changed = DrawTypeCombo(*hazard);
    int range = SliderRange();
    changed |= ImGui::SliderInt("Damage", &hazard->damage, -range, range, "%d");
    range = SliderRange();
    changed |= ImGui::SliderInt("DoT", &hazard->damageOverTime, -range, range, "%d");
    return changed;
}

RTTR_REGISTRATION {
    rttr::registration::class_<HazardCustomProperty>("HazardCustomProperty")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr);
}
