/*
 * Tests the gameplay component editors by drawing one component of one named entity each frame
 * through the generic variant drawer in an "Inspector" window. The tests then drive that window
 * with clicks, typing and key presses. The fixture builds the world once per test. Show picks
 * which entity and component type later frames draw, and clears the dirty and edited flags. Every
 * helper finds its widget by hashing the label under the window and type scopes, then hands that
 * ID to the driver. The table's cases share one world and run in order, so some cases start from
 * the state an earlier case left behind.
 */
#include <functional>
#include <optional>

#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/GuiDriver.h"
#include "apps/editor/HealthBar.h"
#include "apps/editor/PropertyInspector.h"
#include "apps/editor/WorldDocument.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/UICenter.h"
#include "engine/graphics/UITransform.h"
#include "game/gameplay/Follower.h"
#include "game/gameplay/Hazard.h"
#include "game/gameplay/Health.h"
#include "game/gameplay/PlayerController.h"

namespace {

using S = std::string;

// The hazard, health bar and follower editors, each reached through the inspector as the
// properties window reaches it: one component of one entity drawn in place in the window
// "Inspector". The world holds a player with 30 health at (1, 2), a hazard, a health bar without
// a target, a follower of the player standing at (5, 5) and a follower without a Position.
class GameplayPropertyEditorsTest : public EditorTest {
protected:
    // The driver calls back into DrawInspector, so every driver.Frame redraws whatever Show last
    // chose; the constructor ends on Show so the window exists before any widget is located.
    GameplayPropertyEditorsTest() : driver([this] { DrawInspector(); }) {
        World& world = EditorWorld();
        player = AddEntity("Player", {1, 2, 0});
        world.AddComponent<PlayerController>(player)->health = 30;
        hazard = world.AddComponent<Hazard>(AddEntity("Spikes", {0, 0, 0}));
        bar = world.AddComponent<Health>(AddEntity("Bar", {0, 0, 0}));
        const Entity shadowEntity = AddEntity("Shadow", {5, 5, 0});
        shadow = world.AddComponent<Follower>(shadowEntity);
        shadow->target = "Player";
        shadowPosition = world.GetComponent<Position>(shadowEntity);
        // Created with CreateEntity instead of AddEntity, so this entity gets a name but no
        // Position.
        const Entity loose = world.CreateEntity();
        world.SetEntityName(loose, "Loose");
        looseFollower = world.AddComponent<Follower>(loose);
        looseFollower->target = "Player";
        Show("Spikes", "Hazard");
    }

    // The frame drawn here may itself report an edit, so the flags are cleared after it; a case's
    // checks then see only what its own action did.
    void Show(const S& entityName, const S& typeName) {
        shownEntity = EditorWorld().GetEntityByName(entityName);
        shownType = typeName;
        driver.Frame();
        Editor::dirty = false;
        edited = false;
    }

    void DrawInspector() {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(500, 700));
        ImGui::Begin("Inspector");
        rttr::variant* value =
            EditorWorld().GetComponentManager().GetComponent(shownType, shownEntity);
        // DrawVariant runs before the `||`, so it is called every frame even after an edit; edited
        // keeps any change reported since the last Show.
        if (value != nullptr) edited = Editor::DrawVariant(shownType, *value, false) || edited;
        ImGui::End();
    }

    // A widget drawn by the editor, inside the scopes of a multi-part widget when given.
    ImGuiID Widget(const S& label, std::initializer_list<GuiDriver::Scope> scopes = {}) const {
        // The seed follows ImGui's ID stack: the window's ID, then the component type name pushed
        // by the drawer, then any extra scopes, and last the label.
        ImGuiID seed = GuiDriver::Scoped(Window()->ID, shownType);
        for (const GuiDriver::Scope& scope : scopes) seed = GuiDriver::Scoped(seed, scope);
        return ImHashStr(label.c_str(), 0, seed);
    }
    static ImGuiWindow* Window() { return ImGui::FindWindowByName("Inspector"); }

