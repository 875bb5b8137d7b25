/*
 * Tests the property inspector by registering a component type with one reflected property of each
 * kind the inspector handles, drawing that component in a window every frame, and driving its
 * widgets through a GuiDriver. The fixture rebuilds each widget's ImGui id by hashing the window
 * id, the component label, a path of scopes and the widget label, matching the id stack the
 * drawing pushes. This lets a test name a widget by property path and label. Each test then checks
 * the stored component's fields, the shared Editor::dirty flag and the fixture's sticky edited
 * flag.
 */
#include <memory>
#include <vector>

#include "apps/editor/EditorProperty.h"
#include "apps/editor/EditorTestFixture.h"
#include "apps/editor/GuiDriver.h"
#include "apps/editor/PropertyInspector.h"
#include "apps/editor/WorldDocument.h"
#include "engine/core/Component.h"
#include "engine/core/Registration.h"
#include "engine/graphics/Color.h"

namespace {

// Registered under names below, so the inspector offers these enumerators by name in a popup,
// where the test picks "Asleep".
enum class InspectedMood { Calm, Angry, Asleep };

// A reflected nested object; depth starts at 1, so an element a test leaves alone still reads 1
// afterwards.
struct InspectedInner {
    int depth = 1;
    RTTR_ENABLE()
};

// Edited only by its custom editor, which turns it one step per press of "Turn".
struct InspectedDial {
    int turns = 0;
    RTTR_ENABLE()
};

class InspectedDialEditor : public EditorProperty<InspectedDial> {
public:
    // Returns true only on the frame the button is pressed, so frames without a press report no
    // edit. The label is ignored, so the button's id is "Turn" under the property's own scope.
    bool DrawProperty(const std::string&, InspectedDial* dial) override {
        if (!ImGui::Button("Turn")) return false;
        ++dial->turns;
        return true;
    }
    RTTR_ENABLE(EditorProperty<InspectedDial>, GenericEditorProperty)
};

// The initial values are what the tests compare against. For example, numbers {1, 2, 3} grown to
// five elements reads {1, 2, 3, 0, 0}.
struct Inspected : Component {
    int count = 5;
    float speed = 1.5f;
    double precise = 2.25;
    bool active = false;
    std::string label = "abc";
    Graphics::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec2 size{1.0f, 2.0f};
    glm::vec3 offset{1.0f, 2.0f, 3.0f};
    glm::vec4 corners{1.0f, 2.0f, 3.0f, 4.0f};
    InspectedMood mood = InspectedMood::Calm;
    std::vector<int> numbers{1, 2, 3};
    std::vector<InspectedInner> inners{InspectedInner{}, InspectedInner{}};
    InspectedInner inner;
    std::shared_ptr<InspectedInner> shared = std::make_shared<InspectedInner>();
    InspectedDial dial;
    RTTR_ENABLE(Component)
};

// Only registered properties are drawn. count alone carries INFORMATION metadata, so only count
// should show a tooltip. The dial editor is registered with a raw-pointer constructor so it can be
// created by type.
RTTR_REGISTRATION {
    using namespace rttr;
    registration::enumeration<InspectedMood>("InspectedMood")(
        value("Calm", InspectedMood::Calm), value("Angry", InspectedMood::Angry),
        value("Asleep", InspectedMood::Asleep));
    registration::class_<InspectedInner> inner("InspectedInner");
    AddComponentConstructors(inner);
    inner.property("depth", &InspectedInner::depth);
    registration::class_<InspectedDial> dial("InspectedDial");
    AddComponentConstructors(dial);
    dial.property("turns", &InspectedDial::turns);
    registration::class_<InspectedDialEditor>("InspectedDialEditor")
        .constructor<>()(policy::ctor::as_raw_ptr);
    registration::class_<Inspected> inspected("Inspected");
    AddComponentConstructors(inspected);
    inspected.property("count", &Inspected::count)(metadata("INFORMATION", std::string("How many")))
        .property("speed", &Inspected::speed)
        .property("precise", &Inspected::precise)
        .property("active", &Inspected::active)
        .property("label", &Inspected::label)
        .property("tint", &Inspected::tint)
        .property("size", &Inspected::size)
        .property("offset", &Inspected::offset)
        .property("corners", &Inspected::corners)
        .property("mood", &Inspected::mood)
        .property("numbers", &Inspected::numbers)
        .property("inners", &Inspected::inners)
        .property("inner", &Inspected::inner)
        .property("shared", &Inspected::shared)
        .property("dial", &Inspected::dial);
}

using Scopes = std::vector<GuiDriver::Scope>;
using S = std::string;

// One Inspected component in the editor world, drawn by the inspector in the window "Inspector"
// straight from the component store, as the properties window draws it.
class PropertyInspectorTest : public EditorTest {
protected:
    // Members initialise in declaration order (entity, component, driver), so the component exists
    // before the first draw. One frame is drawn so the "Inspector" window exists for Window(), and
    // dirty is cleared so each test sees only its own edits.
    PropertyInspectorTest()
        : entity(EditorWorld().CreateEntity()),
          component(EditorWorld().AddComponent<Inspected>(entity)),
          driver([this] { DrawInspector(); }) {
        driver.Frame();
        Editor::dirty = false;
    }

