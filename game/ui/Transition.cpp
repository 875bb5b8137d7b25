#include "game/ui/Transition.h"

#include <glm/vec2.hpp>

#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Registration.h"
#include "engine/core/Timer.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/UITransform.h"

namespace {

constexpr const char* FadeInName = "CrossFade";
constexpr float FadeInDelay = 1.0f;

struct FadeSettings {
    float renderOrder;
    glm::vec2 position;
    float speed;
};

constexpr FadeSettings FadeOutSettings{5.0f, {54.6f, 0.0f}, 0.5f};
constexpr FadeSettings FadeInSettings{10.0f, {0.0f, 0.0f}, 0.37f};

struct FadeState {
    Timer fadeOut;
    std::string targetWorld;
    bool fadingIn = false;
    Timer fadeInDelay;
    Timer fadeIn;
};

FadeState& State() {
    static FadeState state;
    return state;
}

// Builds an overlay entity of the given settings and returns its animation, set up but not
// playing yet.
Animation* CreateOverlay(World& world, Entity overlay, const FadeSettings& settings) {
    world.AddComponent<Transition>(overlay);
    world.AddComponent<LocalToWorldMatrix>(overlay);
    Animation* animation = world.AddComponent<Animation>(overlay);
    Renderer* renderer = world.AddComponent<Renderer>(overlay);
    UITransform* transform = world.AddComponent<UITransform>(overlay);
    transform->SetRenderOrder(settings.renderOrder);
    transform->SetScale({22.0f, 22.0f});
    transform->SetPosition(settings.position);
    renderer->material.SetShader("unlit");
    animation->SetAnimationName("Darkness");
    animation->SetLoop(false);
    animation->SetStateName("animation");
    animation->SetSpeed(settings.speed);
    return animation;
}

void TickFadeOut(World& world) {
    FadeState& state = State();
    state.fadeOut.Tick();
    if (!state.fadeOut.IsFinished() || state.targetWorld.empty()) return;
    const std::string path = state.targetWorld;
    state.targetWorld.clear();
    world.ChangeWorld(path);
}

void TickFadeIn(World& world) {
    FadeState& state = State();
    if (!state.fadingIn) return;
    state.fadeInDelay.Tick();
    if (!state.fadeInDelay.IsFinished()) return;
    state.fadeIn.Tick();
    const Entity fade = world.GetEntityByName(FadeInName);
    Animation* animation = world.GetComponent<Animation>(fade);
    if (animation != nullptr && !animation->IsPlaying()) {
        animation->Restart();
        animation->Play();
    }
    if (!state.fadeIn.IsFinished()) return;
    state.fadingIn = false;
    world.DestroyEntity(fade);
}

}  // namespace

void Transition::StartFadeOut(World& world, const std::string& worldPath) {
    FadeState& state = State();
    Animation* animation = CreateOverlay(world, world.CreateEntity(), FadeOutSettings);
    state.fadeOut.Start(animation->GetStateDuration());
    animation->Play();
    state.targetWorld = worldPath;
    state.fadingIn = false;
}

void Transition::StartFadeIn(World& world) {
    FadeState& state = State();
    const Entity fade = world.CreateEntity();
    world.SetEntityName(fade, FadeInName);
    Animation* animation = CreateOverlay(world, fade, FadeInSettings);
    state.fadeIn.Start(animation->GetStateDuration());
    animation->Stop();
    state.fadeInDelay.Start(FadeInDelay);
    state.fadingIn = true;
}

void Transition::ResetState() {
    State() = FadeState{};
}

bool Transition::HidesWorld(const World& world) {
    const FadeState& state = State();
    const ComponentList* fades = world.GetComponentManager().GetComponentList<Transition>();
    const bool fadeShown = fades != nullptr && !fades->GetEntities().empty();
    return fadeShown && (state.fadingIn || !state.targetWorld.empty());
}

void Transition::Update() {
    TickFadeOut(*world);
    TickFadeIn(*world);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Transition> transition("Transition");
    AddComponentConstructors(transition);
    GetWorldHooks().startFadeIn = &Transition::StartFadeIn;
}
