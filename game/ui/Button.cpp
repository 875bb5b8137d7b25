/*
 * Runs the shared button behaviour. Init adds the owner's Renderer and UITransform, notes the
 * input frame, lets the kind load its face and shows the static texture. Each Update turns a
 * qualifying click into Pressed, otherwise hit-tests the mouse for Active, swaps texture and sound
 * only on a change of state, draws a debug outline and then calls the kind's hooks. Faces load
 * through the texture store, falling back to its error texture.
 */
#include "game/ui/Button.h"

#include <cmath>
#include <glm/vec3.hpp>

#include "engine/core/Audio.h"
#include "engine/core/Input.h"
#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/Mouse.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/UITransform.h"

namespace {

constexpr int LeftMouseButton = 0;
// A face's path is this prefix followed directly by its store name and ".png": face "Play" with
// state "Static" gives the name "Play_Static".
constexpr const char* FacePrefix = "assets/Art/UI/Pause_Menu/QSLB_Wyrmgates_UI_Button";
// OpenGL's GL_REPEAT and GL_NEAREST values, handed to the store with each face.
constexpr int GlRepeat = 0x2901;
constexpr int GlNearest = 0x2600;

// Each state's image is its own store entry, keyed by its name; a failed load yields a copy of the
// error texture.
Texture LoadFaceTexture(const std::string& face, const std::string& stateName) {
    const std::string name = face + "_" + stateName;
    const Texture* loaded =
        TextureManager::Load(name, FacePrefix + name + ".png", GlRepeat, GlNearest, false);
    return loaded != nullptr ? *loaded : *TextureManager::GetTexture("ErrorTexture");
}

}  // namespace

// All three faces start as copies of the white texture, which a kind that loads no face keeps
// unless stored properties replace them.
Button::Button()
    : staticTexture(*TextureManager::GetTexture("WhiteTexture")),
      activeTexture(staticTexture),
      pressedTexture(staticTexture) {}

bool Button::IsInside(glm::vec2 centre, glm::vec2 size, glm::vec2 point) {
    // Written as four inclusive tests so that a comparison with a NaN fails.
    const float halfWidth = std::fabs(0.5f * size.x);
    // fabs lets a negative size work: size (-4, 2) at centre (10, 5) accepts x from 8 to 12 and y
    // from 4 to 6, with (12, 6) included.
    const float halfHeight = std::fabs(0.5f * size.y);
    return centre.x - halfWidth <= point.x && point.x <= centre.x + halfWidth &&
           centre.y - halfHeight <= point.y && point.y <= centre.y + halfHeight;
}

void Button::Init() {
    world->AddComponent<Renderer>(owner);
    world->AddComponent<UITransform>(owner);
    state = ButtonState::Static;
    initFrame = GetInputFrameNumber();
    InitTextures();
    ShowTexture(ButtonState::Static);
}

ButtonState Button::HitTest(const UITransform& transform) const {
    if (!HasMainCamera() || !interactable) return ButtonState::Static;
    return IsInside(transform.GetPosition(), bounds, GetMouseUIPosition()) ? ButtonState::Active
                                                                           : ButtonState::Static;
}

// A hovered button takes a click even when it was disabled in the frame of the click; any other
// takes it as a hover would, tested where the click was made.
bool Button::TakesClick(const UITransform& transform) const {
    if (!IsKeyJustPressed(LeftMouseButton) || initFrame == GetInputFrameNumber()) return false;
    const bool hovered = state == ButtonState::Active;
    if (!hovered && (!HasMainCamera() || !interactable)) return false;
    // The click position, not the current mouse position, decides, so a move and a click made
    // between frames press where the click landed.
    return IsInside(transform.GetPosition(), bounds, GetMouseUIClickPosition());
}

void Button::Update() {
    const UITransform* transform = needed.Find<UITransform>(*this);
    if (transform == nullptr) return;
    const bool clicked = TakesClick(*transform) && IsKeyTriggered(LeftMouseButton);
    state = clicked ? ButtonState::Pressed : HitTest(*transform);
    // Texture and sound change only on a transition, so a held hover plays the cursor sound once;
    // with feedback off, previousState still follows and the face is left to the kind.
    if (state != previousState) {
        if (feedback) SetVisualState(state);
        previousState = state;
    }
    const glm::vec2 centre = transform->GetPosition();
    const Graphics::Color colour =
        state == ButtonState::Active ? Graphics::Color(1, 0.5f, 0, 1) : Graphics::Color(1, 1, 1, 1);
    DebugDraw::DrawUIRect(glm::vec3(centre, 0.0f), bounds.x, bounds.y, colour);
    // The hooks run after the new face is shown, so a face set by OnPress stays; Pressed lasts one
    // frame, because the next Update works the state out again.
    if (state == ButtonState::Active) OnHover();
    if (state == ButtonState::Pressed) OnPress();
}

void Button::SetVisualState(ButtonState newState) {
    ShowTexture(newState);
    if (newState == ButtonState::Active)
        Audio::PlaySound("event:/SFX/UI/Menu/Cursor Move", true, "");
    if (newState == ButtonState::Pressed) Audio::PlaySound("event:/SFX/UI/Menu/Select", true, "");
}

void Button::ShowTexture(ButtonState shown) {
    Renderer* renderer = needed.Find<Renderer>(*this);
    if (renderer == nullptr) return;
    // Indexed by the enum value, so this order must stay Static, Active, Pressed.
    const Texture* textures[] = {&staticTexture, &activeTexture, &pressedTexture};
    renderer->material.SetTexture(0, textures[static_cast<int>(shown)]);
}

void Button::SetTextures(const std::string& face) {
    staticTexture = LoadFaceTexture(face, "Static");
    pressedTexture = LoadFaceTexture(face, "Pressed");
    activeTexture = LoadFaceTexture(face, "Active");
}

void Button::DestroySelf() {
    world->DestroyEntity(owner);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Button> button("Button");
    AddComponentConstructors(button);
    button.property("static", &Button::staticTexture)
        .property("pressed", &Button::pressedTexture)
        .property("active", &Button::activeTexture)
        .property("bounds", &Button::bounds);
}
