#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Behavior.h"
#include "engine/core/NeededComponents.h"
#include "engine/graphics/Texture.h"
#include "game/ui/ButtonState.h"

class Renderer;
class UITransform;

// A clickable interface element: follows the interface mouse, shows its static, active (hovered)
// or pressed texture with the menu sounds, and calls OnPress once per click. A click takes two
// frames: one to become Active under the mouse, one in which the left button goes down; a click
// that came with its move (both between two frames) presses the button under the place it was made
// at once. A button made in the frame of a click does not take that click. The kinds in the
// namespace Buttons supply the face (InitTextures) and the action (OnPress).
//
// The textures are copies of the texture store's records; the store owns the GL textures. The
// owner's UITransform (where the button is) and Renderer (its face) are looked up where they are
// used: without the transform the button does nothing, without the renderer it shows nothing.
class Button : public Behavior {
public:
    Button();

    void Init() override;
    void Update() override;

    virtual void OnHover() {}
    virtual void OnPress() {}
    virtual void InitTextures() {}

    // Shows the state's texture and plays its sound (none for Static).
    void SetVisualState(ButtonState newState);
    // Shows the state's texture without a sound.
    void ShowTexture(ButtonState shown);
    // Loads the face's three images ("..._Static.png", "..._Pressed.png", "..._Active.png") into
    // the texture store (a face already there is reused) and keeps copies of them.
    void SetTextures(const std::string& face);
    void SetInteractable(bool value) { interactable = value; }
    void SetFeedback(bool value) { feedback = value; }

    // The hit test: inside the rectangle of size bounds (their magnitudes) centred on centre, the
    // edges included; a NaN anywhere is outside.
    static bool IsInside(glm::vec2 centre, glm::vec2 bounds, glm::vec2 point);

    ButtonState GetState() const { return state; }
    bool IsInteractable() const { return interactable; }
    bool HasFeedback() const { return feedback; }

    Texture staticTexture;
    Texture activeTexture;
    Texture pressedTexture;
    glm::vec2 bounds{0.0f, 0.0f};

    RTTR_ENABLE(Behavior)

protected:
    // Destruction waits for the end of the world update, so the rest of a press action still runs.
    void DestroySelf();

private:
    ButtonState HitTest(const UITransform& transform) const;
    bool TakesClick(const UITransform& transform) const;

    ButtonState state = ButtonState::Static;
    ButtonState previousState = ButtonState::Static;
    bool feedback = true;
    bool interactable = true;
    // The input frame of the last Init: a click counted in that frame was made before the button.
    unsigned long initFrame = 0;
    NeededComponents needed;
};
