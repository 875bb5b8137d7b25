#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/GuiDriver.h"
#include "apps/editor/PlayMode.h"
#include "apps/editor/PropertiesWindow.h"
#include "apps/editor/Selection.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scale.h"
#include "engine/core/WorldLoads.h"
#include "engine/graphics/Animation.h"
#include "game/gameplay/ObeliskBehavior.h"

namespace {

using S = std::string;

std::vector<std::string> ComponentNames(Entity entity) {
    std::vector<std::string> names;
    for (const rttr::variant* component :
         Editor::GetWorld().GetComponentManager().GetComponents(entity)) {
        names.push_back(component->get_type().get_name().to_string());
    }
    return names;
}

// The properties window over a walker with a position and a scale, selected.
class PropertiesWindowTest : public EditorTest {
protected:
    PropertiesWindowTest()
        : walker(AddEntity("Walker", {1, 2, 3})), driver([this] { window.DrawWindow(); }) {
        EditorWorld().AddComponent<Scale>(walker);
        Editor::SelectEntity(walker);
        driver.Frame();
        Editor::dirty = false;
    }

    // The scope the window draws the entity's name line and components in: the entity of the
    // world as it was last read.
    static ImGuiID EntityScope(Entity entity) {
        const ImGuiID load = GuiDriver::Scoped(Window()->ID, static_cast<int>(GetWorldLoadCount()));
        return GuiDriver::Scoped(load, static_cast<int>(entity.GetID()));
    }
    // A widget drawn under the shown entity's scope.
    ImGuiID Widget(const std::vector<GuiDriver::Scope>& scopes, const S& label) const {
        ImGuiID seed = EntityScope(walker);
        for (const GuiDriver::Scope& scope : scopes) seed = GuiDriver::Scoped(seed, scope);
        return ImHashStr(label.c_str(), 0, seed);
    }
    static ImGuiWindow* Window() { return ImGui::FindWindowByName("Properties"); }
    bool Click(const std::vector<GuiDriver::Scope>& scopes, const S& label) {
        return driver.Click(Widget(scopes, label), Window());
    }
    // Opens the header and types x of the position.
    bool EnterPositionX(const S& text) {
        return Click({}, "Position") &&
               driver.Enter(Widget({S("Position"), S("value"), S("value"), 0}, ""), Window(), text);
    }

    // The height of what the window shows, once it has laid itself out.
    float ShownHeight() const {
        driver.Frame();
        driver.Frame();
        return Window()->ContentSize.y;
    }

    static ImGuiWindow* ComponentMenu() {
        for (ImGuiWindow* candidate : ImGui::GetCurrentContext()->Windows) {
            if (S(candidate->Name).find("Component Menu Child") != S::npos) return candidate;
        }
        return nullptr;
    }

