/*
 * Tests the graphics property editors: animation, material, particle system, renderer, mesh,
 * post-processing and texture. Each test holds one rttr::variant and draws it every frame under
 * the name "Value", then drives the widgets and drag-and-drop with synthetic input. SetUp builds a
 * local assets folder and reloads the animation registry, so the pickers list known entries.
 * EditTable runs a list of EditCase values: each builds a fresh value, shows it, acts, and draws
 * one more frame. It then checks the value, and checks that both the edited flag and the
 * document's dirty flag equal the case's expected change. Other tests check that viewing alone
 * writes nothing, read the renderer preview back from its GL texture, and check the preview size
 * helpers on edge values.
 */
#include <epoxy/gl.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "apps/editor/EditorGraphicsTestFixture.h"
#include "apps/editor/GuiDriver.h"
#include "apps/editor/PropertyInspector.h"
#include "apps/editor/RendererCustomProperty.h"
#include "apps/editor/TextureEditorProperty.h"
#include "apps/editor/WorldDocument.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationManager.h"
#include "engine/graphics/BloomPostProcessing.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/ParticleSystemComponent.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/VignettePostProcessing.h"

namespace {

namespace fs = std::filesystem;
using Scopes = std::vector<GuiDriver::Scope>;
using S = std::string;

// One value drawn by the inspector under the name "Value" in the window "Inspector", as the
// properties window draws a component, and a drag source of a texture path in the window "Source",
// as the assets window sends one.
class GraphicsPropertyEditorsGLTest : public EditorGraphicsTest {
public:  // the table's actions drive the fixture
    // The driver's frame callback is DrawContent, so every driver.Frame draws both the inspector
    // and the drag source.
    GraphicsPropertyEditorsGLTest() : driver([this] { DrawContent(); }) {}

    void SetUp() override {
        // If the base fixture's setup already failed fatally, the test stops before touching the
        // filesystem.
        ASSERT_FALSE(HasFatalFailure());
        // The image is copied and the animation folder linked into a relative assets folder, so
        // editors that resolve paths against "assets" find them.
        fs::create_directories("assets/Art");
        fs::copy_file(workingDirectory.Previous() / "tests/data/assets/Art/Crate.png",
                      "assets/Art/Crate.png");
        fs::create_directory_symlink(workingDirectory.Previous() / "assets/Animation",
                                     "assets/Animation");
        // The pickers list what the editor's start-up loads into a fresh registry: a skeleton an
        // earlier test's world asked for first stays loaded but unlisted.
        AnimationManager::UnloadAll();
        // Reloading here makes GetAnimationNames list the same entries, in the same order, as the
        // picker the tests index into.
        AnimationManager::LoadAllAnimations();
    }

    // Shows the value from the next frame on, with the document clean.
    void Show(rttr::variant value) {
        // The frame drawn here lays out the widgets the action will look up; the flags are cleared
        // after it so that frame's own report is not counted.
        shown = std::move(value);
        driver.Frame();
        edited = false;
        Editor::dirty = false;
    }

    template <class T>
    T& Shown() {
        // The returned reference is the value inside the variant that DrawContent draws, so
        // writing through it changes what the next frame shows.
        return shown.get_value<T>();
    }

    void DrawContent() {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(500, 700));
        ImGui::Begin("Inspector");
        // DrawVariant is called before the `||`, so drawing happens every frame even once an edit
        // has been recorded.
        if (shown.is_valid()) edited = Editor::DrawVariant("Value", shown, false) || edited;
        ImGui::End();
        ImGui::SetNextWindowPos(ImVec2(900, 0));
        ImGui::SetNextWindowSize(ImVec2(200, 100));
        ImGui::Begin("Source");
        ImGui::Button("Drag");
        if (ImGui::BeginDragDropSource()) {
            // The payload is the path with its terminating null (size + 1), so the receiver can
            // read it as a C string.
            ImGui::SetDragDropPayload("Texture_QS", dragged.c_str(), dragged.size() + 1);
            ImGui::EndDragDropSource();
        }
        ImGui::End();
    }

    static ImGuiWindow* Window() { return ImGui::FindWindowByName("Inspector"); }

    static ImGuiID Widget(const Scopes& scopes, const std::string& label) {
        // IDs are seeded with the window's ID and then "Value", the name the inspector draws the
        // value under.
        ImGuiID seed = GuiDriver::Scoped(Window()->ID, S("Value"));
        for (const GuiDriver::Scope& scope : scopes) seed = GuiDriver::Scoped(seed, scope);
        return ImHashStr(label.c_str(), 0, seed);
    }

