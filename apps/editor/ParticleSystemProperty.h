#pragma once

// The inspector's editor of a particle emitter: a preset picker, every spawn setting, the embedded
// renderer (through the renderer editor) and a button-like check box that swaps the two colours.

#include <string>

#include "apps/editor/EditorProperty.h"
#include "engine/graphics/ParticleSystemComponent.h"

class ParticleSystemProperty : public EditorProperty<ParticleSystemComponent> {
public:
    bool DrawProperty(const std::string& name, ParticleSystemComponent* emitter) override;

    RTTR_ENABLE(EditorProperty<ParticleSystemComponent>, GenericEditorProperty)

private:
    static bool DrawPresetChoice(ParticleSystemComponent& emitter);
    static bool DrawSpawnSettings(ParticleSystemComponent& emitter);
    static bool DrawRenderer(ParticleSystemComponent& emitter);
    static bool DrawColourSwap(ParticleSystemComponent& emitter);
};
