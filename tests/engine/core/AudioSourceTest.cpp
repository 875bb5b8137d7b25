/*
 * Checks three things about AudioSource: rttr registers it by name with a settable SoundName
 * property and a Behavior base; Start plays the event held under its sound name, and an empty name
 * plays and logs nothing; and the world's clearAudio hook stops sounds that are being held. Each
 * test runs with audio started on the null output and shut down afterwards.
 */
#include <gtest/gtest.h>

#include <rttr/type>

#include "engine/core/Audio.h"
#include "engine/core/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Audio::Init(AudioStudio::OutputMode::Null)); }
    void TearDown() override { Audio::Shutdown(); }
};

TEST_F(AudioSourceTest, RegisteredWithItsSoundName) {
    const rttr::type type = rttr::type::get_by_name("AudioSource");
    ASSERT_TRUE(type.is_valid());
    rttr::variant source = type.create();
    // The property is set through rttr on a variant made by type.create(), so this passes only if
    // reflection reaches the same soundName field the code reads.
    ASSERT_TRUE(type.get_property("SoundName").set_value(source, std::string("event:/X")));
    EXPECT_EQ(source.get_value<AudioSource>().soundName, "event:/X");
    EXPECT_TRUE(type.is_derived_from(rttr::type::get<Behavior>()));
}

TEST_F(AudioSourceTest, StartPlaysItsEventHeldUnderThePath) {
    AudioSource source;
    source.soundName = "event:/SFX/Environment/Ambience/Forest";
    source.Start();
    EXPECT_TRUE(Audio::StopSound("event:/SFX/Environment/Ambience/Forest"));

    AudioSource silent;
    // The log is drained before Start so the check below sees only what a nameless source writes.
    TakeLogText();
    silent.Start();
    EXPECT_EQ(TakeLogText(), "");
}

TEST_F(AudioSourceTest, WorldLoadsStopTheHeldSounds) {
    ASSERT_TRUE(GetWorldHooks().clearAudio);
    Audio::PlaySound("event:/SFX/Environment/Ambience/Forest", false, "");
    // The hook must empty the held keys, so a later stop of the same path finds nothing.
    GetWorldHooks().clearAudio();
    EXPECT_FALSE(Audio::StopSound("event:/SFX/Environment/Ambience/Forest"));
}

}  // namespace