    void DrawInspector() {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(400, 700));
        ImGui::Begin("Inspector");
        // The component is fetched from the component store by type name each frame, not through
        // `component`. An edit therefore reaches the test only if the inspector writes into the
        // stored object.
        rttr::variant* value =
            EditorWorld().GetComponentManager().GetComponent("Inspected", entity);
        // DrawVariant comes first, so it is drawn on every frame even after edited is true. Once
        // set, edited stays set.
        edited = Editor::DrawVariant("Inspected", *value, false) || edited;
        ImGui::End();
    }

    // The id of a widget under the component's property path.
    static ImGuiID Widget(const Scopes& scopes, const std::string& label) {
        // The seed is the window id, then the "Inspected" scope, then each scope in order; ints
        // such as element indices are scopes too. For example, {"numbers", 1, "Element: 1"} with
        // label "Element: 1" is the id of the second element's field.
        ImGuiID seed = GuiDriver::Scoped(Window()->ID, S("Inspected"));
        for (const GuiDriver::Scope& scope : scopes) seed = GuiDriver::Scoped(seed, scope);
        return ImHashStr(label.c_str(), 0, seed);
    }

    static ImGuiWindow* Window() { return ImGui::FindWindowByName("Inspector"); }

    // False when the driver cannot find the widget, which the tests treat as a fatal assertion.
    bool Enter(const Scopes& scopes, const std::string& label, const std::string& text) {
        return driver.Enter(Widget(scopes, label), Window(), text);
    }
    bool Click(const Scopes& scopes, const std::string& label) {
        return driver.Click(Widget(scopes, label), Window());
    }

    Entity entity;
    Inspected* component;
    GuiDriver driver;
    bool edited = false;
};

// One row of the table test: scopes and label locate the widget, and changed checks the component
// afterwards.
struct ValueEdit {
    const char* what;
    Scopes scopes;
    const char* label;
    const char* typed;  // null: a click
    std::function<bool(const Inspected&)> changed;
};

TEST_F(PropertyInspectorTest, EachKindOfValueIsEditedInTheComponentAndMarksTheDocument) {
    // The rows show the id layouts. double and colour widgets sit under a second scope repeating
    // the property name. Vector components add an int index with an empty label, so size.y is
    // {"size", "size", 1} with label "".
    const std::vector<ValueEdit> edits = {
        {"int to 0", {S("count")}, "count", "0", [](auto& c) { return c.count == 0; }},
        {"float", {S("speed")}, "speed", "4.5", [](auto& c) { return c.speed == 4.5f; }},
        {"double",
         {S("precise"), S("precise")},
         "",
         "7.5",
         [](auto& c) { return c.precise == 7.5; }},
        {"bool", {S("active")}, "active", nullptr, [](auto& c) { return c.active; }},
        {"colour",
         {S("tint"), S("tint")},
         "##X",
         "0.25",
         [](auto& c) { return c.tint.r == 0.25f; }},
        {"vec2", {S("size"), S("size"), 1}, "", "8", [](auto& c) { return c.size.y == 8.0f; }},
        {"vec3",
         {S("offset"), S("offset"), 2},
         "",
         "9",
         [](auto& c) { return c.offset.z == 9.0f; }},
        {"vec4",
         {S("corners"), S("corners"), 3},
         "",
         "6",
         [](auto& c) { return c.corners.w == 6.0f; }},
    };
    for (const ValueEdit& edit : edits) {
        SCOPED_TRACE(edit.what);
        // Reset per row, so each row's dirty check belongs to that row's edit alone.
        Editor::dirty = false;
        const ImGuiID id = Widget(edit.scopes, edit.label);
        const bool done =
            edit.typed ? driver.Enter(id, Window(), edit.typed) : driver.Click(id, Window());
        ASSERT_TRUE(done) << "widget not found";
        EXPECT_TRUE(edit.changed(*component));
        EXPECT_TRUE(Editor::dirty);
    }
    EXPECT_TRUE(Contains(TakeLogText(), "checking."));
}