    void Click(const S& label) { ASSERT_TRUE(driver.Click(Widget(label), Window())) << label; }
    void Enter(const S& label, const S& text) {
        ASSERT_TRUE(driver.Enter(Widget(label), Window(), text)) << label;
    }
    // One field of a vector widget.
    void EnterPart(const S& label, int part, const S& text) {
        // A vector widget's field is an unlabelled input scoped by the widget's label and then the
        // field's index.
        ASSERT_TRUE(driver.Enter(Widget("", {label, part}), Window(), text)) << label;
    }
    // Combo items are hashed under the popup's ID plus their index, so both the item's label and
    // its position must match.
    void Choose(const S& combo, int index, const S& item) {
        Click(combo);
        ImGuiWindow* popup = GuiDriver::TopPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(
            driver.Click(ImHashStr(item.c_str(), 0, GuiDriver::Scoped(popup->ID, index)), popup));
    }
    // Presses the slider near its right end, with a Shift key held when given; the value there is
    // close to the top of the slider's range.
    void PressRightEnd(const S& label, int shiftKey) {
        // Starting from the located slider, the mouse walks right 2 pixels per frame until the
        // slider is no longer hovered.
        const ImGuiID id = Widget(label);
        const std::optional<ImVec2> at = driver.Locate(id, Window());
        ASSERT_TRUE(at) << label;
        ImGuiIO& io = ImGui::GetIO();
        while (ImGui::GetCurrentContext()->HoveredId == id) {
            io.MousePos.x += 2.0f;
            driver.Frame();
        }
        // Stepping back 3 after a 2-pixel step lands 1 pixel inside the last hovered x; for
        // example, last hovered at 300 and unhovered at 302 gives a press at 299.
        io.MousePos.x -= 3.0f;
        // Shift is held from the frame before the press until after release, so the slider sees it
        // for the whole click.
        if (shiftKey != 0) io.KeysDown[shiftKey] = true;
        driver.Frame();
        io.MouseDown[0] = true;
        driver.Frame();
        io.MouseDown[0] = false;
        driver.Frame();
        if (shiftKey != 0) io.KeysDown[shiftKey] = false;
    }
    // The target text field is labelled " "; it is clicked to focus it, the name is typed, and the
    // ChangeHost button commits it.
    void ChangeHost(const S& name) {
        Click(" ");
        driver.Type(name);
        Click("ChangeHost");
    }

    Entity player;
    Hazard* hazard = nullptr;
    Health* bar = nullptr;
    Follower* shadow = nullptr;
    Position* shadowPosition = nullptr;
    Follower* looseFollower = nullptr;
    Entity shownEntity;
    S shownType;
    GuiDriver driver;
    bool edited = false;
};