    // Opens a tree node or collapsing header as a click on it would.
    static void Open(const Scopes& scopes, const std::string& label) {
        // ImGui keeps a tree node's open state in the window's storage under the node's own ID;
        // setting it to 1 makes the next frame draw the node open without a click.
        Window()->StateStorage.SetInt(Widget(scopes, label), 1);
    }

    bool Click(const Scopes& scopes, const std::string& label) {
        return driver.Click(Widget(scopes, label), Window());
    }

    bool Enter(const Scopes& scopes, const std::string& label, const std::string& text) {
        return driver.Enter(Widget(scopes, label), Window(), text);
    }

    // Retypes a text field (a double's) and confirms it.
    bool Retype(const Scopes& scopes, const std::string& label, const std::string& text) {
        if (!Click(scopes, label)) return false;
        driver.SelectAll();
        driver.Type(text);
        driver.PressEnter();
        return true;
    }

    // Opens the combo and clicks its item of that index, scrolled into view, where the popup lays
    // it out: one text line per item.
    bool Pick(const Scopes& scopes, const std::string& combo, int index) {
        if (!Click(scopes, combo)) return false;
        ImGuiWindow* popup = GuiDriver::TopPopup();
        if (popup == nullptr) return false;
        const float line = ImGui::GetTextLineHeightWithSpacing();
        // Scrolling to index times line height, with a ratio of 0, puts that item at the top of
        // the popup's view, so long lists are reachable.
        popup->ScrollTarget.y = static_cast<float>(index) * line;
        popup->ScrollTargetCenterRatio.y = 0.0f;
        driver.Frame();
        ImGuiIO& io = ImGui::GetIO();
        // CursorStartPos already includes the scroll; with a line of 17 and index 3, the scroll is
        // 51 and the mouse goes to start + 59.5, the middle of that item's row.
        io.MousePos =
            ImVec2(popup->DC.CursorStartPos.x + 4.0f,
                   popup->DC.CursorStartPos.y + (static_cast<float>(index) + 0.5f) * line);
        driver.Frame();
        // With nothing hovered the pick is reported as failed instead of clicking empty space.
        if (ImGui::GetCurrentContext()->HoveredId == 0) return false;
        io.MouseDown[0] = true;
        driver.Frame();
        io.MouseDown[0] = false;
        driver.Frame();
        return true;
    }

    // A selectable drawn straight into the open popup.
    bool Choose(const std::string& item) {
        ImGuiWindow* popup = GuiDriver::TopPopup();
        // Unlike combo items, these selectables are hashed straight under the popup's ID with no
        // index scope.
        return popup != nullptr && driver.Click(ImHashStr(item.c_str(), 0, popup->ID), popup);
    }

    // Drags the path from the source window and drops it where the inspector accepts it.
    bool Drop(const std::string& path) {
        dragged = path;
        ImGuiWindow* source = ImGui::FindWindowByName("Source");
        // The drag starts from where Locate finds the button; if the button is not found, nothing
        // is dragged.
        if (!driver.Locate(GuiDriver::Id("Source", {}, "Drag"), source)) return false;
        ImGuiIO& io = ImGui::GetIO();
        io.MouseDown[0] = true;
        driver.Frame();
        // Three 10-pixel moves with the button held go past ImGui's drag threshold, so the
        // button's drag source starts.
        for (int step = 0; step < 3; ++step) {
            io.MousePos.y += 10.0f;
            driver.Frame();
        }
        const ImRect area = Window()->Rect();
        // The inspector is swept in 8 by 4 pixel steps until some drop target accepts the payload;
        // the release and two more frames let the drop be delivered and handled.
        for (float y = area.Min.y + 1.0f; y < area.Max.y; y += 4.0f) {
            for (float x = area.Min.x + 2.0f; x < area.Max.x; x += 8.0f) {
                io.MousePos = ImVec2(x, y);
                driver.Frame();
                if (ImGui::GetCurrentContext()->DragDropAcceptIdCurr != 0) {
                    io.MouseDown[0] = false;
                    driver.Frame();
                    driver.Frame();
                    return true;
                }
            }
        }
        // If no target accepted, the mouse is released anyway so later cases do not start
        // mid-drag.
        io.MouseDown[0] = false;
        driver.Frame();
        return false;
    }

