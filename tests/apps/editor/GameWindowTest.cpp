#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>
#include <utility>

#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/GameWindow.h"
#include "apps/editor/GuiDriver.h"
#include "apps/editor/PlayMode.h"
#include "apps/editor/Selection.h"
#include "engine/core/Behavior.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Input.h"
#include "engine/core/Registration.h"
#include "engine/graphics/RenderTexture.h"

namespace {

// Walks its entity one unit along x per sixtieth of a second.
struct GameWindowWalker : Behavior {
    void Update() override {
        GetComponent<Position>()->value.x += static_cast<float>(GetDeltaTime() * 60.0);
    }
    RTTR_ENABLE(Behavior)
};

// Notes whether the game saw the A key held (the key that walks the player left).
struct GameWindowKeyWatcher : Behavior {
    static constexpr int keyA = 65;
    static inline bool sawKey = false;
    void Update() override { sawKey = sawKey || IsKeyDown(keyA); }
    RTTR_ENABLE(Behavior)
};

// Changes the world to the one asked for, as a door or the player's death does in a frame.
struct GameWindowWorldChanger : Behavior {
    static inline std::string nextWorld;
    void Update() override {
        if (!nextWorld.empty()) world->ChangeWorld(std::exchange(nextWorld, ""));
    }
    RTTR_ENABLE(Behavior)
};

RTTR_REGISTRATION {
    rttr::registration::class_<GameWindowWorldChanger> changer("GameWindowWorldChanger");
    AddComponentConstructors(changer);
    rttr::registration::class_<GameWindowWalker> walker("GameWindowWalker");
    AddComponentConstructors(walker);
    rttr::registration::class_<GameWindowKeyWatcher> watcher("GameWindowKeyWatcher");
    AddComponentConstructors(watcher);
}

class GameWindowTest : public EditorTest {
protected:
    // Each frame lasts a sixtieth of a second unless a test sets another length, measured as the
    // editor's frame loop measures it. The text the Game window shows in the last frame is kept.
    GameWindowTest()
        : driver([this] {
              BeginFrameTime();
              // The window's text, handed over as the clipboard when the window ends.
              ImGui::LogToClipboard();
              window.DrawWindow();
              now += frameSeconds;
              UpdateFrameTime();
          }) {
        SetTimeSource([this] { return now; });
        ImGuiIO& io = ImGui::GetIO();
        io.ClipboardUserData = &shownText;
        io.SetClipboardTextFn = [](void* text, const char* shown) {
            *static_cast<std::string*>(text) = shown;
        };
        EditorWorld().GetSystemManager().AddSystem("BehaviorSystem");
        walker = AddEntity("Walker", {0, 0, 0});
        EditorWorld().AddComponent<GameWindowWalker>(walker);
        driver.Frame();
    }

    bool Press(const char* button) {
        ImGuiWindow* game = ImGui::FindWindowByName("Game");
        return driver.Click(GuiDriver::Id("Game", {}, button), game);
    }
    float WalkerX() const { return EditorWorld().GetComponent<Position>(walker)->value.x; }

    // The frame rate the toolbar reads out.
    double ShownFramesPerSecond() const {
        const std::size_t label = shownText.find("FPS: ");
        return label == std::string::npos ? -1.0 : std::stod(shownText.substr(label + 5));
    }