// Each edit through an editor, whether it changed the component, and what it left behind. The
// editor reports a change (and the document turns dirty) exactly when it made one.
TEST_F(GameplayPropertyEditorsTest, EachEditorReportsAChangeExactlyWhenItMadeOne) {
    // changed and dirty differ when an editor writes to another component: the follower reports
    // nothing but the world turns dirty.
    struct Case {
        const char* what;
        S entity;
        S type;
        std::function<void()> act;
        bool changed;  // the component itself
        bool dirty;    // the world
        std::function<void()> check;
    };
    // Order matters: the second case re-picks the Lava chosen by the first, and "bar to the
    // player" finishes the "Pla" left typed by the case before it.
    const Case cases[] = {
        {"hazard type Lava", "Spikes", "Hazard", [&] { Choose("Hazard", 2, "Lava"); }, true, true,
         [&] { EXPECT_EQ(hazard->GetHazardType(), 2); }},
        {"hazard type chosen again", "Spikes", "Hazard", [&] { Choose("Hazard", 2, "Lava"); },
         false, false, [&] { EXPECT_EQ(hazard->GetHazardType(), 2); }},
        {"hazard type Hole", "Spikes", "Hazard", [&] { Choose("Hazard", 1, "Hole"); }, true, true,
         [&] {
             EXPECT_EQ(hazard->GetHazardType(), 1);
             EXPECT_NE(TakeLogText().find("setting hazard to Hole"), S::npos);
         }},
        {"hazard damage", "Spikes", "Hazard", [&] { Enter("Damage", "250"); }, true, true,
         [&] { EXPECT_EQ(hazard->damage, 250); }},
        {"hazard damage over time", "Spikes", "Hazard", [&] { Enter("DoT", "-4"); }, true, true,
         [&] { EXPECT_EQ(hazard->damageOverTime, -4); }},
        {"hazard damage entered as it was", "Spikes", "Hazard", [&] { Enter("Damage", ""); }, false,
         false, [&] { EXPECT_EQ(hazard->damage, 250); }},
        {"bar typed name only", "Bar", "Health",
         [&] {
             Click(" ");
             driver.Type("Pla");
         },
         false, false, [&] { EXPECT_EQ(bar->newTarget, "Pla"); }},
        {"bar to the player", "Bar", "Health",
         [&] {
             // No click here: the text field still has focus from the previous case, so typing
             // appends to "Pla".
             driver.Type("yer");
             Click("ChangeHost");
         },
         true, true,
         [&] {
             EXPECT_EQ(bar->target, "Player");
             EXPECT_EQ(bar->newTarget, "");
             EXPECT_TRUE(bar->IsActive());
             // 30 is the health the fixture gave the player's controller.
             EXPECT_EQ(bar->health, 30) << "the player's health at once";
             EXPECT_EQ(bar->maxHealth, 30) << "full, as the game shows it";
         }},
        {"bar to nobody", "Bar", "Health", [&] { ChangeHost("Nobody"); }, false, false,
         [&] {
             EXPECT_NE(TakeLogText().find(
                           "Nobody is an invalid Entity, please change target to valid Entity"),
                       S::npos);
             EXPECT_EQ(bar->target, "Player");
             EXPECT_FALSE(bar->IsActive());
             // A failed change leaves the bar inactive until the next frame resolves the kept
             // target again.
             driver.Frame();
             EXPECT_TRUE(bar->IsActive()) << "the old target is looked up again";
         }},
        {"bar max health 0", "Bar", "Health", [&] { Enter("MaxHealth = ", "0"); }, true, true,
         [&] { EXPECT_EQ(bar->maxHealth, 0); }},
        {"bar viewed while its target's health drops", "Bar", "Health",
         [&] {
             // The health is written directly, not through the editor, to show that a bar only
             // being drawn does not copy it.
             EditorWorld().GetComponent<PlayerController>(player)->health = 12;
             driver.Frame();
         },
         false, false, [&] { EXPECT_EQ(bar->health, 30) << "viewing writes nothing"; }},
        {"follower viewed", "Shadow", "Follower", [&] { driver.Frame(); }, false, false,
         [&] {
             EXPECT_TRUE(shadow->IsActive()) << "its target resolved";
             EXPECT_EQ(shadowPosition->value, glm::vec3(5, 5, 0)) << "but not moved";
         }},
        {"follower offset x", "Shadow", "Follower", [&] { Enter("Offset X =", "3"); }, true, true,
         [&] { EXPECT_EQ(shadowPosition->value, glm::vec3(4, 2, 0)); }},
        {"follower moves its target", "Shadow", "Follower",
         [&] { EnterPart("Player's Position", 0, "7"); }, false, true,
         [&] {
             // After the previous case put the offset x at 3, moving the player to x 7 puts the
             // follower at 7 + 3 = 10; the Follower itself is unchanged, hence no change reported
             // but a dirty world.
             EXPECT_EQ(EditorWorld().GetComponent<Position>(player)->value.x, 7.0f);
             EXPECT_EQ(shadowPosition->value, glm::vec3(10, 2, 0));
         }},
        {"follower without a Position", "Loose", "Follower", [&] { Enter("Offset Y =", "2"); },
         true, true, [&] { EXPECT_EQ(looseFollower->offset.y, 2.0f); }},
        {"follower to itself", "Shadow", "Follower", [&] { ChangeHost("Shadow"); }, true, true,
         [&] {
             EXPECT_EQ(shadow->target, "Shadow");
             EXPECT_TRUE(shadow->FollowsItself());
             // One frame and one Update after following itself must not move it from the (10, 2,
             // 0) left by the earlier cases.
             driver.Frame();
             shadow->Update();
             EXPECT_EQ(shadowPosition->value, glm::vec3(10, 2, 0)) << "it stays where it is";
             // The component is still attached after being pointed at its own entity.
             EXPECT_NE(
                 EditorWorld().GetComponent<Follower>(EditorWorld().GetEntityByName("Shadow")),
                 nullptr);
         }},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.what);
        Show(check.entity, check.type);
        // Emptying the log here means each case's log checks see only messages from its own
        // action.
        TakeLogText();
        check.act();
        EXPECT_EQ(edited, check.changed);
        EXPECT_EQ(Editor::dirty, check.dirty);
        check.check();
    }
}

