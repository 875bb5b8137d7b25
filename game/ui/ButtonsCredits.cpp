#include "game/ui/ButtonsCredits.h"

#include "engine/core/Registration.h"
#include "engine/core/World.h"
#include "game/ui/CreditsMenuSystem.h"
#include "game/ui/MenuPages.h"

void Buttons::Credits::InitTextures() {
    SetTextures("Credits");
}

void Buttons::Credits::OnPress() {
    DestroySelf();
    // Closing the page enables every button again: the credits, opened after it, disable them
    // for as long as they scroll.
    MenuPages::CloseSettingsMenu(*world);
    world->GetSystemManager().AddSystem<CreditsMenuSystem>();
    auto* credits =
        static_cast<CreditsMenuSystem*>(world->GetSystem(rttr::type::get<CreditsMenuSystem>()));
    if (credits != nullptr) credits->OpenCredits();
    world->InstantiateArchetype("Backdrop");
    MenuPages::SetMenuOpen(true);
}

RTTR_REGISTRATION {
    rttr::registration::class_<Buttons::Credits> kind("Buttons::Credits");
    AddComponentConstructors(kind);
}