TEST_F(PropertyInspectorTest, AStringIsRetyped) {
    // Clicking focuses the text field; selecting all before typing replaces "abc" instead of
    // appending to it.
    ASSERT_TRUE(Click({S("label")}, "label"));
    driver.SelectAll();
    driver.Type("xyz");
    EXPECT_EQ(component->label, "xyz");
    EXPECT_TRUE(Editor::dirty);
}

TEST_F(PropertyInspectorTest, AnUntouchedValueIsNotWrittenBackAndReportsNoEdit) {
    // Set directly, not through a widget. After three redrawn frames the value must still be 42
    // with nothing reported, so drawing alone writes nothing back.
    component->count = 42;
    for (int frame = 0; frame < 3; ++frame) driver.Frame();
    EXPECT_FALSE(edited);
    EXPECT_FALSE(Editor::dirty);
    EXPECT_EQ(component->count, 42);
}

TEST_F(PropertyInspectorTest, PickingAnEnumeratorWritesItAndMarksTheDocument) {
    // The click opens the combo's popup. Its items are hashed under the popup window's id, not the
    // inspector's.
    ASSERT_TRUE(Click({S("mood")}, "mood"));
    ImGuiWindow* popup = GuiDriver::TopPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(driver.Click(ImHashStr("Asleep", 0, popup->ID), popup));
    EXPECT_EQ(component->mood, InspectedMood::Asleep);
    EXPECT_TRUE(Editor::dirty);
}

TEST_F(PropertyInspectorTest, ResizingASequenceReachesTheComponentAndANegativeCountEmptiesIt) {
    // The click opens the sequence's node so its Count field is drawn. Growing to 5 pads with
    // zero-valued ints.
    ASSERT_TRUE(Click({S("numbers")}, "numbers"));
    ASSERT_TRUE(Enter({S("numbers")}, "Count", "5"));
    EXPECT_EQ(component->numbers, (std::vector<int>{1, 2, 3, 0, 0}));
    EXPECT_TRUE(Editor::dirty);

    // After the resize, element 1 is drawn under the index scope and its own label scope.
    ASSERT_TRUE(Enter({S("numbers"), 1, S("Element: 1")}, "Element: 1", "7"));
    EXPECT_EQ(component->numbers[1], 7);

    // A negative count empties the sequence rather than being refused.
    ASSERT_TRUE(Enter({S("numbers")}, "Count", "-3"));
    EXPECT_TRUE(component->numbers.empty());
}

TEST_F(PropertyInspectorTest, NestedObjectsSharedPointersAndElementsAreEditedInPlace) {
    // Each node is clicked open before its children are drawn and can be found.
    ASSERT_TRUE(Click({S("inner")}, "inner"));
    ASSERT_TRUE(Enter({S("inner"), S("depth")}, "depth", "4"));
    ASSERT_TRUE(Click({S("shared")}, "shared"));
    ASSERT_TRUE(Enter({S("shared"), S("depth")}, "depth", "6"));
    ASSERT_TRUE(Click({S("inners")}, "inners"));
    ASSERT_TRUE(Click({S("inners"), 1, S("Element: 1")}, "Element: 1"));
    ASSERT_TRUE(Enter({S("inners"), 1, S("Element: 1"), S("depth")}, "depth", "8"));

    // Equal labels under different properties are different widgets.
    EXPECT_EQ(component->inner.depth, 4);
    EXPECT_EQ(component->shared->depth, 6);
    // Element 0 keeps its initial depth of 1, so only the element under index scope 1 was written.
    EXPECT_EQ(component->inners[0].depth, 1);
    EXPECT_EQ(component->inners[1].depth, 8);
    EXPECT_TRUE(Editor::dirty);
}