    static Renderer SquareWithShader(const char* shader) {
        Renderer renderer;
        // One "unit_square" mesh at slot 0; the shader is set by name, so an unknown name gives a
        // renderer with no usable shader.
        renderer.SetMesh("unit_square", 0);
        renderer.material.SetShader(shader);
        return renderer;
    }

    static int IndexOf(const std::vector<std::string>& names, const std::string& name) {
        for (std::size_t index = 0; index < names.size(); ++index) {
            if (names[index] == name) return static_cast<int>(index);
        }
        // -1 marks a missing name; the tests assert the index before using the entries they
        // require.
        return -1;
    }

    GuiDriver driver;
    rttr::variant shown;
    bool edited = false;
    std::string dragged;
};

// One user action on one editor: whether the value changed as it should, and whether the editor
// reported a change (and the document turned dirty) exactly when the value changed.
struct EditCase {
    const char* what;
    std::function<rttr::variant()> make;
    std::function<bool(GraphicsPropertyEditorsGLTest&)> act;
    std::function<bool(const rttr::variant&)> expected;
    // One flag for both checks: the editor's reported edit and the document's dirty flag must each
    // equal it.
    bool changes;
};

class EditTable : public GraphicsPropertyEditorsGLTest {
protected:
    void Run(const std::vector<EditCase>& cases) {
        for (const EditCase& edit : cases) {
            SCOPED_TRACE(edit.what);
            // Each case gets a freshly made value, so unlike a shared world, no case depends on
            // the one before it.
            Show(edit.make());
            ASSERT_TRUE(edit.act(*this)) << "widget not found";
            // One extra frame lets the editor act on input delivered in the action's last frame
            // before the value is checked.
            driver.Frame();
            EXPECT_TRUE(edit.expected(shown));
            EXPECT_EQ(edited, edit.changes);
            EXPECT_EQ(Editor::dirty, edit.changes);
        }
    }
};

// Names "walk" as its state; a copy of it has no animation running yet.
Animation Walking() {
    Animation animation;
    animation.SetStateName("walk");
    return animation;
}

// Starts "walk" on the shown animation and plays it half a second in.
spine::TrackEntry& WalkHalfASecond(GraphicsPropertyEditorsGLTest& test) {
    // The state is set on the shown value itself, and track 0 is moved half a second in, so a
    // rewind shows as a track time under 0.1.
    Animation& animation = test.Shown<Animation>();
    animation.SetStateName("walk");
    spine::TrackEntry& track = *animation.GetAnimationState()->getCurrent(0);
    track.setTrackTime(0.5f);
    return track;
}

