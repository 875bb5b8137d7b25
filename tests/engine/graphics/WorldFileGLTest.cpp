/*
 * Checks world files and the serialized forms of meshes, materials, textures and post-processing
 * passes, with a live graphics context. The fixture starts graphics, opens scoped resource stores
 * and moves into a temporary folder holding a copy of the repository's test assets, so saves land
 * in that copy. Tests load with World::LoadWorld, save with SaveWorldFile and round-trip single
 * values with the Write and Read helpers. They compare the text and the resource stores.
 * DerivedRenderSystem is registered so a world can list a subclass of RenderSystem.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/VariantSerialization.h"
#include "engine/core/World.h"
#include "engine/graphics/BloomPostProcessing.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSerialization.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/VignettePostProcessing.h"
#include "engine/graphics/WorldFile.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/ScopedResourceStores.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"
#include "support/TestComponents.h"
#include "support/TextFiles.h"
#include "support/VariantText.h"

// A world's own render system, derived from the engine's: it draws all the same.
class DerivedRenderSystem : public Graphics::RenderSystem {
public:
    using Graphics::RenderSystem::RenderSystem;
    // Naming the base lets rttr treat DerivedRenderSystem as a RenderSystem.
    RTTR_ENABLE(Graphics::RenderSystem)
};

// Registers the class under the name a world's systems list uses.
RTTR_REGISTRATION {
    REGISTER_SYSTEM(DerivedRenderSystem, "DerivedRenderSystem");
}

namespace {

namespace fs = std::filesystem;
using Graphics::Mesh;
using Graphics::Vertex;

// Graphics start in the repository (for "Shaders"); the test then works in a copy of the test
// asset tree.
class WorldFileGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // The stores open after GraphicsTest::SetUp, so the built-in meshes made there already
        // exist.
        stores.emplace();
        // Taken before the working directory changes, while the path still points into the
        // repository.
        const fs::path data = fs::current_path() / "tests/data/assets";
        workingDirectory = std::make_unique<ScopedWorkingDirectory>(folder.Path());
        // The target is relative, so the copy goes into the temporary folder, which is now the
        // working directory.
        fs::copy(data, "assets", fs::copy_options::recursive);
        // Drains what setup logged so each test sees only its own output.
        TakeLogText();
    }

    // Taken once graphics are up (with their built-in meshes); gone after the world.
    std::optional<ScopedResourceStores> stores;
    TemporaryFolder folder;
    std::unique_ptr<ScopedWorkingDirectory> workingDirectory;
    // Members are destroyed in reverse order. The world goes first, then the working directory is
    // restored, then the folder goes, and the stores go last.
    World world{"Hello"};
};

}  // namespace

TEST_F(WorldFileGLTest, ShippedTestWorldLoadsAndSavesLoadsAndSavesByteIdentically) {
    const std::string path = "assets/Worlds/TestWorld.world";
    ASSERT_TRUE(world.LoadWorld(path));
    // The load must log no error.
    EXPECT_EQ(TakeLogText().find("[error]"), std::string::npos);

    const Renderer* sprite = world.GetComponent<Renderer>(world.GetEntityByName("Sprite"));
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->meshes.size(), 1u);
    // The sprite's mesh uses the store's unit_square buffers rather than geometry of its own.
    EXPECT_TRUE(sprite->meshes[0].SharesBuffersWith(MeshManager::GetMeshes().at("unit_square")));
    ASSERT_NE(sprite->material.GetShader(), nullptr);
    EXPECT_EQ(sprite->material.GetShader()->name, "unlit");
    EXPECT_EQ(sprite->material.GetBlendMode(), Graphics::BlendMode::Transparent);
    EXPECT_EQ(sprite->material.GetTexture(0).GetName(), "Crate");
    // The file names the texture "Crate", while its path points into the asset copy.
    EXPECT_EQ(sprite->material.GetTexture(0).GetPath(), "assets/Art/Crate.png");
    const Entity spark = world.GetEntityByName("Spark");
    ASSERT_NE(spark, InvalidEntity);
    EXPECT_EQ(world.GetComponent<Position>(spark)->value, glm::vec3(1.5f, -2.0f, 0.0f));
    const Entity viewer = world.GetEntityByName("Main Camera");
    ASSERT_NE(world.GetComponent<Camera>(viewer), nullptr);
    EXPECT_TRUE(world.GetComponent<Camera>(viewer)->IsMainCamera());
    ASSERT_NE(world.GetComponent<PostProcessingComponent>(viewer), nullptr);
    EXPECT_NE(
        world.GetComponent<PostProcessingComponent>(viewer)->GetPass<VignettePostProcessing>(),
        nullptr);

    ASSERT_TRUE(SaveWorldFile(world, "saved.world"));
    ASSERT_TRUE(world.LoadWorld("saved.world"));
    ASSERT_TRUE(SaveWorldFile(world, "again.world"));
    // The first save may differ from the shipped file's layout. The second and third saves, each
    // made from a load of the save before, must match byte for byte.
    EXPECT_EQ(ReadText("again.world"), ReadText("saved.world"));
    EXPECT_EQ(TakeLogText().find("[error]"), std::string::npos);
}

// A world in which no system runs, or none draws (a render system of its own draws), loads as its
// file asks, but shows nothing: said once, at the load, naming the world and its file, in both
// build forms; its frames say no more.
TEST_F(WorldFileGLTest, AWorldThatCannotShowAnythingLoadsAndIsSaidToOnce) {
    const std::string shipped = ReadText("assets/Worlds/TestWorld.world");
    // The shipped world must hold this exact empty list. Otherwise find gives npos and replace
    // throws std::out_of_range.
    const std::string emptyList = "\"Systems\": []";
    const std::string noSystem =
        "World Test World (listed.world): no system to run (its systems list is empty or names "
        "none that exists); nothing moves or draws\n";
    const std::string noRenderSystem =
        "World Test World (listed.world): no RenderSystem in its systems list; nothing is drawn "
        "and the screen stays black\n";
    // A list naming only unknown systems counts as empty, and a ParticleSystem alone runs but
    // draws nothing. A RenderSystem, derived or not, leaves stderr empty.
    const struct {
        const char* systems;
        const std::string& said;
    } cases[] = {{"[]", noSystem},
                 {"[\"NoSuchSystem\"]", noSystem},
                 {"[\"ParticleSystem\"]", noRenderSystem},
                 {"[\"ParticleSystem\", \"NoSuchSystem\"]", noRenderSystem},
                 {"[\"RenderSystem\"]", ""},
                 {"[\"DerivedRenderSystem\"]", ""},
                 {"[\"ParticleSystem\", \"RenderSystem\"]", ""}};
    for (const auto& listed : cases) {
        SCOPED_TRACE(listed.systems);
        std::string text = shipped;
        // Splices each case's list in place of the empty one.
        text.replace(text.find(emptyList), emptyList.size(),
                     std::string("\"Systems\": ") + listed.systems);
        WriteText("listed.world", text);
        // Captures stderr across the load and three frames, so a message repeated every frame
        // would show in the text.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(world.LoadWorld("listed.world"));
        for (int frame = 0; frame < 3; ++frame) world.Update();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), listed.said);
        // The name comes from the file and replaces the fixture's "Hello", even when nothing can
        // run.
        EXPECT_EQ(world.GetName(), "Test World");
        EXPECT_TRUE(world.GetEntityByName("Sprite").IsValid());
    }
}

TEST_F(WorldFileGLTest, MeshFormsRoundTrip) {
    const std::vector<Vertex> vertices = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}},
        {{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.5f}},
        {{0.0f, 1.0f, 0.5f}, {0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.25f}},
    };
    // Only the mesh store's own entries own their geometry, so only the world file writes it.
    std::ostringstream text;
    {
        // The archive writes its closing braces when destroyed, so the text is read only after
        // this scope ends.
        cereal::JSONOutputArchive archive(text);
        // SaveMeshObject writes into a node named "value0", in the position a variant's value
        // takes.
        archive.setNextName("value0");
        archive.startNode();
        Graphics::SaveMeshObject(archive, Mesh(vertices, {0, 1, 2}, "Triangle"));
        archive.finishNode();
    }
    const std::string geometryForm = text.str();
    // The vertex colour is written as named x, y, z and w fields.
    EXPECT_NE(geometryForm.find(R"("Vertex Color": {
                    "x": 0.0,
                    "y": 1.0,
                    "z": 0.0,
                    "w": 0.5
                })"),
              std::string::npos);
    // Takes everything after the first ": ", which is the mesh object, and wraps it with the type
    // tag Read expects.
    const rttr::variant geometry =
        Read(R"({"value0": {"type": "Graphics::Mesh", "Graphics::Mesh": )" +
             geometryForm.substr(geometryForm.find(": ") + 2) + "}");
    ASSERT_TRUE(geometry.is_type<Mesh>());
    const Mesh& copy = geometry.get_value<Mesh>();
    EXPECT_EQ(copy.GetName(), "Triangle");
    EXPECT_EQ(copy.GetIndices(), (std::vector<std::uint32_t>{0, 1, 2}));
    ASSERT_EQ(copy.GetVertices().size(), 3u);
    EXPECT_EQ(copy.GetVertices()[2].position, vertices[2].position);
    EXPECT_EQ(copy.GetVertices()[1].color, vertices[1].color);

    // A copy of geometry the store does not hold, as an entity made from an archetype carrying
    // its own mesh has, keeps its geometry: its name alone would read back as nothing.
    const Mesh instance = copy;
    // A copy does not own its buffers, so it is not the store's own entry.
    ASSERT_FALSE(instance.IsOwner());
    const Mesh readBack = Read(Write(instance)).get_value<Mesh>();
    EXPECT_EQ(readBack.GetName(), "Triangle");
    EXPECT_EQ(readBack.GetIndices(), (std::vector<std::uint32_t>{0, 1, 2}));

    const Mesh square = MeshManager::GetMesh("unit_square");
    // A stored mesh is written by its name only.
    EXPECT_NE(Write(square).find(R"("Graphics::Mesh": {
            "value0": "unit_square")"),
              std::string::npos);
    // Reading that name back gives the store's buffers.
    EXPECT_TRUE(Read(Write(square)).get_value<Mesh>().SharesBuffersWith(square));

    const rttr::variant unique = Read(Write(MeshManager::CreateUniqueMesh()));
    // A unique mesh reads back as a unique mesh.
    EXPECT_TRUE(unique.get_value<Mesh>().IsUnique());

    // Clears the log so the next check sees only the missing mesh's message.
    TakeLogText();
    const rttr::variant missing =
        Read(R"({"value0": {"type": "Graphics::Mesh", "Graphics::Mesh": {"value0": "Nowhere"}}})");
    // An unknown name reads back as a mesh with no buffers, and a message is logged.
    EXPECT_FALSE(missing.get_value<Mesh>().HasBuffers());
    EXPECT_NE(TakeLogText().find("Nowhere is not found"), std::string::npos);

    // Index 0 with no vertices is refused by throwing.
    EXPECT_THROW(Read(R"({"value0": {"type": "Graphics::Mesh", "Graphics::Mesh": {
        "vertex": [], "index": [0], "value0": "Broken"}}})"),
                 cereal::Exception);
}

TEST_F(WorldFileGLTest, MaterialAndTextureFormsRoundTrip) {
    Renderer renderer;
    renderer.SetMesh("unit_square", 0);
    renderer.material.SetShader("unlit");
    renderer.material.SetBlendMode(Graphics::BlendMode::Additive);
    renderer.material.SetProperty("Color", Graphics::Color(0.5f, 0.25f, 1.0f, 0.75f));
    // The texture is fetched by path, so its name is that path rather than the "Crate" a world
    // file gives it.
    renderer.material.SetTexture(0, TextureManager::GetTexture("assets/Art/Crate.png"));

    const std::string saved = Write(renderer);
    const rttr::variant loaded = Read(saved);
    ASSERT_TRUE(loaded.is_type<Renderer>());
    const Graphics::Material& material = loaded.get_value<Renderer>().material;
    EXPECT_EQ(material.GetBlendMode(), Graphics::BlendMode::Additive);
    EXPECT_EQ(material.GetShader(), renderer.material.GetShader());
    EXPECT_EQ(material.GetTexture(0).GetName(), "assets/Art/Crate.png");
    // Writing the loaded renderer reproduces the saved text exactly.
    EXPECT_EQ(Write(loaded), saved);

    const rttr::variant missing = Read(R"({"value0": {"type": "Texture", "Texture": {
        "value0": "assets/Art/Nothing.png"}}})");
    ASSERT_TRUE(missing.is_type<Texture>());
    // A texture whose file is missing reads back as the error texture.
    EXPECT_EQ(missing.get_value<Texture>().GetName(), "ErrorTexture");

    // Without "Render Type" first the material stays opaque; unknown properties are skipped.
    const rttr::variant tolerant = Read(R"({"value0": {"type": "Graphics::Material",
        "Graphics::Material": {"shaderName": "unlit",
        "Gone": {"type": "float", "float": 1.0},
        "Color": {"type": "Color", "r": {"type": "float", "float": 0.5}}}}})");
    const auto& material2 = tolerant.get_value<Graphics::Material>();
    EXPECT_EQ(material2.GetBlendMode(), Graphics::BlendMode::Opaque);
    EXPECT_EQ(material2.GetShader()->name, "unlit");
    // The colour's other fields are absent from the text, and only r, 0.5, is checked.
    EXPECT_EQ(std::static_pointer_cast<Graphics::MaterialProperty<Graphics::Color>>(
                  material2.GetProperty("Color"))
                  ->value.r,
              0.5f);
}

TEST_F(WorldFileGLTest, StoredMeshesAndTexturesTravelWithTheWorld) {
    // Three default vertices with indices 0, 1, 2 put a named mesh in the store. Fetching the
    // asset's texture puts it in the texture store.
    MeshManager::AddMesh("Triangle", {{}, {}, {}}, {0, 1, 2});
    TextureManager::GetTexture("assets/Art/Crate.png");
    ASSERT_TRUE(SaveWorldFile(world, "first.world"));
    const std::string first = ReadText("first.world");
    // The last index appears as "value2": 2, and the texture is listed by its path as both key and
    // value.
    EXPECT_NE(first.find(R"("value2": 2)"), std::string::npos);
    EXPECT_NE(first.find(R"("assets/Art/Crate.png": "assets/Art/Crate.png")"), std::string::npos);

    ASSERT_TRUE(world.LoadWorld("first.world"));
    // After the load, the texture counts among the world's textures.
    EXPECT_EQ(TextureManager::GetWorldTextures().count("assets/Art/Crate.png"), 1u);
    ASSERT_TRUE(SaveWorldFile(world, "second.world"));
    // Saving the reloaded world gives the first file back unchanged.
    EXPECT_EQ(ReadText("second.world"), first);
}

// The camera's record is read first, so the records that follow must not move it.
TEST_F(WorldFileGLTest, LoadedMainCameraStaysTheMainCamera) {
    // The camera's entity is made first, so the test expects it at Entity(0) after the reload,
    // with five more entities after it.
    const Entity viewer = world.CreateEntity();
    world.AddComponent<TestMatrix>(viewer);
    world.AddComponent<Camera>(viewer)->SetMainCamera(true);
    for (int index = 0; index < 5; ++index) world.AddComponent<TestMatrix>(world.CreateEntity());
    ASSERT_TRUE(SaveWorldFile(world, "camera.world"));

    ASSERT_TRUE(world.LoadWorld("camera.world"));
    const Camera* camera = world.GetComponent<Camera>(Entity(0));
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->IsMainCamera());
}

TEST_F(WorldFileGLTest, PassListsRoundTripInOrder) {
    PostProcessingComponent effects;
    static_cast<VignettePostProcessing*>(effects.AddPass(rttr::type::get<VignettePostProcessing>()))
        ->intensity = 0.25f;
    static_cast<BloomPostProcessing*>(effects.AddPass(rttr::type::get<BloomPostProcessing>()))
        ->exposure = 2.0f;
    // UI passes live in their own list, apart from the main passes.
    effects.AddUIPass(rttr::type::get<VignettePostProcessing>());

    const std::string saved = Write(effects);
    // Passes are written in the order they were added, each with its type name and its fields.
    EXPECT_NE(saved.find(R"("PostProcessingComponent": {
            "Passes": [
                {
                    "type": "VignettePostProcessing",
                    "intensity": {
                        "type": "float",
                        "float": 0.25
                    }
                },)"),
              std::string::npos);
    const rttr::variant loaded = Read(saved);
    ASSERT_TRUE(loaded.is_type<PostProcessingComponent>());
    const auto& copy = loaded.get_value<PostProcessingComponent>();
    ASSERT_EQ(copy.passes.size(), 2u);
    ASSERT_EQ(copy.uiPasses.size(), 1u);
    ASSERT_NE(copy.GetPass<VignettePostProcessing>(), nullptr);
    EXPECT_EQ(copy.GetPass<VignettePostProcessing>()->intensity, 0.25f);
    ASSERT_NE(copy.GetPass<BloomPostProcessing>(), nullptr);
    EXPECT_EQ(copy.GetPass<BloomPostProcessing>()->exposure, 2.0f);
    // Each pass is held as a shared_ptr of its own type, with Bloom second as it was added.
    EXPECT_EQ(copy.passes[1].get_type(), rttr::type::get<std::shared_ptr<BloomPostProcessing>>());
    EXPECT_NE(copy.GetUIPass<VignettePostProcessing>(), nullptr);
    EXPECT_EQ(Write(loaded), saved);
}

// A pass of a kind this build lacks is dropped with a warning, and the file saved after it still
// reads.
TEST_F(WorldFileGLTest, UnknownPassKindIsSkippedAndNotWrittenBack) {
    const rttr::variant loaded = Read(R"({"value0": {"type": "PostProcessingComponent",
        "PostProcessingComponent": {
            "Passes": [{"type": "FuturePass", "strength": {"type": "float", "float": 1.0}},
                       {"type": "VignettePostProcessing"}],
            "UI Passes": []}}})");
    // The unknown kind and its fields are skipped with a logged warning, and the pass after it is
    // still read.
    EXPECT_NE(TakeLogText().find("pass type FuturePass is not known"), std::string::npos);
    ASSERT_TRUE(loaded.is_type<PostProcessingComponent>());
    EXPECT_NE(loaded.get_value<PostProcessingComponent>().GetPass<VignettePostProcessing>(),
              nullptr);

    const rttr::variant again = Read(Write(loaded));
    ASSERT_TRUE(again.is_type<PostProcessingComponent>());
    // Writing back keeps only the known pass.
    EXPECT_EQ(again.get_value<PostProcessingComponent>().passes.size(), 1u);
}

// Each fixture is refused after some of the new world's resources were made: its textures and
// meshes, a main camera and a unique mesh (at its last entity), or a mesh index past the vertices.
TEST_F(WorldFileGLTest, RefusedWorldLeavesTheRunningWorldAndItsResourcesAsTheyWere) {
    // Records the running world's camera, resource names and sprite renderer before any refused
    // load.
    ASSERT_TRUE(world.LoadWorld("assets/Worlds/TestWorld.world"));
    Camera* camera = world.GetComponent<Camera>(world.GetEntityByName("Main Camera"));
    const std::set<std::string> textures = ScopedResourceStores::WorldTextureNames();
    const std::set<std::string> meshes = ScopedResourceStores::MeshNames();
    const Renderer* sprite = world.GetComponent<Renderer>(world.GetEntityByName("Sprite"));

    const struct {
        const char* fixture;
        const char* reason;
    } cases[] = {{"refused_at_last_entity.world", "does not fit a float"},
                 {"mesh_index_past_vertices.world", "index"}};
    for (const auto& refused : cases) {
        // The fixtures come from the repository, which was the working directory before the
        // switch.
        fs::copy_file(workingDirectory->Previous() / "tests/data/hostile" / refused.fixture,
                      refused.fixture, fs::copy_options::overwrite_existing);
        testing::internal::CaptureStderr();
        // LoadWorld returns false and writes its reason to stderr.
        EXPECT_FALSE(world.LoadWorld(refused.fixture));
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_NE(error.find(std::string("Cannot load the world ") + refused.fixture),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(refused.reason), std::string::npos) << error;

        EXPECT_EQ(world.GetName(), "Test World");
        EXPECT_EQ(world.GetComponent<Renderer>(world.GetEntityByName("Sprite")), sprite);
        EXPECT_EQ(world.GetEntityByName("Other Camera"), InvalidEntity);
        // The main camera must still be the running world's camera.
        EXPECT_EQ(GetMainCamera().GetCamera(), camera) << refused.fixture;
        EXPECT_EQ(ScopedResourceStores::WorldTextureNames(), textures) << refused.fixture;
        EXPECT_EQ(ScopedResourceStores::MeshNames(), meshes) << refused.fixture;
    }
    // The sprite's texture must still be bound to its own image rather than the error texture.
    EXPECT_NE(TextureManager::BoundID(sprite->material.GetTexture(0)),
              TextureManager::GetTexture("ErrorTexture")->GetID());
}

// The new world's textures and meshes stay; the old world's go unless the new one uses them.
TEST_F(WorldFileGLTest, LoadKeepsWhatTheNewWorldUsesAndReleasesTheRest) {
    ASSERT_TRUE(world.LoadWorld("assets/Worlds/TestWorld.world"));
    std::string accepted =
        ReadText((workingDirectory->Previous() / "tests/data/hostile/refused_at_last_entity.world")
                     .string());
    // 1e39 exceeds the largest float, about 3.4e38, and replacing it with 1.0 makes the same world
    // acceptable.
    accepted.replace(accepted.find("1e39"), 4, "1.0");
    WriteText("accepted.world", accepted);
    // Collects the names of the running world's unique meshes before the new load.
    const std::set<std::string> unique = [] {
        const auto names = MeshManager::GetUniqueMeshNames();
        return std::set<std::string>(names.begin(), names.end());
    }();

    ASSERT_TRUE(world.LoadWorld("accepted.world")) << TakeLogText();
    // Only the new world's texture remains.
    EXPECT_EQ(ScopedResourceStores::WorldTextureNames(), std::set<std::string>{"Other"});
    const Renderer* sprite = world.GetComponent<Renderer>(world.GetEntityByName("Unique Sprite"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(TextureManager::BoundID(sprite->material.GetTexture(0)),
              TextureManager::FindWorldTexture("Other")->GetID());
    ASSERT_EQ(sprite->meshes.size(), 2u);
    // The sprite's first mesh is held in the store.
    EXPECT_TRUE(MeshManager::GetMeshes().count(sprite->meshes[0].GetName()));
    EXPECT_EQ(MeshManager::GetMesh("hostile_triangle").GetIndexCount(), 3u);
    // The old world's unique meshes were released.
    for (const std::string& name : unique) EXPECT_EQ(MeshManager::GetMeshes().count(name), 0u);
    // The new world's camera became the main camera.
    EXPECT_TRUE(world.GetComponent<Camera>(world.GetEntityByName("Other Camera"))->IsMainCamera());
}