TEST_F(PropertyInspectorTest, ACustomEditorIsAskedFirstAndReportsOnlyRealChanges) {
    // The editor is registered for the value type only; a shared pointer to it does not find it.
    ASSERT_TRUE(Editor::HasPropertyEditor(rttr::type::get<InspectedDial>()));
    EXPECT_FALSE(Editor::HasPropertyEditor(rttr::type::get<std::shared_ptr<InspectedDial>>()));
    // Three frames with no press must report nothing, so DrawProperty's false result is passed
    // through.
    for (int frame = 0; frame < 3; ++frame) driver.Frame();
    EXPECT_FALSE(edited);
    EXPECT_FALSE(Editor::dirty);

    // The button is found as "Turn" under the "dial" scope, since the custom editor replaces the
    // default widgets.
    ASSERT_TRUE(Click({S("dial")}, "Turn"));
    EXPECT_EQ(component->dial.turns, 1);
    EXPECT_TRUE(edited);
    EXPECT_TRUE(Editor::dirty);
}

// An empty variant and an unsigned value both get messages instead of widgets. Both must return
// false and leave the value at 7.
TEST_F(PropertyInspectorTest, InvalidAndUnregisteredValuesShowTheirMessagesAndReportNoEdit) {
    rttr::variant invalid;
    rttr::variant unsignedValue = 7u;
    bool anyEdit = true;
    // Drawn in its own headless frame, outside the fixture's driver.
    HeadlessGui::DrawFrame([&] {
        ImGui::Begin("Messages");
        anyEdit = Editor::DrawVariant("invalid", invalid, true) ||
                  Editor::DrawVariant("unsigned", unsignedValue, true);
        ImGui::End();
    });
    EXPECT_FALSE(anyEdit);
    EXPECT_EQ(unsignedValue.get_value<unsigned>(), 7u);
}

TEST_F(PropertyInspectorTest, InformationMetadataShowsAsATooltipOverItsWidget) {
    const auto tooltipShown = [] {
        // ImGui names its first tooltip window "##Tooltip_00".
        const ImGuiWindow* tooltip = ImGui::FindWindowByName("##Tooltip_00");
        return tooltip != nullptr && tooltip->Active;
    };
    // count has INFORMATION metadata and speed has none, so a tooltip shows over the first only;
    // one more frame lets it appear.
    ASSERT_TRUE(driver.Locate(Widget({S("count")}, "count"), Window()));
    driver.Frame();
    EXPECT_TRUE(tooltipShown());
    ASSERT_TRUE(driver.Locate(Widget({S("speed")}, "speed"), Window()));
    driver.Frame();
    EXPECT_FALSE(tooltipShown());
}

// With an empty label, each widget's id is hashed from a default label instead.
TEST_F(PropertyInspectorTest, UnnamedValuesTakeTheirWidgetsDefaultLabels) {
    int number = 0;
    float real = 0;
    rttr::variant anInt = 3;
    struct Case {
        const char* label;
        bool insideVariant;
        std::function<void()> draw;
    };
    const std::vector<Case> cases = {
        {"Int", false, [&] { Editor::DrawInt("", &number); }},
        {"Float", false, [&] { Editor::DrawFloat("", &real); }},
        {"int", true, [&] { Editor::DrawVariant("", anInt, true); }},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.label);
        ImGuiID drawn = 0;
        HeadlessGui::DrawFrame([&] {
            ImGui::Begin("Labels");
            check.draw();
            drawn = ImGui::GetItemID();
            ImGui::End();
        });
        ImGuiID seed = ImGui::FindWindowByName("Labels")->ID;
        // DrawVariant pushes a scope for its own empty name before drawing, and its label is the
        // type name "int".
        if (check.insideVariant) seed = GuiDriver::Scoped(seed, S(""));
        EXPECT_EQ(drawn, ImHashStr(check.label, 0, seed));
    }
}

}  // namespace