TEST_F(EditTable, AnimationEditorPicksByNameAndReportsOnlyRealChanges) {
    const std::vector<char*>& assets = AnimationManager::GetAnimationNames();
    // The registry hands out C strings; they are copied into strings so IndexOf can compare them.
    const std::vector<std::string> assetNames(assets.begin(), assets.end());
    const int player = IndexOf(assetNames, "Player");
    const int raptor = IndexOf(assetNames, "raptor");
    ASSERT_GE(player, 0);
    using T = GraphicsPropertyEditorsGLTest;
    Run({
        {"state picked", [] { return rttr::variant(Walking()); },
         [](T& t) {
             // The State header must be open for its combo to be drawn; per these checks, "walk"
             // sits at index 0 and "idle" at index 1.
             Open({}, "State");
             return t.Pick({S("State")}, "State", 1);
         },
         [](const rttr::variant& v) { return v.get_value<Animation>().GetStateName() == "idle"; },
         true},
        {"the shown state picked again", [] { return rttr::variant(Walking()); },
         [](T& t) {
             Open({}, "State");
             return t.Pick({S("State")}, "State", 0);
         },
         [](const rttr::variant& v) { return v.get_value<Animation>().GetStateName() == "walk"; },
         false},
        {"skeleton asset picked", [] { return rttr::variant(Animation()); },
         [player](T& t) {
             Open({}, "Name");
             return t.Pick({S("Name")}, "Name", player);
         },
         [](const rttr::variant& v) {
             const auto& animation = v.get_value<Animation>();
             // Picking an asset must also load its skeleton, not just store the name.
             return animation.GetAnimationName() == "Player" && animation.GetSkeleton();
         },
         true},
        {"the shown asset picked again", [] { return rttr::variant(Animation()); },
         [raptor](T& t) {
             Open({}, "Name");
             return t.Pick({S("Name")}, "Name", raptor);
         },
         [](const rttr::variant& v) {
             // A default Animation already shows "raptor", so picking that entry again must report
             // nothing.
             return v.get_value<Animation>().GetAnimationName() == "raptor";
         },
         false},
        // The world file keeps no speed: moving it previews and changes no document.
        {"speed moved", [] { return rttr::variant(Animation()); },
         [](T& t) {
             Open({}, "Playability");
             return t.Enter({S("Playability")}, "Speed", "1.5");
         },
         [](const rttr::variant& v) { return v.get_value<Animation>().GetSpeed() == 1.5f; }, false},
        {"speed entered as it was", [] { return rttr::variant(Animation()); },
         [](T& t) {
             Open({}, "Playability");
             return t.Enter({S("Playability")}, "Speed", "1");
         },
         [](const rttr::variant& v) { return v.get_value<Animation>().GetSpeed() == 1.0f; }, false},
        {"paused", [] { return rttr::variant(Walking()); },
         [](T& t) {
             Open({}, "Playability");
             // Pausing a playing animation counts as a change, unlike the speed above.
             return t.Click({S("Playability")}, "Play/Pause");
         },
         [](const rttr::variant& v) { return !v.get_value<Animation>().IsPlaying(); }, true},
        {"restart button", [] { return rttr::variant(Animation()); },
         [](T& t) {
             // The track is moved before the header opens, so the restart has a half-second time
             // to rewind.
             WalkHalfASecond(t);
             Open({}, "Playability");
             return t.Click({S("Playability")}, "Restart animation");
         },
         [](const rttr::variant& v) {
             const auto& animation = v.get_value<Animation>();
             // Rewinding the track is playback only, so no change is reported.
             return animation.GetAnimationState()->getCurrent(0)->getTrackTime() < 0.1f;
         },
         false},
    });
}

TEST_F(GraphicsPropertyEditorsGLTest, TurningLoopOffWhilePlayingRestartsFromTheStart) {
    Show(Animation());
    spine::TrackEntry& track = WalkHalfASecond(*this);
    Open({}, "Playability");
    ASSERT_TRUE(Click({S("Playability")}, "Loop"));
    EXPECT_FALSE(Shown<Animation>().IsLooping());
    // The track reference was taken before the click, so this checks that the running entry itself
    // stopped looping and rewound.
    EXPECT_FALSE(track.getLoop());
    EXPECT_LT(track.getTrackTime(), 0.1f);
    EXPECT_TRUE(edited);
    EXPECT_TRUE(Editor::dirty);
}

Graphics::Material WithShader(const char* shader) {
    Graphics::Material material;
    material.SetShader(shader);
    return material;
}

float UniformFloat(const rttr::variant& value, const char* name) {
    const auto property = value.get_value<Graphics::Material>().GetProperty(name);
    // -1 for a missing property, so a missing uniform never matches the values the cases expect.
    return property ? *static_cast<float*>(property->GetData()) : -1.0f;
}

