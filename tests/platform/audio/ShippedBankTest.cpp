/*
 * Loads every .bank file in assets/SFX into a system with null output. It then checks that each
 * event and snapshot path the game plays can be found, and that its one-shot flag matches whether
 * the game holds it. It also checks that the root bus and four named buses exist. A bank that
 * fails to load stops the test. A bank whose sample data fails to load is reported, and the path
 * checks still run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/System.h"

namespace {

using namespace AudioStudio;

// Every event and snapshot path the game plays, exactly as the game writes it, and whether it is
// held (footsteps, ambience, snapshots) or fired once.
struct ShippedEvent {
    // Spelling and case are kept exactly as the game writes them. For example, the Captain's
    // "hurt" and the Knight's "Hurt" differ in case.
    const char* path;
    // A held entry must report IsOneshot false, and a fired-once entry must report true.
    bool held;
};

const ShippedEvent kShippedEvents[] = {
    {"event:/Music/Credits/Credits", true},
    {"event:/SFX/Enemy/Captain/Attack", false},
    {"event:/SFX/Enemy/Captain/Death", false},
    {"event:/SFX/Enemy/Captain/Movement", true},
    {"event:/SFX/Enemy/Captain/hurt", false},
    {"event:/SFX/Enemy/Knight/Attack", false},
    {"event:/SFX/Enemy/Knight/Death", false},
    {"event:/SFX/Enemy/Knight/Hurt", false},
    {"event:/SFX/Enemy/Knight/Movement", true},
    {"event:/SFX/Enemy/Obelisk/Death", false},
    {"event:/SFX/Enemy/Obelisk/Hurt", false},
    {"event:/SFX/Enemy/Obelisk/Shoot", false},
    {"event:/SFX/Enemy/Obelisk/Snuff", false},
    {"event:/SFX/Environment/Ambience/Castle", true},
    {"event:/SFX/Environment/Ambience/Forest", true},
    {"event:/SFX/Environment/Breakable Objects/Gem Break", false},
    {"event:/SFX/Environment/Breakable Objects/Gem Hit", false},
    {"event:/SFX/Environment/Breakable Objects/Stone Break", false},
    {"event:/SFX/Environment/Breakable Objects/Stone Hit", false},
    {"event:/SFX/Environment/Breakable Objects/Wood Break", false},
    {"event:/SFX/Environment/Breakable Objects/Wood Hit", false},
    {"event:/SFX/Environment/Objects/Fog_Door", false},
    {"event:/SFX/Environment/Objects/Stone_Door", false},
    {"event:/SFX/Player/Attack/Heavy Attack", false},
    {"event:/SFX/Player/Attack/Light Attack", false},
    {"event:/SFX/Player/Attack/Stomp", false},
    {"event:/SFX/Player/Dash", false},
    {"event:/SFX/Player/Death", false},
    {"event:/SFX/Player/Hurt", false},
    {"event:/SFX/Player/Movement", true},
    {"event:/SFX/Splash/FMOD Splash", false},
    {"event:/SFX/Splash/Northwick Splash", false},
    {"event:/SFX/Splash/Team Logo Spash", false},
    {"event:/SFX/UI/Menu/Cursor Move", false},
    {"event:/SFX/UI/Menu/Select", false},
    {"snapshot:/Credits_State", true},
    {"snapshot:/Pause_State", true},
};

TEST(ShippedBankTest, HoldsEveryPathTheGamePlaysWithItsSound) {
    System* system = nullptr;
    System::Create(&system);
    // Null output opens no device, so the test needs no audio hardware or driver.
    system->Initialize(64, OutputMode::Null);
    // The folder is relative to the working directory. Files without the .bank extension are
    // skipped.
    for (const auto& entry : std::filesystem::directory_iterator("assets/SFX")) {
        if (entry.path().extension() != ".bank") continue;
        Bank* bank = nullptr;
        // generic_string gives forward slashes whatever the platform.
        ASSERT_EQ(system->LoadBankFile(entry.path().generic_string(), &bank), Result::Ok)
            << system->GetLastError();
        // Loading sample data reaches each event's sound files, so a missing or unreadable sound
        // shows up here, with the system's last error.
        EXPECT_EQ(bank->LoadSampleData(), Result::Ok) << system->GetLastError();
    }
    for (const ShippedEvent& event : kShippedEvents) {
        EventDescription* description = nullptr;
        // GetEvent looks events and snapshots up by path string, so each entry has to resolve in
        // one of the loaded banks.
        ASSERT_EQ(system->GetEvent(event.path, &description), Result::Ok) << event.path;
        bool oneshot = false;
        description->IsOneshot(&oneshot);
        EXPECT_EQ(oneshot, !event.held) << event.path;
    }
    Bus* bus = nullptr;
    // The root bus "bus:/" is checked together with the four buses the game uses by name.
    for (const char* path : {"bus:/", "bus:/SFX", "bus:/Music", "bus:/Ambience", "bus:/UI"}) {
        EXPECT_EQ(system->GetBus(path, &bus), Result::Ok) << path;
    }
    system->Release();
}

}  // namespace