    Entity walker;
    PropertiesWindow window;
    GuiDriver driver;
};

TEST_F(PropertiesWindowTest, AddsEditsRemovesAndRenamesAndTheDocumentKeepsIt) {
    ASSERT_TRUE(EnterPositionX("5"));
    EXPECT_FLOAT_EQ(EditorWorld().GetComponent<Position>(walker)->value.x, 5.0f);
    EXPECT_TRUE(Editor::dirty);

    Editor::dirty = false;
    ASSERT_TRUE(Click({}, "Add Component"));
    ImGuiWindow* menu = ComponentMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(driver.Click(ImHashStr("Component Search", 0, menu->ID), menu));
    driver.Type("Rotation");
    ASSERT_TRUE(driver.Click(ImHashStr("Rotation", 0, menu->ID), menu));
    EXPECT_NE(EditorWorld().GetComponent<Rotation>(walker), nullptr);
    EXPECT_TRUE(Editor::dirty);
    driver.Frame();
    EXPECT_EQ(window.GetShownComponents(),
              (std::vector<S>{"LocalToWorldMatrix", "Position", "Rotation", "Scale"}));

    Editor::dirty = false;
    ASSERT_TRUE(driver.Click(GuiDriver::CloseButtonId(Widget({}, "Scale")), Window()));
    EXPECT_EQ(ComponentNames(walker),
              (std::vector<S>{"LocalToWorldMatrix", "Position", "Rotation"}));
    EXPECT_TRUE(Editor::dirty);

    Editor::dirty = false;
    ASSERT_TRUE(Click({}, " "));
    driver.SelectAll();
    driver.Type("Hero");
    ASSERT_TRUE(Click({}, "ChangeName"));
    EXPECT_EQ(EditorWorld().GetEntityName(walker), "Hero");
    EXPECT_TRUE(Editor::dirty);

    EditorWorld().Update();
    ASSERT_TRUE(Editor::SaveAs("assets/Worlds/Edited.world"));
    ASSERT_TRUE(Editor::LoadWorld("assets/Worlds/Edited.world"));
    const Entity hero = EditorWorld().GetEntityByName("Hero");
    ASSERT_TRUE(hero.IsValid());
    EXPECT_EQ(ComponentNames(hero), (std::vector<S>{"LocalToWorldMatrix", "Position", "Rotation"}));
    EXPECT_FLOAT_EQ(EditorWorld().GetComponent<Position>(hero)->value.x, 5.0f);
}

TEST_F(PropertiesWindowTest, AddComponentOffersNeitherBehaviorNorATypeTheEntityHas) {
    ASSERT_TRUE(Click({}, "Add Component"));
    ImGuiWindow* menu = ComponentMenu();
    ASSERT_NE(menu, nullptr);
    const auto offered = [&](const char* name) {
        return driver.Locate(ImHashStr(name, 0, menu->ID), menu).has_value();
    };
    const auto search = [&](const char* text) {
        ASSERT_TRUE(driver.Click(ImHashStr("Component Search", 0, menu->ID), menu));
        driver.SelectAll();
        driver.Type(text);
    };
    // Each search narrows the list to a few rows, all in view.
    search("Behavior");
    EXPECT_TRUE(offered("TestBehavior"));
    EXPECT_FALSE(offered("Behavior"));
    search("Sc");
    EXPECT_FALSE(offered("Scale"));
    search("Rot");
    EXPECT_TRUE(offered("Rotation"));

    // A class the store cannot create is refused with its error; the document stays clean.
    search("NoDefault");
    ASSERT_TRUE(driver.Click(ImHashStr("TestNoDefault", 0, menu->ID), menu));
    EXPECT_EQ(ComponentNames(walker), (std::vector<S>{"LocalToWorldMatrix", "Position", "Scale"}));
    EXPECT_TRUE(Contains(TakeLogText(), "TestNoDefault cannot be created"));
    EXPECT_FALSE(Editor::dirty);
}

TEST_F(PropertiesWindowTest, SeveralSelectedEntitiesShowTheTypesAllOfThemHave) {
    const Entity runner = AddEntity("Runner", {0, 0, 0});
    EditorWorld().AddComponent<Rotation>(runner);
    const Entity empty = EditorWorld().CreateEntity();
    Editor::AddToSelection(runner);
    Editor::AddToSelection(empty);
    driver.Frame();
    EXPECT_EQ(window.GetShownComponents(), (std::vector<S>{"LocalToWorldMatrix", "Position"}));

    // A new selection starts its intersection afresh.
    Editor::SelectEntity(runner);
    driver.Frame();
    EXPECT_EQ(window.GetShownComponents(),
              (std::vector<S>{"LocalToWorldMatrix", "Position", "Rotation"}));
}

TEST_F(PropertiesWindowTest, NoComponentIsReachedThroughAStalePointer) {
    // Play mode stops by reloading the world: every component object is new.
    ASSERT_TRUE(Editor::Play());
    driver.Frame();
    Editor::Stop();
    driver.Frame();
    ASSERT_TRUE(EnterPositionX("7"));
    EXPECT_FLOAT_EQ(EditorWorld().GetComponent<Position>(walker)->value.x, 7.0f);

    // A component removed elsewhere and destroyed is no longer drawn.
    EditorWorld().RemoveComponent<Scale>(walker);
    EditorWorld().GetComponentManager().FlushRemovals();
    driver.Frame();
    EXPECT_EQ(window.GetShownComponents(), (std::vector<S>{"LocalToWorldMatrix", "Position"}));
}

// A typed number that Position, Rotation or Scale cannot hold as a finite number is refused in
// the field: the value stays, the field says why, and the saved world holds no such number.
TEST_F(PropertiesWindowTest, NumbersBeyondAFloatAreRefusedInTheFieldAndNeverSaved) {
    EditorWorld().AddComponent<Rotation>(walker);
    driver.Frame();
    for (const char* header : {"Position", "Rotation", "Scale"}) ASSERT_TRUE(Click({}, header));
    struct Case {
        ImGuiID field;
        const char* typed;
        std::function<float()> value;
    };
    World& world = EditorWorld();
    const Case cases[] = {
        {Widget({S("Position"), S("value"), S("value"), 0}, ""), "1e39",
         [&] { return world.GetComponent<Position>(walker)->value.x; }},
        {Widget({S("Scale"), S("value"), S("value"), 1}, ""), "-1e39",
         [&] { return world.GetComponent<Scale>(walker)->value.y; }},
        {Widget({S("Rotation"), S("value")}, "value"), "1e39",
         [&] { return world.GetComponent<Rotation>(walker)->value; }},
    };
    for (const Case& entry : cases) {
        const float before = entry.value();
        TakeLogText();
        ASSERT_TRUE(driver.Enter(entry.field, Window(), entry.typed)) << entry.typed;
        EXPECT_EQ(entry.value(), before) << entry.typed;
        EXPECT_EQ(CountOf(TakeLogText(), "takes finite numbers only"), 1) << entry.typed;
    }
    // An accepted number afterwards goes in as typed.
    ASSERT_TRUE(driver.Enter(cases[0].field, Window(), "7"));
    EXPECT_FLOAT_EQ(world.GetComponent<Position>(walker)->value.x, 7.0f);

    ASSERT_TRUE(Editor::SaveAs("assets/Worlds/Finite.world"));
    const std::string saved = ReadText("assets/Worlds/Finite.world");
    EXPECT_FALSE(Contains(saved, "Infinity")) << saved;
    EXPECT_FALSE(Contains(saved, "NaN")) << saved;
}

// Tab moves the keyboard field by field through one component and comes back to its first field
// after its last; Shift+Tab goes the other way round. The drag fields are typed into after a
// Control+click, as a user does.
TEST_F(PropertiesWindowTest, TabStaysWithinOneComponentFieldByField) {
    EditorWorld().AddComponent<Rotation>(walker);
    driver.Frame();
    for (const char* header : {"Position", "Rotation", "Scale"}) ASSERT_TRUE(Click({}, header));
    const auto field = [&](const char* component, int index) {
        return Widget({S(component), S("value"), S("value"), index}, "");
    };
    struct Case {
        const char* component;
        int from;
        bool shift;
        int to;
    };
    const Case cases[] = {
        {"Scale", 0, false, 1}, {"Scale", 1, false, 2},    {"Scale", 2, false, 0},
        {"Scale", 0, true, 2},  {"Position", 2, false, 0}, {"Position", 0, true, 2},
    };
    for (const Case& test : cases) {
        ASSERT_TRUE(driver.Click(field(test.component, test.from), Window(), true))
            << test.component << " " << test.from;
        driver.PressTab(test.shift);
        EXPECT_EQ(ImGui::GetActiveID(), field(test.component, test.to))
            << test.component << " " << test.from << (test.shift ? " shift+tab" : " tab");
        driver.PressEnter();
    }
}

// In play, the designer closes the Animation header of a running obelisk: the obelisk goes on
// shooting without it and takes up the Animation added back.
TEST_F(PropertiesWindowTest, AComponentABehaviourUsesIsRemovedInPlayFromItsHeader) {
    World& world = EditorWorld();
    world.GetSystemManager().AddSystem("BehaviorSystem");
    AddEntity("Player", {0, 3, 0});
    // What the obelisk shoots: an archetype of the project, which an obelisk needs to fire at all.
    const Entity shot = AddEntity("Shot", {0, 0, 0});
    world.GetArchetypeManager().Archive("Shot", world.GetComponentManager().GetComponents(shot));
    world.DestroyEntity(shot);
    const Entity obelisk = AddEntity("Obelisk", {0, 0, 0});
    world.AddComponent<ObeliskBehavior>(obelisk)->bulletArchetypeName = "Shot";
    ASSERT_TRUE(Editor::Play());
    Editor::SelectEntity(obelisk);
    driver.Frame();
    ASSERT_TRUE(driver.Click(
        GuiDriver::CloseButtonId(ImHashStr("Animation", 0, EntityScope(obelisk))), Window()));
    SetFrameTime(0.25f);
    for (int frame = 0; frame < 12; ++frame) world.Update();
    EXPECT_EQ(world.GetComponent<Animation>(obelisk), nullptr);

    ASSERT_NE(world.AddComponent<Animation>(obelisk), nullptr);
    for (int frame = 0; frame < 12; ++frame) world.Update();
    const std::string shown = world.GetComponent<Animation>(obelisk)->GetStateName();
    EXPECT_TRUE(shown == "Attack" || shown == "idle") << shown;
    Editor::Stop();
}

// A designer opens a component of an entity, then opens another world: its entity of the same
// id shows its components closed, and a click on the header opens it.
TEST_F(PropertiesWindowTest, AComponentOpenedInOneWorldIsClosedForTheSameIdInAnother) {
    const std::string first = WriteWorld("First.world", "First");
    EditorWorld().SetEntityName(walker, "Stranger");
    const std::string second = WriteWorld("Second.world", "Second");
    const auto show = [](const std::string& path, const std::string& name) {
        EXPECT_TRUE(Editor::LoadWorld(path)) << path;
        const Entity entity = EditorWorld().GetEntityByName(name);
        Editor::SelectEntity(entity);
        return entity;
    };
    const auto clickPosition = [this](Entity entity) {
        return driver.Click(ImHashStr("Position", 0, EntityScope(entity)), Window());
    };

    const Entity walkerThere = show(first, "Walker");
    const float closed = ShownHeight();
    ASSERT_TRUE(clickPosition(walkerThere));
    const float open = ShownHeight();
    ASSERT_GT(open, closed);

    const Entity stranger = show(second, "Stranger");
    ASSERT_EQ(stranger, walkerThere) << "the worlds' entities do not share the id";
    EXPECT_EQ(ShownHeight(), closed) << "the other world's entity shows the component open";
    ASSERT_TRUE(clickPosition(stranger));
    EXPECT_EQ(ShownHeight(), open) << "the click did not open the component";
}

TEST_F(PropertiesWindowTest, AnEmptySelectionAsksForOne) {
    Editor::ClearSelection();
    driver.Frame();
    EXPECT_FALSE(Editor::dirty);
    // The entity shown before is selected again: its components come back.
    Editor::SelectEntity(walker);
    driver.Frame();
    EXPECT_EQ(window.GetShownComponents().size(), 3u);
}

}  // namespace