TEST_F(EditTable, MaterialEditorSetsShaderBlendAndUniforms) {
    const std::vector<std::string> shaders = ShaderManager::GetShaderNames();
    const int unlit = IndexOf(shaders, "unlit");
    // One past the last shader name is the empty entry that removes the shader.
    const int none = static_cast<int>(shaders.size());
    ASSERT_GE(unlit, 0);
    using T = GraphicsPropertyEditorsGLTest;
    Run({
        {"shader picked for a material without one",
         [] { return rttr::variant(Graphics::Material()); },
         [unlit](T& t) { return t.Pick({}, "shader", unlit); },
         [](const rttr::variant& v) {
             const auto& material = v.get_value<Graphics::Material>();
             return material.GetShader() != nullptr && material.GetShader()->name == "unlit" &&
                    material.GetProperty("Color") && material.GetProperty("texture0");
         },
         true},
        {"empty entry removes the shader and its properties",
         [] { return rttr::variant(WithShader("unlit")); },
         [none](T& t) { return t.Pick({}, "shader", none); },
         [](const rttr::variant& v) {
             const auto& material = v.get_value<Graphics::Material>();
             return material.GetShader() == nullptr && material.GetProperties().empty();
         },
         true},
        {"the shown shader picked again keeps the values",
         [] {
             Graphics::Material material = WithShader("enemy");
             // The uniform is given a non-default value, so keeping or resetting it on a re-pick
             // can be told apart.
             material.SetProperty("Cutoff", 0.5f);
             return rttr::variant(material);
         },
         [](T& t) {
             const int enemy = IndexOf(ShaderManager::GetShaderNames(), "enemy");
             return t.Pick({}, "shader", enemy);
         },
         [](const rttr::variant& v) { return UniformFloat(v, "Cutoff") == 0.5f; }, false},
        {"blend mode picked", [] { return rttr::variant(Graphics::Material()); },
         [](T& t) { return t.Click({S("Blend Mode")}, "Blend Mode") && t.Choose("Additive"); },
         [](const rttr::variant& v) {
             return v.get_value<Graphics::Material>().GetBlendMode() ==
                    Graphics::BlendMode::Additive;
         },
         true},
        {"the shown blend mode picked again", [] { return rttr::variant(Graphics::Material()); },
         [](T& t) { return t.Click({S("Blend Mode")}, "Blend Mode") && t.Choose("Opaque"); },
         [](const rttr::variant& v) {
             // A new Material is already Opaque, so choosing Opaque again must report nothing.
             return v.get_value<Graphics::Material>().GetBlendMode() == Graphics::BlendMode::Opaque;
         },
         false},
        {"float uniform", [] { return rttr::variant(WithShader("enemy")); },
         [](T& t) {
             Open({}, "Properties");
             // Uniform widgets are nested under the Properties header and then under their own
             // name.
             return t.Enter({S("Properties"), S("Cutoff")}, "Cutoff", "0.25");
         },
         [](const rttr::variant& v) { return UniformFloat(v, "Cutoff") == 0.25f; }, true},
        {"texture uniform made white", [] { return rttr::variant(WithShader("unlit")); },
         [](T& t) {
             Open({}, "Properties");
             // The property starts as the white texture: give it another one first.
             auto texture = t.Shown<Graphics::Material>().GetProperty("texture0");
             static_cast<Graphics::MaterialProperty<Texture>*>(texture.get())->value =
                 *TextureManager::GetTexture("ErrorTexture");
             // The texture button is scoped by Properties, the property's name, and the texture
             // editor's own label, which repeats the name.
             return t.Click({S("Properties"), S("texture0"), S("texture0")}, "Use White Texture");
         },
         [](const rttr::variant& v) {
             return v.get_value<Graphics::Material>().GetTexture(0).GetName() == "WhiteTexture";
         },
         true},
    });
}

bool SameSpawnSettings(const ParticleSystemComponent& one, const ParticleSystemComponent& other) {
    // Only a sample of the spawn settings is compared, enough to tell a preset from the defaults.
    return one.rangeX == other.rangeX && one.sizeX == other.sizeX &&
           one.lifetimeMax == other.lifetimeMax && one.startColor.r == other.startColor.r &&
           one.endColor.g == other.endColor.g && one.acceleration == other.acceleration;
}

ParticleSystemComponent Coloured() {
    ParticleSystemComponent emitter;
    // Start red and end blue; after a single swap, start has blue 1 and end has red 1.
    emitter.startColor = Graphics::Color(1.0f, 0.0f, 0.0f, 1.0f);
    emitter.endColor = Graphics::Color(0.0f, 0.0f, 1.0f, 1.0f);
    return emitter;
}

