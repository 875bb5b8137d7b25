#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "GameEnd.h"
#include "apps/game/Game.h"
#include "engine/core/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/Window.h"
#include "game/gameplay/Hazard.h"
#include "game/gameplay/LevelWorlds.h"
#include "game/gameplay/PlayerController.h"
#include "platform/audio/System.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/WaitFor.h"

namespace {

// What a world change could leave behind, counted in the running game.
struct Census {
    double residentMegabytes = 0.0;
    // The C library's heap: what is in use, what it holds freed, and the blocks it mapped apart.
    double heapUsedMegabytes = 0.0;
    double heapFreeMegabytes = 0.0;
    double mappedBlocksMegabytes = 0.0;
    std::size_t worldTextures = 0;
    std::size_t internalTextures = 0;
    std::size_t meshes = 0;
    std::size_t shaders = 0;
    std::size_t renderTargets = 0;
    int soundInstances = 0;
    std::size_t entities = 0;
};

double ResidentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Sound instances alive once the one-shots still playing have ended: those end on the mixer's own
// clock, not the game's, so a census taken at once may find one. What is left after a while (or
// none, which ends the wait) is what stays for good.
int LastingSoundInstances() {
    int fewest = std::numeric_limits<int>::max();
    WaitFor(
        [&] {
            Audio::Update();
            int count = 0;
            Audio::GetStudioSystem()->GetInstanceCount(&count);
            fewest = std::min(fewest, count);
            return fewest == 0;
        },
        std::chrono::seconds(3), std::chrono::milliseconds(50));
    return fewest;
}

double Megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / 1048576.0;
}

// Taken once the one-shots have ended, so that their memory is not counted as kept.
Census Take() {
    Census census;
    census.soundInstances = LastingSoundInstances();
    census.residentMegabytes = ResidentMegabytes();
    const struct mallinfo2 heap = mallinfo2();
    census.heapUsedMegabytes = Megabytes(heap.uordblks);
    census.heapFreeMegabytes = Megabytes(heap.fordblks);
    census.mappedBlocksMegabytes = Megabytes(heap.hblkhd);
    census.worldTextures = TextureManager::GetWorldTextures().size();
    census.internalTextures = TextureManager::GetInternalTextures().size();
    census.meshes = MeshManager::GetMeshes().size();
    census.shaders = ShaderManager::GetShaderNames().size();
    census.renderTargets = RenderTexture::GetAll().size();
    census.entities = GetCurrentWorld()->GetEntityManager().GetEntityList().GetEntities().size();
    return census;
}

std::string Describe(const Census& c) {
    char text[320];
    std::snprintf(text, sizeof(text),
                  "%.1f MB (heap: %.1f used, %.1f held free; %.1f in mapped blocks), textures "
                  "%zu+%zu, meshes %zu, shaders %zu, targets %zu, sounds %d, entities %zu",
                  c.residentMegabytes, c.heapUsedMegabytes, c.heapFreeMegabytes,
                  c.mappedBlocksMegabytes, c.worldTextures, c.internalTextures, c.meshes, c.shaders,
                  c.renderTargets, c.soundInstances, c.entities);
    return text;
}

// The game as the program runs it, on a clock that moves a fifth of a second each time the frame
// loop reads it: the loop reads it at the start and the end of a frame, so deaths and fades take
// few frames.
class WorldChangeSoakGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The software renderer rasterises on threads of its own and keeps a ring of finished
        // batches of drawing, each holding the images it drew from until the batch is used again,
        // which may be many world changes later: the storage of an earlier world's images (a few
        // megabytes) is then alive at one census and gone at the next. That is the driver's ring,
        // not the game's memory; rasterising on the calling thread keeps no batch, so what the
        // census reads is what the game holds. Other drivers ignore the setting. The setting is
        // put back afterwards: the games later tests start would inherit it and draw slowly.
        if (const char* threads = std::getenv(RasterThreads)) previousRasterThreads = threads;
        setenv(RasterThreads, "0", 1);
        GraphicsTestEnvironment::GiveWayToOwnWindow();
        ASSERT_TRUE(Game::Init());
        Window::SetFullscreen(false);
        SetTimeSource([this] { return now += 0.2; });
    }
    void TearDown() override {
        SetTimeSource({});
        EndGameInProcess();
        if (previousRasterThreads) {
            setenv(RasterThreads, previousRasterThreads->c_str(), 1);
        } else {
            unsetenv(RasterThreads);
        }
    }

    World& Current() { return *GetCurrentWorld(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Game::RunFrame(Current());
        }
    }

    // Changes the world as a button or door does, then lets its fade-in run out.
    void ChangeTo(const std::string& path) {
        Current().ChangeWorld(path);
        Frames(12);
    }

    // A hazard touches the player with more damage than its health: the game's own death follows
    // to the game-over world.
    void DieAndReachGameOver() {
        World& world = Current();
        auto* player = world.GetComponent<PlayerController>(world.GetEntityByName("Player"));
        ASSERT_NE(player, nullptr) << world.GetName();
        Entity lava = world.CreateEntity();
        world.AddComponent<Hazard>(lava)->damage = player->health + 1;
        player->OnCollisionEnter(lava);
        for (int frame = 0; frame < 200 && Current().GetName() != "Game Over"; ++frame) Frames(1);
        ASSERT_EQ(Current().GetName(), "Game Over");
        Frames(12);
    }

    // Both round trips a player makes again and again: dying in the last level and retrying it,
    // and winning, back to the main menu and into the level again.
    void Round() {
        ChangeTo(LevelWorldPath(3));
        DieAndReachGameOver();
        ChangeTo(LevelWorldPath(3));  // what the "Retry" button asks for
        ChangeTo("assets/Worlds/Win.world");
        ChangeTo("assets/Worlds/MainMenu.world");
    }

    static constexpr const char* RasterThreads = "LP_NUM_THREADS";
    std::optional<std::string> previousRasterThreads;
    double now = 1000.0;
};

// A hundred rounds of both round trips: after the first round (which loads what stays for good,
// such as the skeletons and the sound banks' samples), the resident memory never stands 5 MB above
// the first round's, and every store holds what it held then. The C library keeps the settings it
// starts with: what a world leaves is given back at the world change, whatever they are.
TEST_F(WorldChangeSoakGLTest, AHundredRoundTripsLeaveMemoryAndStoresAsTheFirstRound) {
    ASSERT_NO_FATAL_FAILURE(Round());
    const Census first = Take();
    std::printf("first round: %s\n", Describe(first).c_str());
    for (int round = 2; round <= 100; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(Round());
        const Census now = Take();
        // Each round's figures, for whoever has to tell a leak from the heap's own ups and downs.
        std::printf("round %d: %s\n", round, Describe(now).c_str());
        EXPECT_EQ(now.worldTextures, first.worldTextures);
        EXPECT_EQ(now.internalTextures, first.internalTextures);
        EXPECT_EQ(now.meshes, first.meshes);
        EXPECT_EQ(now.shaders, first.shaders);
        EXPECT_EQ(now.renderTargets, first.renderTargets);
        EXPECT_EQ(now.soundInstances, first.soundInstances);
        EXPECT_EQ(now.entities, first.entities);
        EXPECT_LT(now.residentMegabytes - first.residentMegabytes, 5.0);
    }
}

}  // namespace
