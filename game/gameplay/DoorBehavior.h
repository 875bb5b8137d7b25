#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behavior.h"
#include "engine/graphics/Color.h"

class TransitionBehavior;

// A door between two areas of a level, or from one level to the next. It stays shut until the
// world's enemy kill counter reaches its requirement, then opens: a fog door fades out, a stone
// (interior) door's sprite slides up while its collider stays. The player touching an open door
// starts a pass: the camera's transition fades out, then the player is healed, and either moved
// with the camera into the next area or, through a level-change door once every door of the world
// has been passed, sent to the next level (the win world after level 3). The first interior door
// of a world switches the ambience from forest to castle.
//
// The door needs its Position, Collider and (fog door) Renderer, the world's main camera and the
// entities "Player" and "Camera"; whatever is missing is left out of the door's work. Its own
// components are looked up where they are used, so one removed and added back takes part again.
//
// The player touches the door by standing in it or by walking into it: a step that would end in the
// door or carry the player through it counts, although the wall the door is set in stops it.
//
// A pass happens once per entry: the player steps out of the door and back in for the next one.
// A level change is only asked for: the kill counter and the door counts start again with the new
// world, and a world file that is refused leaves them as they were, with the level faded back in,
// so each entry tries the file once; a player who starts a world standing in a door steps out
// first too.
// Once the player's death has begun no pass starts, and one under way is dropped: death wins.
// A pass whose destination a wall or a prop holds sets the player at the nearest free spot on the
// way back to the door (said once a world). Distances no body can be moved by are kept to ones it
// can when the door starts up.
class DoorBehavior : public Behavior {
public:
    // Keeps the distances to ones a body can be moved by (said once each).
    void Init() override;
    void Start() override;
    void Update() override;
    // After every behaviour's Update, when the player's velocity is what the player asked for.
    void LateUpdate() override;
    void OnCollisionStay(Entity& other) override;
    void Exit() override;

    // The highest "Door Level" of any door started since the last clear: the level a retry
    // restarts.
    static int GetHighestLevelReached();
    static void ClearHighestLevelReached();

    static constexpr double kDefaultTeleportDistance = 60.0;

    int doorLevel = 1;
    double teleportDistance = kDefaultTeleportDistance;
    double cameraTeleportDistance = kDefaultTeleportDistance;
    int enemyKillRequirement = 0;
    bool levelChange = false;
    float transitionLength = 1.0f;
    float interiorYDisplacement = 0.0f;
    bool interior = false;

    bool IsOpening() const { return opening; }
    bool IsPassing() const { return passing; }
    float GetOpenTime() const { return openTime; }

    RTTR_ENABLE(Behavior)

private:
    TransitionBehavior* FindTransition() const;
    void AnimateOpening();
    void ShowOpening(float t);
    void Shut();
    bool IsPlayerDying() const;
    bool IsPlayerSteppingIn(Entity player) const;
    bool CanStartPass() const;
    void AbandonPass();
    void NoteContactAndRefusal();
    void CompletePass();
    void ChangeLevel();
    void MoveIntoNextArea();
    float LandingX(Entity player, float destination);
    void SayLandingMoved(float destination, float y, float landing) const;

    float openTime = 0.0f;
    // Where the player stood when the pass started: it comes out of the door from there, however
    // it moved in the dark.
    glm::vec2 playerAtPassStart{0.0f, 0.0f};
    float closedY = 0.0f;
    float closedColliderOffsetY = 0.0f;
    Graphics::Color baseColour{1.0f, 1.0f, 1.0f, 1.0f};
    bool opening = false;
    bool passing = false;
    // The fade-out of the pass in progress was started on the main camera: the pass waits for it.
    bool passFades = false;
    // This door asked for the next level; still running a frame later, the file was refused.
    bool levelChangeAsked = false;
    // After a pass, a refused level change, and from Start: no pass until the player has left the
    // door.
    bool waitingForPlayerToLeave = false;
    // A collision step has run since Start, so playerTouched tells whether the player is in.
    bool contactsReported = false;
    // The player touched the door since the last Update.
    bool playerTouched = false;
};