TEST_F(EditTable, ParticleMeshAndRendererEditors) {
    ParticleSystemComponent fire;
    // Built with the Fire preset, so the first entry of the picker is checked against it.
    fire.SetTemplate(ParticlePreset::Fire);
    using T = GraphicsPropertyEditorsGLTest;
    Run({
        {"preset chosen", [] { return rttr::variant(ParticleSystemComponent()); },
         [](T& t) { return t.Pick({}, "setTemplate", 0); },
         [fire](const rttr::variant& v) {
             return SameSpawnSettings(v.get_value<ParticleSystemComponent>(), fire);
         },
         true},
        {"colours swapped once", [] { return rttr::variant(Coloured()); },
         [](T& t) { return t.Click({}, "Swap Colors"); },
         [](const rttr::variant& v) {
             const auto& emitter = v.get_value<ParticleSystemComponent>();
             return emitter.startColor.b == 1.0f && emitter.endColor.r == 1.0f;
         },
         true},
        {"range retyped", [] { return rttr::variant(ParticleSystemComponent()); },
         [](T& t) { return t.Retype({S("rangeX")}, "", "3.5"); },
         [](const rttr::variant& v) {
             // The double field is found by an empty label inside its "rangeX" scope.
             return v.get_value<ParticleSystemComponent>().rangeX == 3.5;
         },
         true},
        {"embedded renderer given a mesh", [] { return rttr::variant(ParticleSystemComponent()); },
         [](T& t) { return t.Click({S("Renderer")}, "Add Square Mesh"); },
         [](const rttr::variant& v) {
             return v.get_value<ParticleSystemComponent>().renderer.GetMeshCount() == 1;
         },
         true},
        {"renderer without meshes given the unit square", [] { return rttr::variant(Renderer()); },
         [](T& t) { return t.Click({}, "Add Square Mesh"); },
         [](const rttr::variant& v) {
             // A copy of the renderer, so the mesh checks read a local value.
             auto renderer = v.get_value<Renderer>();
             return renderer.GetMeshCount() == 1 && renderer.GetMesh(0).GetName() == "unit_square";
         },
         true},
        {"renderer's material given a shader", [] { return rttr::variant(Renderer()); },
         [](T& t) {
             const int unlit = IndexOf(ShaderManager::GetShaderNames(), "unlit");
             return t.Pick({S("Material")}, "shader", unlit);
         },
         [](const rttr::variant& v) {
             return v.get_value<Renderer>().material.GetShader() != nullptr;
         },
         true},
    });
}

PostProcessingComponent TwoUIPasses() {
    PostProcessingComponent component;
    // Bloom then Vignette as UI passes at indices 0 and 1, plus one Vignette regular pass at index
    // 0, so closing one list can be checked against the other.
    component.AddUIPass(rttr::type::get<BloomPostProcessing>());
    component.AddUIPass(rttr::type::get<VignettePostProcessing>());
    component.AddPass(rttr::type::get<VignettePostProcessing>());
    return component;
}

TEST_F(EditTable, PostProcessingEditorAddsAndRemovesPasses) {
    using T = GraphicsPropertyEditorsGLTest;
    Run({
        {"pass added", [] { return rttr::variant(PostProcessingComponent()); },
         [](T& t) { return t.Click({}, "Add Pass") && t.Choose("BloomPostProcessing"); },
         [](const rttr::variant& v) {
             const auto& component = v.get_value<PostProcessingComponent>();
             return component.passes.size() == 1 && component.GetPass<BloomPostProcessing>();
         },
         true},
        {"UI pass added", [] { return rttr::variant(PostProcessingComponent()); },
         [](T& t) { return t.Click({}, "Add UI Pass") && t.Choose("VignettePostProcessing"); },
         [](const rttr::variant& v) {
             const auto& component = v.get_value<PostProcessingComponent>();
             return component.uiPasses.size() == 1 && component.passes.empty();
         },
         true},
        {"second UI pass closed", [] { return rttr::variant(TwoUIPasses()); },
         [](T& t) {
             Open({}, "UIPasses");
             // Pass headers are scoped by their index; index 1 is the second UI pass, the Vignette
             // one.
             const ImGuiID header = Widget({1}, "VignettePostProcessing");
             return t.driver.Click(GuiDriver::CloseButtonId(header), Window());
         },
         [](const rttr::variant& v) {
             const auto& component = v.get_value<PostProcessingComponent>();
             return component.uiPasses.size() == 1 && component.GetUIPass<BloomPostProcessing>() &&
                    component.passes.size() == 1;
         },
         true},
        {"the only pass closed", [] { return rttr::variant(TwoUIPasses()); },
         [](T& t) {
             Open({}, "Passes");
             // Index 0 in the regular list is its only pass; closing it must leave both UI passes.
             const ImGuiID header = Widget({0}, "VignettePostProcessing");
             return t.driver.Click(GuiDriver::CloseButtonId(header), Window());
         },
         [](const rttr::variant& v) {
             const auto& component = v.get_value<PostProcessingComponent>();
             return component.passes.empty() && component.uiPasses.size() == 2;
         },
         true},
    });
}

Texture Named(const char* name) {
    // Returns a copy of the managed texture, so editing the shown value leaves the manager's entry
    // alone.
    return *TextureManager::GetTexture(name);
}

