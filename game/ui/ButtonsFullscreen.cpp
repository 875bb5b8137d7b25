#include "game/ui/ButtonsFullscreen.h"

#include "engine/core/Registration.h"
#include "engine/graphics/Window.h"

void Buttons::Fullscreen::InitTextures() {
    ShowWindowMode();
}

void Buttons::Fullscreen::OnPress() {
    Window::SetFullscreen(!Window::IsFullscreen());
    ShowWindowMode();
}

void Buttons::Fullscreen::ShowWindowMode() {
    SetTextures(Window::IsFullscreen() ? "Yes" : "No");
    SetVisualState(GetState());
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::Fullscreen> kind("Buttons::Fullscreen");
    AddComponentConstructors(kind);
}
