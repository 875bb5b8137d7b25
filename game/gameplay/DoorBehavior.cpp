#include "game/gameplay/DoorBehavior.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/core/Collider.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Window.h"
#include "game/gameplay/CollisionBox.h"
#include "game/gameplay/EnemyCollision.h"
#include "game/gameplay/HealthArithmetic.h"
#include "game/gameplay/LevelWorlds.h"
#include "game/gameplay/OncePerWorld.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ValueLimits.h"
#include "game/gameplay/Velocity.h"
#include "game/gameplay/Walls.h"
#include "game/ui/TransitionBehavior.h"

namespace {

constexpr int OpenAnywayKey = 299;  // F10: opens a shut door for one frame
constexpr int PassAnywayKey = 300;  // F11: passes a shut door
constexpr int PassHeal = 30;
constexpr int MaxHealth = 100;
constexpr const char* ForestAmbience = "event:/SFX/Environment/Ambience/Forest";
constexpr const char* CastleAmbience = "event:/SFX/Environment/Ambience/Castle";

struct DoorState {
    int created = 0;
    int passed = 0;
    int highestLevelReached = 0;
    bool ambienceSwitched = false;
};

DoorState& State() {
    static DoorState state;
    return state;
}

// Held under its own path, as the castle levels' own ambience source holds it: a level change
// that keeps the running sounds carries it on, and the source finds it playing and adds no second.
void SwitchToCastleAmbience() {
    Audio::StopSound(ForestAmbience);
    Audio::PlaySound(CastleAmbience, false, "");
    State().ambienceSwitched = true;
}

Position* PositionOf(World& world, const char* name) {
    return world.GetComponent<Position>(world.GetEntityByName(name));
}

// Each sum is formed in double precision.
float Moved(float x, double distance) {
    return static_cast<float>(static_cast<double>(x) + distance);
}

// Whether the boxes share more than an edge: a player may come out touching a wall, not in one.
bool Inside(const CollisionBox& box, const CollisionBox& wall) {
    return box.min.x < wall.max.x && box.max.x > wall.min.x && box.min.y < wall.max.y &&
           box.max.y > wall.min.y;
}

void Heal(World& world) {
    auto* player = world.GetComponent<PlayerController>(world.GetEntityByName("Player"));
    if (player == nullptr) return;
    player->health = std::min(HealedHealth(player->health, PassHeal), MaxHealth);
}

}  // namespace

int DoorBehavior::GetHighestLevelReached() {
    return State().highestLevelReached;
}

void DoorBehavior::ClearHighestLevelReached() {
    State().highestLevelReached = 0;
}

void DoorBehavior::Init() {
    const std::string name = world->GetEntityName(owner);
    teleportDistance = LimitedValue(teleportDistance, kDefaultTeleportDistance, kAnyLength, name,
                                    Quoted("Teleport Distance"));
    cameraTeleportDistance = LimitedValue(cameraTeleportDistance, kDefaultTeleportDistance,
                                          kAnyLength, name, Quoted("Camera Teleport Distance"));
    interiorYDisplacement = static_cast<float>(LimitedValue(
        interiorYDisplacement, 0.0, kAnyLength, name, Quoted("Interior Y Displacement")));
}

void DoorBehavior::Start() {
    DoorState& state = State();
    ++state.created;
    Log(0, "DoorNumber %d created", state.created);
    // Level one starts in the forest again, whatever was switched before.
    if (world->GetName() == "Level 1") state.ambienceSwitched = false;
    if (const Position* position = GetComponent<Position>()) closedY = position->value.y;
    if (const Collider* collider = GetComponent<Collider>()) {
        closedColliderOffsetY = collider->offset.y;
    }
    state.highestLevelReached = std::max(state.highestLevelReached, doorLevel);
    // A player who arrives standing in the door (a world that starts them there, a door leading
    // back into its own world) steps out before it lets them through: otherwise the door would
    // pass them again at once, for ever.
    waitingForPlayerToLeave = true;
    contactsReported = false;
}

void DoorBehavior::Exit() {
    DoorState& state = State();
    state.created = 0;
    state.passed = 0;
}

// The camera is found by its component, not by the record the render system resolves: a door
// touched in the first frame after a load, or right after a refused load gave the old camera back,
// still fades through it.
TransitionBehavior* DoorBehavior::FindTransition() const {
    const Entity camera = GetMainCamera().FindEntity(*world);
    if (!camera.IsValid()) return nullptr;
    return world->AddComponent<TransitionBehavior>(camera);
}

// A dying player is on the way to the game-over world: a pass would race the death's world change.
bool DoorBehavior::IsPlayerDying() const {
    const auto* player = world->GetComponent<PlayerController>(world->GetEntityByName("Player"));
    return player != nullptr && player->GetState() == PlayerState::Death;
}