TEST_F(EditTable, TextureEditorTakesDropsFromTheAssetsFolderAndTheWhiteTexture) {
    using T = GraphicsPropertyEditorsGLTest;
    // Builds a predicate that checks the shown texture's name.
    const auto named = [](const char* name) {
        return [name](const rttr::variant& v) { return v.get_value<Texture>().GetName() == name; };
    };
    // An absolute path inside the assets folder and a backslash path both become
    // "assets/Art/Crate.png"; a path outside the folder and a missing image leave the texture
    // unchanged.
    Run({
        {"white texture for a none texture", [] { return rttr::variant(Texture()); },
         [](T& t) { return t.Click({}, "Use White Texture"); }, named("WhiteTexture"), true},
        {"white texture for the white texture", [] { return rttr::variant(Named("WhiteTexture")); },
         [](T& t) { return t.Click({}, "Use White Texture"); }, named("WhiteTexture"), false},
        {"image dropped from the assets folder", [] { return rttr::variant(Texture()); },
         [](T& t) { return t.Drop(fs::absolute("assets/Art/Crate.png").string()); },
         named("assets/Art/Crate.png"), true},
        {"image dropped with backslashes", [] { return rttr::variant(Named("WhiteTexture")); },
         [](T& t) { return t.Drop("C:\\Games\\Wyrm\\assets\\Art\\Crate.png"); },
         named("assets/Art/Crate.png"), true},
        {"image dropped from outside the assets folder",
         [] { return rttr::variant(Named("WhiteTexture")); },
         [](T& t) { return t.Drop("/home/user/Pictures/Crate.png"); }, named("WhiteTexture"),
         false},
        {"unreadable image dropped", [] { return rttr::variant(Named("WhiteTexture")); },
         [](T& t) { return t.Drop("assets/Art/Missing.png"); }, named("WhiteTexture"), false},
    });
    // The log covers all cases, so it holds both the outside-folder message and the load failure
    // message.
    const std::string log = TakeLogText();
    EXPECT_TRUE(Contains(log, "Selected Texture must be in the assets folder!!!!"));
    EXPECT_TRUE(Contains(log, "Unexpected Error when adding the texture!"));
}

// Every editor drawn with all its headers open changes nothing and reports nothing: a "None"
// texture stays "None", a renderer keeps its material's values.
TEST_F(GraphicsPropertyEditorsGLTest, ViewingChangesNothing) {
    Renderer renderer = SquareWithShader("enemy");
    renderer.material.SetProperty("Cutoff", 0.5f);
    ParticleSystemComponent emitter = Coloured();
    emitter.renderer = renderer;
    // The renderer and emitter share the same material with Cutoff 0.5, so viewing them also
    // covers a non-default uniform.
    const std::vector<std::pair<const char*, rttr::variant>> values = {
        {"animation", Walking()},           {"material", renderer.material},
        {"mesh", renderer.meshes.front()},  {"particles", emitter},
        {"post-processing", TwoUIPasses()}, {"renderer", renderer},
        {"none texture", Texture()},
    };
    // Every header any of these editors draws is opened for every value; IDs a value never draws
    // are stored but unused.
    const std::vector<std::pair<Scopes, const char*>> headers = {
        {{}, "Name"},
        {{}, "State"},
        {{}, "Playability"},
        {{}, "Properties"},
        {{}, "Value"},
        {{}, "Passes"},
        {{}, "UIPasses"},
        {{}, "Preview"},
        {{0}, "VignettePostProcessing"},
        {{S("Material")}, "Properties"},
        {{S("Renderer")}, "Preview"},
        {{S("Renderer"), S("Material")}, "Properties"},
    };
    for (const auto& [what, value] : values) {
        SCOPED_TRACE(what);
        Show(value);
        for (const auto& [scopes, label] : headers) Open(scopes, label);
        // Three frames let opened headers lay out their contents and any deferred write show up.
        for (int frame = 0; frame < 3; ++frame) driver.Frame();
        EXPECT_FALSE(edited);
        EXPECT_FALSE(Editor::dirty);
    }
    // The last value shown is the none texture, so this checks it was not replaced while drawn.
    EXPECT_EQ(Shown<Texture>().GetName(), "None");

    // Not even assigned its own values again: that would clone every material property.
    Show(renderer);
    // The property's and the meshes' addresses are kept, so even a write of equal values would
    // show up as a new address.
    const auto* cutoff = Shown<Renderer>().material.GetProperty("Cutoff").get();
    const auto* meshes = Shown<Renderer>().meshes.data();
    Open({}, "Preview");
    Open({S("Material")}, "Properties");
    for (int frame = 0; frame < 3; ++frame) driver.Frame();
    EXPECT_EQ(Shown<Renderer>().material.GetProperty("Cutoff").get(), cutoff);
    EXPECT_EQ(Shown<Renderer>().meshes.data(), meshes);
    EXPECT_FALSE(edited);
}

