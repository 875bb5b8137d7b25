// The running game on hostile but valid worlds: each input is a world file, loaded into the game's
// world (every game system, the game build's form) and run for a few hundred frames of a fixed
// frame time and a fixed random seed under scripted input (movement, the three attacks, dash,
// pause). The seeds are the shipped worlds; the structure-aware mutator (GameWorldMutator) keeps
// inputs valid worlds, which byte mutation alone rarely reaches. The target stops at once when a
// value of a shipped world does not come through its load whole. Graphics start once in the
// repository folder ("Shaders", "assets"), under Xvfb where there is no display; sound runs on the
// null output.
//
// An input may carry a bank beside the world (the member "Bank", which the world reader passes
// over): it is loaded with its sample data into a studio of its own, on the null output, every
// event of it played for a moment, and the studio released before the world runs. Its sounds are
// named relative to the scratch folder, which holds "long.flac" (ten minutes, the longest a sound
// may be) and "short.wav".

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/InputAction.h"
#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/Window.h"
#include "fuzz/GameWorldMutator.h"
#include "fuzz/ScratchFile.h"
#include "fuzz/WorldFieldCheck.h"
#include "platform/audio/BankFile.h"
#include "platform/audio/SoundFile.h"
#include "platform/audio/System.h"
#include "platform/json/JsonParser.h"
// clang-format off
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
// clang-format on