bool DoorBehavior::CanStartPass() const {
    if (passing || levelChangeAsked || waitingForPlayerToLeave || IsPlayerDying()) return false;
    return EnemyCollision::GetKillCount(*world) >= enemyKillRequirement ||
           IsKeyTriggered(PassAnywayKey);
}

void DoorBehavior::OnCollisionStay(Entity& other) {
    if (world->GetEntityName(other) != "Player") return;
    playerTouched = true;
    if (!CanStartPass()) return;
    if (!State().ambienceSwitched && interior) SwitchToCastleAmbience();
    passing = true;
    if (const Position* player = PositionOf(*world, "Player")) {
        playerAtPassStart = glm::vec2(player->value);
    }
    TransitionBehavior* transition = FindTransition();
    passFades = transition != nullptr;
    if (passFades) transition->StartTransition(0.5f, 0, 1);
}

// The collision step stops a player whose next step would run into the wall where the player
// stands, and one step is the walk of a whole frame: in a slow frame, more than the door reaches
// out of its wall. The step the player asked for reaches the door however long the frame.
void DoorBehavior::LateUpdate() {
    Entity player = world->GetEntityByName("Player");
    if (player.IsValid() && IsPlayerSteppingIn(player)) OnCollisionStay(player);
}

bool DoorBehavior::IsPlayerSteppingIn(Entity player) const {
    const auto* velocity = world->GetComponent<Velocity>(player);
    const auto* position = world->GetComponent<Position>(player);
    const auto* collider = world->GetComponent<Collider>(player);
    const Position* doorPosition = GetComponent<Position>();
    const Collider* doorCollider = GetComponent<Collider>();
    if (!velocity || !position || !collider || !doorPosition || !doorCollider) return false;
    const glm::vec3 step = static_cast<float>(GetDeltaTime()) * velocity->value;
    const CollisionBox door = CollisionBox::Of(*doorCollider, doorPosition->value);
    if (door.Overlaps(CollisionBox::Of(*collider, position->value + step))) return true;
    // The door grown by the player's box holds every centre at which the two boxes touch.
    const glm::vec2 half = 0.5f * collider->size;
    const CollisionBox reach{door.min - half, door.max + half};
    const glm::vec2 from = glm::vec2(position->value) + collider->offset;
    return reach.CrossedBy(from, from + glm::vec2(step));
}

// Contacts are reported after the behaviours' Update, so this frame's Update sees the last frame's.
void DoorBehavior::NoteContactAndRefusal() {
    // A load replaces this door; one that is still here after asking for the next level was
    // refused (unless the change still waits), and lets the player try again on the next entry.
    if (levelChangeAsked && world->GetPendingWorldPath().empty()) levelChangeAsked = false;
    // The first Update after Start comes before any contact was reported.
    if (!playerTouched && contactsReported) waitingForPlayerToLeave = false;
    contactsReported = true;
    playerTouched = false;
}

void DoorBehavior::Update() {
    const int kills = EnemyCollision::GetKillCount(*world);
    NoteContactAndRefusal();
    if (opening) AnimateOpening();
    if (passing && IsPlayerDying()) AbandonPass();
    if (passing) {
        // A pass without a fade (no main camera when it began, or the camera gone since) completes
        // at once; a fade that never started would never be done.
        const TransitionBehavior* transition = passFades ? FindTransition() : nullptr;
        if (transition == nullptr || transition->IsDone()) CompletePass();
    }
    if (kills >= enemyKillRequirement || IsKeyTriggered(OpenAnywayKey)) {
        opening = true;
    } else {
        Shut();
    }
}

// The death's own fade takes the screen over; the player is neither healed nor moved.
void DoorBehavior::AbandonPass() {
    passing = false;
    passFades = false;
}

void DoorBehavior::AnimateOpening() {
    if (openTime <= 0.0f) {
        Audio::PlaySound(interior ? "event:/SFX/Environment/Objects/Stone_Door"
                                  : "event:/SFX/Environment/Objects/Fog_Door",
                         true, "");
    }
    ShowOpening(transitionLength > 0.0f ? openTime / transitionLength : 1.0f);
    openTime += static_cast<float>(GetDeltaTime());
    if (openTime > transitionLength) {
        openTime = transitionLength;
        opening = false;
    }
}

void DoorBehavior::ShowOpening(float t) {
    if (!interior) {
        Renderer* renderer = GetComponent<Renderer>();
        if (renderer == nullptr) return;
        const Graphics::Color& c = baseColour;
        renderer->material.SetProperty(
            "Color", Graphics::Color(c.r * (1 - t) + t, c.g * (1 - t) + t, c.b * (1 - t) + t,
                                     c.a * (1 - t)));
        return;
    }
    if (Position* position = GetComponent<Position>()) {
        position->value.y = (1 - t) * closedY + t * (closedY + interiorYDisplacement);
    }
    if (Collider* collider = GetComponent<Collider>()) {
        collider->offset.y =
            (1 - t) * closedColliderOffsetY + t * (closedColliderOffsetY - interiorYDisplacement);
    }
}

