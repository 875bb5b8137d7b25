#include "apps/editor/ParticleSystemProperty.h"

#include <imgui.h>

#include <rttr/registration>
#include <vector>

#include "apps/editor/PropertyInspector.h"

bool ParticleSystemProperty::DrawProperty(const std::string&, ParticleSystemComponent* emitter) {
    bool changed = DrawPresetChoice(*emitter);
    changed = DrawSpawnSettings(*emitter) || changed;
    changed = DrawRenderer(*emitter) || changed;
    changed = DrawColourSwap(*emitter) || changed;
    return changed;
}

// No entry is shown as current: a preset is applied, not a setting the emitter keeps. Applying one
// rewrites the spawn settings, so it is an edit of the document.
bool ParticleSystemProperty::DrawPresetChoice(ParticleSystemComponent& emitter) {
    static const std::vector<std::string> presetNames(particleTemplateNames.begin(),
                                                      particleTemplateNames.end());
    int index = -1;
    if (!Editor::DrawStringCombo("setTemplate", &index, presetNames, -1) || index < 0) return false;
    emitter.SetTemplate(static_cast<ParticlePreset>(index));
    return true;
}

bool ParticleSystemProperty::DrawSpawnSettings(ParticleSystemComponent& emitter) {
    // Every row is drawn, whatever the rows above it reported.
    const bool edits[] = {
        Editor::DrawBool("Is Looping", &emitter.isLooping),
        Editor::DrawFloat("Lifetime", &emitter.lifetime),
        Editor::DrawFloat("Emission Count", &emitter.emissionCount),
        Editor::DrawDouble("rangeX", &emitter.rangeX),
        Editor::DrawDouble("rangeY", &emitter.rangeY),
        Editor::DrawBool("Lock Range", &emitter.lockRange),
        Editor::DrawDouble("sizeX", &emitter.sizeX),
        Editor::DrawDouble("sizeY", &emitter.sizeY),
        Editor::DrawDouble("growthRateX", &emitter.growthRateX),
        Editor::DrawDouble("growthRateY", &emitter.growthRateY),
        Editor::DrawDouble("radius", &emitter.radius),
        Editor::DrawDouble("emissionRate", &emitter.emissionInterval),
        Editor::DrawVec2("initialVelocityMin", &emitter.initialVelocityMin),
        Editor::DrawVec2("initialVelocityMax", &emitter.initialVelocityMax),
        Editor::DrawBool("Lock Velocity", &emitter.lockVelocity),
        Editor::DrawVec2("acceleration", &emitter.acceleration),
        Editor::DrawDouble("lifetimeMin", &emitter.lifetimeMin),
        Editor::DrawDouble("lifetimeMax", &emitter.lifetimeMax),
        Editor::DrawColor("colorStart", &emitter.startColor),
        Editor::DrawColor("colorEnd", &emitter.endColor),
    };
    for (bool edited : edits) {
        if (edited) return true;
    }
    return false;
}

// The renderer editor works on a copy, written back only when it reports a change, so a shown
// emitter's renderer is left exactly as it was.
bool ParticleSystemProperty::DrawRenderer(ParticleSystemComponent& emitter) {
    rttr::variant copy = emitter.renderer;
    if (!Editor::DrawVariant("Renderer", copy, true) || !copy.is_type<Renderer>()) return false;
    emitter.renderer = copy.get_value<Renderer>();
    return true;
}

bool ParticleSystemProperty::DrawColourSwap(ParticleSystemComponent& emitter) {
    bool swap = false;
    if (!Editor::DrawBool("Swap Colors", &swap) || !swap) return false;
    emitter.SwapColors();
    return true;
}

RTTR_REGISTRATION {
    rttr::registration::class_<ParticleSystemProperty>("ParticleSystemProperty")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr);
}
