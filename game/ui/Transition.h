#pragma once

#include <string>

#include "engine/core/Behavior.h"

class World;

// The full-screen "Darkness" animations that cover a world change: a fade-out that plays before
// the change and asks for it when it ends, and the fade-in ("CrossFade") that the world starts
// after every world change. Both are entities carrying a Transition, whose Update drives the
// timers of the one fade state the whole program shares (so two Transition entities tick those
// timers twice a frame). The fade-out runs on the time-scaled frame time: a paused game holds it
// where it is.
//
// Nothing of a new world moves before the player can see it: the fade-in holds the game time
// (SetGameTimeHeld) from its start to its end and plays meanwhile on the time the frames would have
// given (GetUnheldDeltaTime), so a pause or a window away still stops it. Its end, however it comes
// (the fade over, EndFadeIn, a fade-out started, the fade's entity gone), lets the game time run
// again. The second of setup pose counts from the world change, the load included: a load shorter
// than that second adds no black, and a longer one leaves the animation to start from its first
// pose.
class Transition : public Behavior {
public:
    Transition() = default;
    Transition(const Transition& other);
    ~Transition() override;

    // Creates the fade-out entity; when its animation ends, the world changes to worldPath (an
    // empty path changes nothing).
    static void StartFadeOut(World& world, const std::string& worldPath);
    // Creates the "CrossFade" entity: the setup pose for one second, then the animation; the
    // entity goes when it ends.
    static void StartFadeIn(World& world);
    // Forgets any fade in progress (a program start or a test).
    static void ResetState();
    // Whether the fade-in after a world change still plays in this world.
    static bool IsFadingIn(const World& world);
    // Ends the fade-in at once: the world shows and its time runs.
    static void EndFadeIn(World& world);
    // Whether a fade covers the world: a fade-out that will change the world, or the fade-in after
    // a change. Only a world holding a Transition shows one: a world loaded without a fade-in (at
    // start-up, by the debug keys) is not covered by a fade that the load cut short.
    static bool HidesWorld(const World& world);
    // Whether anything keeps the world from the player's sight: a world change on its way, a fade
    // (HidesWorld), or a camera transition that hides it (TransitionBehavior::HidesWorld).
    static bool CoversWorld(World& world);

    void Update() override;

    RTTR_ENABLE(Behavior)
};
