/*
 * Keeps a "Yes" or "No" face that matches the window's full-screen state. InitTextures and a press
 * load the face from the window, and Update reloads it whenever the window no longer matches the
 * face last loaded.
 */
#include "game/ui/ButtonsFullscreen.h"

#include "engine/core/Registration.h"
#include "engine/graphics/Window.h"

void Buttons::Fullscreen::InitTextures() {
    LoadWindowModeFace();
    SetVisualState(GetState());
}

// A switch made elsewhere changes the face without the menu's sound: the button was not used.
void Buttons::Fullscreen::Update() {
    Button::Update();
    if (showsFullscreen == Window::IsFullscreen()) return;
    LoadWindowModeFace();
    ShowTexture(GetState());
}

void Buttons::Fullscreen::OnPress() {
    Window::SetFullscreen(!Window::IsFullscreen());
    LoadWindowModeFace();
    // At this point the state is Pressed, so the new face is shown pressed; showsFullscreen now
    // matches the window, so the check in Update stays quiet.
    SetVisualState(GetState());
}

void Buttons::Fullscreen::LoadWindowModeFace() {
    showsFullscreen = Window::IsFullscreen();
    SetTextures(showsFullscreen ? "Yes" : "No");
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::Fullscreen> kind("Buttons::Fullscreen");
    AddComponentConstructors(kind);
}