TEST_F(GameplayPropertyEditorsTest, EitherShiftKeyWidensTheHazardSlidersTenfold) {
    struct Case {
        const char* slider;
        // 340 and 344 are GLFW's left and right Shift keys.
        int shiftKey;  // GLFW's code, 0 for none
        int low;
        int high;
    };
    // The expected bands put the slider top near 1000 without Shift and near 10000 with either
    // Shift.
    const Case cases[] = {{"Damage", 0, 900, 1000},
                          {"Damage", 340, 9000, 10000},
                          {"DoT", 344, 9000, 10000},
                          {"DoT", 0, 900, 1000}};
    for (const Case& check : cases) {
        SCOPED_TRACE(std::string(check.slider) + " shift " + std::to_string(check.shiftKey));
        PressRightEnd(check.slider, check.shiftKey);
        const int value = S(check.slider) == "Damage" ? hazard->damage : hazard->damageOverTime;
        EXPECT_GE(value, check.low);
        EXPECT_LE(value, check.high);
    }
}

TEST_F(GameplayPropertyEditorsTest, APercentOfAZeroMaxHealthIsZero) {
    struct Case {
        int health;
        int maxHealth;
        float percent;
    };
    // 30 of 20 gives 150, so the percent is not clamped; a maximum of zero or below gives 0
    // instead of dividing.
    for (const Case& check :
         {Case{10, 20, 50.0f}, Case{30, 20, 150.0f}, Case{5, 0, 0.0f}, Case{5, -3, 0.0f}}) {
        EXPECT_EQ(HealthBar::Percent(check.health, check.maxHealth), check.percent)
            << check.health << "/" << check.maxHealth;
    }
}

TEST_F(GameplayPropertyEditorsTest, AFollowerOfATargetWithoutAPositionIsLeftAlone) {
    // Like "Loose", this entity is made without AddEntity, so it has no Position for the follower
    // to read.
    const Entity ghost = EditorWorld().CreateEntity();
    EditorWorld().SetEntityName(ghost, "Ghost");
    Show("Shadow", "Follower");
    ChangeHost("Ghost");
    EXPECT_EQ(shadow->target, "Ghost");
    // The follower stays at (5, 5, 0) because its target has nothing to follow, yet the retarget
    // itself still counts as an edit.
    EXPECT_EQ(shadowPosition->value, glm::vec3(5, 5, 0));
    EXPECT_TRUE(edited);
}

// An interface element (a knight's health bar placed from the assets window) is put over its
// target as soon as its offset is edited: under a camera at the origin showing 20 units high, the
// player's (1, 2) raised by 4 lies under the interface point (0.5, 3).
TEST_F(GameplayPropertyEditorsTest, AFollowerPutsAnInterfaceElementOverItsTarget) {
    World& world = EditorWorld();
    const Entity cameraEntity = AddEntity("Camera", {0, 0, 0});
    Camera* camera = world.AddComponent<Camera>(cameraEntity);
    camera->orthographicSize = 20.0f;
    world.AddComponent<UICenter>(cameraEntity);
    // The follower maps its target through the main camera, so this camera has to be chosen before
    // the offset is edited.
    GetMainCamera().Choose(camera);
    const Entity badge = world.CreateEntity();
    world.SetEntityName(badge, "Badge");
    const UITransform* element = world.AddComponent<UITransform>(badge);
    world.AddComponent<Follower>(badge)->target = "Player";
    Show("Badge", "Follower");
    Enter("Offset Y =", "4");
    EXPECT_EQ(element->GetPosition(), glm::vec2(0.5f, 3.0f));
    // The main camera is cleared so it does not keep pointing at this test's world after the test
    // ends.
    GetMainCamera().Choose(nullptr);
}

}  // namespace
