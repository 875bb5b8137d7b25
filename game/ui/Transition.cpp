#include "game/ui/Transition.h"

#include <glm/vec2.hpp>

#include "engine/core/EntityList.h"
#include "engine/core/FrameTime.h"
#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Registration.h"
#include "engine/core/Timer.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/UITransform.h"
#include "game/ui/TransitionBehavior.h"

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

// A countdown of the fade-in, which runs on its own time while it holds the world's.
struct Countdown {
    double left = 0.0;
    void Tick(double seconds) { left -= seconds; }
    bool IsFinished() const { return left <= 0.0; }
};

struct FadeState {
    Timer fadeOut;
    std::string targetWorld;
    bool fadingIn = false;
    Countdown fadeInDelay;
    // Set once a frame after the world change has counted towards the hold: the first one carried
    // the load.
    bool loadFramePassed = false;
    Countdown fadeIn;
    // The fade-in entity's Transition while it holds the game time.
    const Transition* holder = nullptr;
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

void HoldWorldTime(const Transition* holder) {
    State().holder = holder;
    SetGameTimeHeld(true);
}

void ReleaseWorldTime() {
    FadeState& state = State();
    if (state.holder == nullptr) return;
    state.holder = nullptr;
    SetGameTimeHeld(false);
}

void FinishFadeIn(World& world, Entity fade) {
    State().fadingIn = false;
    ReleaseWorldTime();
    world.DestroyEntity(fade);
}

void TickFadeIn(World& world) {
    FadeState& state = State();
    if (!state.fadingIn) return;
    // The game time the frame would have given: a pause or a window away still stops the fade.
    double step = GetUnheldDeltaTime();
    if (!state.fadeInDelay.IsFinished()) {
        const double beyondHold = step - state.fadeInDelay.left;
        state.fadeInDelay.Tick(step);
        const bool loadFrame = !state.loadFramePassed;
        state.loadFramePassed = true;
        if (!state.fadeInDelay.IsFinished()) return;
        // The world's load counts towards the hold, as the screen is as dark during it, but not
        // towards the animation: after a load longer than the hold it starts from its first pose.
        step = loadFrame ? 0.0 : beyondHold;
    }
    state.fadeIn.Tick(step);
    const Entity fade = world.GetEntityByName(FadeInName);
    Animation* animation = world.GetComponent<Animation>(fade);
    if (animation != nullptr && !animation->IsPlaying()) {
        animation->Restart();
        animation->Play();
    }
    // The animation system moves animations by the world's time, which the fade holds.
    if (animation != nullptr && state.holder != nullptr && animation->GetAnimationState())
        animation->GetAnimationState()->update(static_cast<float>(step));
    if (state.fadeIn.IsFinished()) FinishFadeIn(world, fade);
}

}  // namespace

void Transition::StartFadeOut(World& world, const std::string& worldPath) {
    FadeState& state = State();
    // The player leaves a world still fading in: the way out plays at once, the world with it.
    ReleaseWorldTime();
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
    state.fadeIn.left = animation->GetStateDuration();
    animation->Stop();
    state.fadeInDelay.left = FadeInDelay;
    state.loadFramePassed = false;
    state.fadingIn = true;
    HoldWorldTime(world.GetComponent<Transition>(fade));
}

void Transition::ResetState() {
    ReleaseWorldTime();
    State() = FadeState{};
}

bool Transition::IsFadingIn(const World& world) {
    return State().fadingIn && world.GetEntityByName(FadeInName).IsValid();
}

void Transition::EndFadeIn(World& world) {
    if (!State().fadingIn) return;
    FinishFadeIn(world, world.GetEntityByName(FadeInName));
}

// A copy never holds the world's time: only the fade-in's own entity does.
Transition::Transition(const Transition& other) : Behavior(other) {}

Transition::~Transition() {
    if (State().holder == this) ReleaseWorldTime();
}

bool Transition::HidesWorld(const World& world) {
    const FadeState& state = State();
    const ComponentList* fades = world.GetComponentManager().GetComponentList<Transition>();
    const bool fadeShown = fades != nullptr && !fades->GetEntities().empty();
    return fadeShown && (state.fadingIn || !state.targetWorld.empty());
}

bool Transition::CoversWorld(World& world) {
    if (!world.GetPendingWorldPath().empty() || HidesWorld(world)) return true;
    bool hidden = false;
    world.GetEntityManager().GetEntityList().ForEach<TransitionBehavior>(
        [&hidden](Entity, TransitionBehavior* transition) {
            hidden = hidden || transition->HidesWorld();
        });
    return hidden;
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