void DoorBehavior::Shut() {
    if (interior) {
        if (Position* position = GetComponent<Position>()) position->value.y = closedY;
        if (Collider* collider = GetComponent<Collider>()) {
            collider->offset.y = closedColliderOffsetY;
        }
    } else if (Renderer* renderer = GetComponent<Renderer>()) {
        renderer->material.SetProperty("Color", Graphics::Color(1, 1, 1, 1));
    }
    opening = false;
    openTime = 0.0f;
}

void DoorBehavior::CompletePass() {
    Heal(*world);
    std::cout << "Enemies killed: " << EnemyCollision::GetKillCount(*world) << std::endl;
    ++State().passed;
    if (levelChange) {
        ChangeLevel();
    } else {
        MoveIntoNextArea();
    }
    if (TransitionBehavior* transition = FindTransition()) transition->StartTransition(0.75f, 1, 0);
    passing = false;
    // One pass per entry: a player still standing in the door (a level-change door passed before
    // the world's other doors moves nobody) would otherwise pass again at once, healed each time,
    // and leave the level after as many passes as doors were missing.
    waitingForPlayerToLeave = true;
}

// The counts are left alone: a loaded world starts its own kill counter and door counts from 0,
// and a refused file keeps the level as it was, its door still open.
void DoorBehavior::ChangeLevel() {
    const DoorState& state = State();
    const std::string next = NextWorldAfterLevel(doorLevel);
    if (next.empty() || state.passed < state.created) return;
    // The win world is left with the mouse.
    if (doorLevel == LastLevel) Window::SetCursorHidden(false);
    levelChangeAsked = true;
    world->ChangeWorld(next);
}

// A player that stepped back or aside in the dark would come out where the door does not lead,
// even inside the wall beyond it.
void DoorBehavior::MoveIntoNextArea() {
    if (Position* camera = PositionOf(*world, "Camera")) {
        camera->value.x = Moved(camera->value.x, cameraTeleportDistance);
    }
    const Entity player = world->GetEntityByName("Player");
    if (Position* position = world->GetComponent<Position>(player)) {
        position->value.y = playerAtPassStart.y;
        position->value.x = LandingX(player, Moved(playerAtPassStart.x, teleportDistance));
    }
}

// Where the player comes out: at the destination, unless a wall or a prop holds that spot; then at
// the nearest spot on the way back to where the pass began that none holds. The player stood there,
// so the way back always ends.
float DoorBehavior::LandingX(Entity player, float destination) {
    const float start = playerAtPassStart.x;
    const Collider* collider = world->GetComponent<Collider>(player);
    if (collider == nullptr || destination == start) return destination;
    const float y = playerAtPassStart.y;
    const auto boxAt = [&](float x) { return CollisionBox::Of(*collider, {x, y, 0.0f}); };
    std::vector<CollisionBox> walls;
    Walls::ObstaclesNear(*world, player, boxAt(start).Union(boxAt(destination)), walls);
    const float back = destination > start ? -1.0f : 1.0f;
    float x = destination;
    // Each step leaves one wall on the side toward the start, and x only moves that way: no wall
    // is entered twice.
    for (bool stepped = true; stepped;) {
        stepped = false;
        for (const CollisionBox& wall : walls) {
            const CollisionBox box = boxAt(x);
            if (!Inside(box, wall)) continue;
            x += back < 0.0f ? wall.min.x - box.max.x : wall.max.x - box.min.x;
            while (Inside(boxAt(x), wall)) x = std::nextafter(x, back * INFINITY);
            stepped = true;
        }
    }
    if ((x - start) * back > 0.0f) x = start;
    if (x != destination) SayLandingMoved(destination, y, x);
    return x;
}

void DoorBehavior::SayLandingMoved(float destination, float y, float landing) const {
    static OncePerWorld said;
    const ComponentList* doors = world->GetComponentManager().GetComponentList<DoorBehavior>();
    if (doors == nullptr || !said.First(*doors)) return;
    Warning("%s: the pass leads into a wall at (%g, %g); the player comes out at (%g, %g).",
            world->GetEntityName(owner).c_str(), static_cast<double>(destination),
            static_cast<double>(y), static_cast<double>(landing), static_cast<double>(y));
}

RTTR_REGISTRATION {
    rttr::registration::class_<DoorBehavior> door("DoorBehavior");
    AddComponentConstructors(door);
    door.property("Teleport Distance", &DoorBehavior::teleportDistance)
        .property("Enemy Kill Requirement", &DoorBehavior::enemyKillRequirement)
        .property("Camera Teleport Distance", &DoorBehavior::cameraTeleportDistance)
        .property("Is Interior?", &DoorBehavior::interior)
        .property("Interior Y Displacement", &DoorBehavior::interiorYDisplacement)
        .property("Transition Length", &DoorBehavior::transitionLength)
        .property("Level Change", &DoorBehavior::levelChange)
        .property("Door Level", &DoorBehavior::doorLevel);
}