namespace {

constexpr int kFrames = 240;
constexpr float kFrameTime = 1.0f / 60.0f;
// The game's windowed size is half the size asked for.
constexpr int kWindowWidth = 160;
constexpr int kWindowHeight = 90;

struct ScriptedKey {
    int key;
    int firstFrame;
    int lastFrame;  // held through this frame
};

// Walk a square, attack and dash along the way, pause and resume once.
constexpr ScriptedKey kScript[] = {
    {GLFW_KEY_D, 0, 49},
    {GLFW_KEY_S, 50, 99},
    {GLFW_KEY_A, 100, 149},
    {GLFW_KEY_W, 150, 199},
    {GLFW_KEY_D, 200, 239},
    {GLFW_KEY_O, 10, 11},
    {GLFW_KEY_I, 40, 41},
    {GLFW_KEY_P, 70, 71},
    {GLFW_KEY_O, 130, 131},
    {GLFW_KEY_LEFT_SHIFT, 60, 61},
    {GLFW_KEY_LEFT_SHIFT, 170, 171},
    {GLFW_KEY_ESCAPE, 110, 110},
    {GLFW_KEY_ESCAPE, 116, 116},
};

void ApplyScript(int frame) {
    for (const ScriptedKey& step : kScript) {
        if (frame == step.firstFrame) HandleKeyEvent(step.key, GLFW_PRESS, true);
        if (frame == step.lastFrame + 1) HandleKeyEvent(step.key, GLFW_RELEASE, false);
    }
}

void ReleaseEveryKey() {
    for (const ScriptedKey& step : kScript) HandleKeyEvent(step.key, GLFW_RELEASE, false);
    EndInputFrame();
}

// The scratch files of an input's bank: the bank itself and the sounds it may name, silent so
// that the long one takes a few kilobytes to store and the most a sound may take to decode.
struct BankScratch {
    BankScratch() {
        const std::size_t tenMinutes = std::size_t{600} * AudioStudio::kMixRate;
        AudioStudio::SoundFile::Write(longSound.Path(), std::vector<float>(tenMinutes), 1,
                                      AudioStudio::kMixRate, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
        AudioStudio::SoundFile::Write(shortSound.Path(), std::vector<float>(4800), 1,
                                      AudioStudio::kMixRate, AudioStudio::SoundFile::kPcm16Wav);
    }
    ScratchFile bank{"fuzz.bank"};
    ScratchFile longSound{"long.flac"};
    ScratchFile shortSound{"short.wav"};
};

const BankScratch& GetBankScratch() {
    static const BankScratch scratch;
    return scratch;
}

// The input's "Bank" member as bank text, or empty when it has none.
std::string BankText(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find("\"Bank\"") == std::string::npos) return {};
    rapidjson::Document document;
    std::string error;
    if (!ParseJson(text, document, error) || !document.IsObject() || !document.HasMember("Bank")) {
        return {};
    }
    rapidjson::StringBuffer bank;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                      rapidjson::CrtAllocator, rapidjson::kWriteNanAndInfFlag>
        writer(bank);
    document["Bank"].Accept(writer);
    return std::string(bank.GetString(), bank.GetSize());
}

// Loads the bank with its sample data into a studio of its own and plays every event of it for a
// moment.
void PlayBank(const std::string& text) {
    namespace Studio = AudioStudio;
    Studio::BankContent content;
    std::string error;
    if (!Studio::BankFile::Parse(text, content, error)) return;
    Studio::System* studio = nullptr;
    Studio::System::Create(&studio);
    const std::string& path = GetBankScratch().bank.Write(
        reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    Studio::Bank* bank = nullptr;
    if (studio->Initialize(64, Studio::OutputMode::Null) == Studio::Result::Ok &&
        studio->LoadBankFile(path, &bank) == Studio::Result::Ok) {
        bank->LoadSampleData();
        for (const Studio::BankContent::EventEntry& event : content.events) {
            Studio::EventDescription* description = nullptr;
            Studio::EventInstance* instance = nullptr;
            if (studio->GetEventByID(event.id, &description) != Studio::Result::Ok ||
                description->CreateInstance(&instance) != Studio::Result::Ok) {
                continue;
            }
            instance->Start();
        }
        std::vector<float> mixed(std::size_t{Studio::kMixRate / 10} * 2);
        studio->Render(mixed.data(), Studio::kMixRate / 10);
    }
    studio->Release();
}

// The seeds must reach the target as they reach the game, every value of them: a value this build
// passed over would leave what it sets unfuzzed (no obelisk fired, with its archetype name lost).
void CheckShippedWorldsArriveWhole(World& world) {
    // Kept to the end: a scratch file takes its whole folder with it.
    static const ScratchFile saved("saved.world");
    for (const auto& entry : std::filesystem::directory_iterator("assets/Worlds")) {
        if (entry.path().extension() != ".world") continue;
        const std::string lost = FirstValueLostOnLoad(world, entry.path().string(), saved.Path());
        if (lost.empty()) continue;
        std::fprintf(stderr, "The game fuzz target loses %s of %s\n", lost.c_str(),
                     entry.path().string().c_str());
        std::exit(1);
    }
}

// An input's world goes with the input: what it made is freed before the next one begins. libFuzzer
// runs an input a second time, and scans the heap for leaks, whenever the input made more
// allocations than it freed; a world kept to the next input's load would count against every input
// larger than the one before it. The textures and the meshes a world lists stay for the next load
// to take up or release, as a world change does: decoding the same images again for every input
// would cost its time for nothing. What only the world held goes with it: each skeleton's own mesh
// (with its GPU buffers), which the store keeps under its name until the next load, and the sound
// instances the world released, which the studio frees at its next update.
void UnloadInput(World& world) {
    world.ResetForLoad("Empty");
    MeshManager::ForgetMeshes(MeshManager::GetUniqueMeshNames());
    Audio::Update();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (::chdir(WYRM_SOURCE_DIR) != 0 ||
        !Graphics::Init(kWindowWidth * 2, kWindowHeight * 2, "Game fuzz")) {
        std::fprintf(stderr, "The game fuzz target needs a display and %s/Shaders\n",
                     WYRM_SOURCE_DIR);
        std::exit(1);
    }
    // The game opens full screen; every frame rendered at the display's size would spend most of
    // a run in the software rasteriser. The small window still draws every layer of every frame.
    Window::SetFullscreen(false);
    Window::PollEvents();
    if (!Audio::Init(AudioStudio::OutputMode::Null)) {
        std::fprintf(stderr, "The game fuzz target needs %s/assets/SFX\n", WYRM_SOURCE_DIR);
        std::exit(1);
    }
    LoadKeyLayout();
    GetBankScratch();
    CheckShippedWorldsArriveWhole(*CreateWorld("Fuzz"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file("game.world");
    const std::string bank = BankText(data, size);
    if (!bank.empty()) PlayBank(bank);
    World& world = *GetCurrentWorld();
    // The same input plays the same game: every random draw, the load's included, comes from rand,
    // and no sound of an earlier input still holds an instance (a "Level 2" or "Level 3" world
    // keeps the sounds that play when it loads).
    std::srand(1);
    Audio::ClearAll();
    // The running world stays when the input is refused: nothing new to run.
    if (!world.LoadWorld(file.Write(data, size))) return 0;
    world.GetSystemManager().InitAll();
    if (const auto& startFadeIn = GetWorldHooks().startFadeIn) startFadeIn(world);
    SetTimeScale(1.0f);
    for (int frame = 0; frame < kFrames; ++frame) {
        ApplyScript(frame);
        SetFrameTime(kFrameTime);
        Audio::Update();
        world.Update();
        EndInputFrame();
    }
    ReleaseEveryKey();
    UnloadInput(world);
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    return GameWorldMutator(seed).Mutate(data, size, maxSize);
}
