#pragma once

#include <string>

#include "engine/core/Behavior.h"

// The intro world's splash sequence: three logos (school, game team, audio engine) each fade in
// and out over three seconds of game time with a sound, then the main menu world follows. Space,
// Escape or a mouse click going down skips to the main menu. The logos are entities of the world
// named by the three properties, found once; a missing one (or one without a Renderer) is left
// out.
class IntroManager : public Behavior {
public:
    void Init() override;
    void Start() override;
    void Update() override;

    std::string northwickLogoName;
    std::string gameTeamLogoName;
    std::string fmodLogoName;

    int GetStage() const { return stage; }

    RTTR_ENABLE(Behavior)

private:
    void ShowStage(float fade);
    void AdvanceStage();
    bool SkipRequested() const;

    Entity northwickLogo;
    Entity gameTeamLogo;
    Entity fmodLogo;
    float elapsed = 0.0f;
    int stage = 0;
    float stageDuration = 3.0f;
};