// The preview's image in the frame's draw list: the first one not showing the font atlas.
const ImDrawCmd* PreviewImage() {
    const ImDrawData* data = ImGui::GetDrawData();
    for (int list = 0; list < data->CmdListsCount; ++list) {
        for (const ImDrawCmd& command : data->CmdLists[list]->CmdBuffer) {
            // The first draw command not using the font atlas is taken as the preview, so this
            // relies on the preview being the only other image drawn.
            if (command.TextureId != ImGui::GetIO().Fonts->TexID) return &command;
        }
    }
    return nullptr;
}

TEST_F(GraphicsPropertyEditorsGLTest, ARendererPreviewShowsItsMeshInASquareOfHalfThePanel) {
    Show(SquareWithShader("unlit"));
    Open({}, "Preview");
    driver.Frame();
    const ImDrawCmd* image = PreviewImage();
    ASSERT_NE(image, nullptr);
    // The draw command's texture ID holds the GL texture name; the GL 4.5 queries below read its
    // size and pixels directly.
    const auto texture = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(image->TextureId));
    GLint width = 0;
    GLint height = 0;
    glGetTextureLevelParameteriv(texture, 0, GL_TEXTURE_WIDTH, &width);
    glGetTextureLevelParameteriv(texture, 0, GL_TEXTURE_HEIGHT, &height);
    // The panel is 500 wide less padding and two indents.
    EXPECT_EQ(width, height);
    EXPECT_GT(width, 180);
    EXPECT_LT(width, 250);
    // One RGBA byte quad per pixel, sized from the queried width and height.
    std::vector<glm::u8vec4> pixels(static_cast<std::size_t>(width * height));
    glGetTextureImage(texture, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      static_cast<GLsizei>(pixels.size() * sizeof(glm::u8vec4)), pixels.data());
    // The unit square fills the middle half of the camera's two units; the corners stay clear.
    EXPECT_EQ(pixels[static_cast<std::size_t>(height / 2 * width + width / 2)],
              glm::u8vec4(255, 255, 255, 255));
    // The first pixel is a corner, outside the square, and must stay fully transparent.
    EXPECT_EQ(pixels.front().a, 0);
}

TEST_F(GraphicsPropertyEditorsGLTest, PreviewsWithoutShaderOrMeshSayWhy) {
    // Neither a renderer without meshes nor one whose shader name is unknown may draw a preview
    // image, and neither may report an edit.
    for (Renderer renderer : {Renderer(), SquareWithShader("no such shader")}) {
        Show(renderer);
        Open({}, "Preview");
        driver.Frame();
        EXPECT_EQ(PreviewImage(), nullptr);
        EXPECT_FALSE(edited);
    }
}

TEST(PreviewSizes, NoSideOrWidthIsDividedByZero) {
    struct Side {
        float available;
        int side;
    };
    for (const Side& side : std::vector<Side>{
             {0.0f, 0}, {1.0f, 0}, {2.0f, 1}, {301.0f, 150}, {-5.0f, 0}, {std::nanf(""), 0}}) {
        EXPECT_EQ(RendererCustomProperty::PreviewSide(side.available), side.side) << side.available;
    }
    const Texture wide("wide", "", 1, 200, 100, 0, 0, 4);
    const Texture flat("flat", "", 1, 200, 0, 0, 0, 4);
    // The first texture's image width comes out at 200 for an available 100; the second texture,
    // with a zero where the first has 100, and a default texture both fall back to the available
    // 100 instead of dividing by zero.
    EXPECT_EQ(TextureEditorProperty::ImageWidth(wide, 100.0f), 200.0f);
    EXPECT_EQ(TextureEditorProperty::ImageWidth(flat, 100.0f), 100.0f);
    EXPECT_EQ(TextureEditorProperty::ImageWidth(Texture(), 100.0f), 100.0f);
}

}  // namespace