    double now = 0.0;
    double frameSeconds = 1.0 / 60.0;
    std::string shownText;
    Entity walker;
    GameWindow window;
    GuiDriver driver;
};

TEST_F(GameWindowTest, PlayRunsTheWorldAndStopRestoresItExactly) {
    // In edit mode only the systems marked for the editor run: the walker stands.
    for (int frame = 0; frame < 3; ++frame) driver.Frame();
    EXPECT_EQ(WalkerX(), 0.0f);
    const std::string before = WorldText();

    ASSERT_TRUE(Press("Play"));
    EXPECT_TRUE(Editor::playMode);
    for (int frame = 0; frame < 3; ++frame) driver.Frame();
    EXPECT_GT(WalkerX(), 2.0f);

    ASSERT_TRUE(Press("Stop"));
    EXPECT_FALSE(Editor::playMode);
    EXPECT_EQ(WorldText(), before);
}

// While a text field of the interface has the keyboard, what is typed is the designer's: the
// playing game does not see it. Without a field taking it, the same key reaches the game.
TEST_F(GameWindowTest, KeysTypedIntoATextFieldDoNotReachThePlayingGame) {
    constexpr int press = 1;
    constexpr int release = 0;
    EditorWorld().AddComponent<GameWindowKeyWatcher>(walker);
    std::string notes;
    const GuiDriver withField([&] {
        window.DrawWindow();
        ImGui::Begin("Notes");
        ImGui::InputText("note", &notes);
        ImGui::End();
    });
    ASSERT_TRUE(Press("Play"));
    const auto typeA = [&] {
        GameWindowKeyWatcher::sawKey = false;
        HandleKeyEvent(GameWindowKeyWatcher::keyA, press, true);
        ImGui::GetIO().AddInputCharacter('a');
        withField.Frame();
        HandleKeyEvent(GameWindowKeyWatcher::keyA, release, false);
        withField.Frame();
        return GameWindowKeyWatcher::sawKey;
    };
    EXPECT_TRUE(typeA());
    EXPECT_EQ(notes, "");

    ASSERT_TRUE(
        withField.Click(GuiDriver::Id("Notes", {}, "note"), ImGui::FindWindowByName("Notes")));
    EXPECT_FALSE(typeA());
    EXPECT_EQ(notes, "a");
    Editor::Stop();
}

// The game changes the world while it plays (the player died, the game-over world follows): the
// selected entity belonged to the world left behind, so nothing is selected any more, as after a
// load. Frames without a change keep the selection.
TEST_F(GameWindowTest, AWorldChangeWhilePlayingClearsTheSelection) {
    EditorWorld().AddComponent<GameWindowWorldChanger>(walker);
    const std::string gameOver = WriteWorld("GameOver.world", "Game Over");
    ASSERT_TRUE(Press("Play"));
    Editor::SelectEntity(walker);
    driver.Frame();
    EXPECT_EQ(Editor::GetSelectedEntity(), walker);

    GameWindowWorldChanger::nextWorld = gameOver;
    driver.Frame();
    EXPECT_EQ(EditorWorld().GetName(), "Game Over");
    EXPECT_TRUE(Editor::GetSelection().empty());
    Editor::Stop();
}

TEST_F(GameWindowTest, PauseHoldsThePlayingWorldAndStepMovesItOnce) {
    ASSERT_TRUE(Press("Play"));
    ASSERT_TRUE(Press("Pause"));
    EXPECT_TRUE(Editor::paused);
    const float held = WalkerX();
    for (int frame = 0; frame < 3; ++frame) driver.Frame();
    EXPECT_EQ(WalkerX(), held);

    ASSERT_TRUE(Press("Step"));
    EXPECT_NEAR(WalkerX(), held + 1.0f, 1e-4f);
    EXPECT_TRUE(Editor::paused);
    EXPECT_FALSE(Editor::stepPending);
    Editor::Stop();
}

// The toolbar reads the editor's frame rate out in edit mode, where the world's clock stands
// still, and on a slow machine too: the figure is refreshed once two seconds have passed,
// whatever the frames' length.
TEST_F(GameWindowTest, FramesPerSecondAreReadOutAtAnyFrameRate) {
    SetTimeRunning(false);
    for (double seconds : {1.0 / 60.0, 0.3}) {
        SCOPED_TRACE(seconds);
        frameSeconds = seconds;
        ImGui::GetIO().DeltaTime = static_cast<float>(seconds);
        for (double shown = 0.0; shown < 4.5; shown += seconds) driver.Frame();
        EXPECT_NEAR(ShownFramesPerSecond(), 1.0 / seconds, 0.01) << shownText;
    }
}

TEST_F(GameWindowTest, TheGameViewIsTheWholeSixteenByNinePictureLetterboxedInThePanel) {
    struct Case {
        ImVec2 available;
        ImVec2 shown;
    };
    for (const Case& entry : {Case{{1600, 900}, {1600, 900}}, Case{{360, 420}, {360, 202}},
                              Case{{1000, 300}, {533, 299}}, Case{{0, 0}, {0, 0}}}) {
        const ImVec2 shown = GameWindow::LetterboxedSize(entry.available.x, entry.available.y);
        EXPECT_NEAR(shown.x, entry.shown.x, 1.0f) << entry.available.x;
        EXPECT_NEAR(shown.y, entry.shown.y, 1.0f) << entry.available.x;
        EXPECT_LE(shown.x, entry.available.x);
        EXPECT_LE(shown.y, entry.available.y);
    }

    // A nearly square panel shows the whole picture across its width, not a crop of it.
    ImGui::SetNextWindowSize(ImVec2(360, 420));
    ImGui::SetWindowSize("Game", ImVec2(360, 420));
    for (int frame = 0; frame < 3; ++frame) driver.Frame();
    const RenderTexture& view = Editor::GetGameView();
    ASSERT_GT(view.GetHeight(), 0);
    EXPECT_NEAR(view.GetWidth(), view.GetHeight() * 16 / 9, 2);
    EXPECT_LE(view.GetWidth(), 360);
    EXPECT_GT(view.GetWidth(), 300);
}

}  // namespace
