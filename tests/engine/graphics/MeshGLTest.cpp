/*
 * Tests the mesh store and mesh handles against a live GL context. It covers the built-in unit
 * square, lookups of names that are not stored, handles that share one set of buffers, unique
 * meshes with drawn names, forgetting stored meshes, freeing GPU data with the last handle, and a
 * renderer's list of meshes. The fixture brings graphics up before it takes the resource stores.
 * Before each call whose log message a test checks, the earlier log text is taken and thrown away,
 * so the search sees only that call's output.
 */
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/graphics/MeshManager.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/UnitSquare.h"
#include "support/GraphicsTestEnvironment.h"
#include "support/ScopedResourceStores.h"

namespace {

using Graphics::Mesh;
using Graphics::Vertex;

class MeshGLTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // This must follow GraphicsTest::SetUp, since the stores are taken from graphics already
        // started.
        stores.emplace();
    }
    // Taken once graphics are up, with their built-in meshes.
    std::optional<ScopedResourceStores> stores;
};

// Builds count vertices whose x position is their own index, so data read back shows which vertex
// landed where. For example, Vertices(4)[1].position.x is 1.
std::vector<Vertex> Vertices(int count) {
    std::vector<Vertex> vertices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) vertices[i].position = glm::vec3(static_cast<float>(i), 0, 0);
    return vertices;
}

// A handle from GetMesh is neither the owner nor unique, while the entry kept in the store owns
// the buffers. The data read back equals the UnitSquare tables: six indices and four vertices.
TEST_F(MeshGLTest, UnitSquareIsStoredAndReadsBack) {
    const Mesh square = MeshManager::GetMesh("unit_square");
    EXPECT_EQ(square.GetIndexCount(), 6u);
    EXPECT_FALSE(square.IsOwner());
    EXPECT_FALSE(square.IsUnique());
    EXPECT_TRUE(MeshManager::GetMeshes().at("unit_square").IsOwner());
    EXPECT_EQ(square.GetIndices(), Graphics::UnitSquareIndices);
    const std::vector<Vertex> vertices = square.GetVertices();
    ASSERT_EQ(vertices.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(vertices[i].position, Graphics::UnitSquareVertices[i].position);
        EXPECT_EQ(vertices[i].uv, Graphics::UnitSquareVertices[i].uv);
    }

    // Discards earlier log text so that the find below sees only what AddMesh logged.
    TakeLogText();
    // The name is taken, so AddMesh hands back the stored square's buffers rather than a mesh of
    // these three vertices.
    const Mesh again = MeshManager::AddMesh("unit_square", Vertices(3), {0, 1, 2});
    EXPECT_TRUE(again.SharesBuffersWith(square));
    EXPECT_NE(TakeLogText().find("MeshManager: Mesh with name unit_squarealready exists."),
              std::string::npos);
}

// A name not in the store gives a handle with vertex array 0 and no indices.
TEST_F(MeshGLTest, MissingNamesGiveEmptyHandlesThatRefuseData) {
    TakeLogText();
    Mesh missing = MeshManager::GetMesh("nothing");
    EXPECT_NE(TakeLogText().find("MeshManager: Mesh named nothing is not found."),
              std::string::npos);
    EXPECT_EQ(missing.GetIndexCount(), 0u);
    EXPECT_EQ(missing.GetVertexArray(), 0u);
    // Both setters refuse the empty handle and only log an error, so the counts and data stay
    // empty.
    missing.SetVertices(Vertices(3));
    missing.SetIndices({0, 1, 2});
    const std::string log = TakeLogText();
    EXPECT_NE(log.find("Mesh Error: Cant change vertices!"), std::string::npos);
    EXPECT_NE(log.find("Mesh Error: Cant change indices!"), std::string::npos);
    EXPECT_EQ(missing.GetIndexCount(), 0u);
    EXPECT_TRUE(missing.GetVertices().empty());
}

// A unique mesh starts empty, and a copy of it is still unique, sharing the same buffers. So data
// set through copy is read back through unique.
TEST_F(MeshGLTest, CopiesShareDataAndStorageOnlyGrows) {
    Mesh unique = MeshManager::CreateUniqueMesh();
    EXPECT_TRUE(unique.IsUnique());
    EXPECT_FALSE(unique.IsOwner());
    EXPECT_EQ(unique.GetIndexCount(), 0u);
    Mesh copy = unique;
    EXPECT_TRUE(copy.IsUnique());

    // Counts of 6, then 4, then 6: the index count follows each set exactly, whether it shrinks or
    // grows.
    for (std::size_t count : {6u, 4u, 6u}) {
        std::vector<std::uint32_t> indices(count);
        for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint32_t>(i);
        copy.SetIndices(indices);
        EXPECT_EQ(unique.GetIndexCount(), count);
        EXPECT_EQ(unique.GetIndices(), indices);
    }
    copy.SetVertices(Vertices(4));
    // The two new vertices overwrite the first two with the same positions, 0 and 1. Because
    // storage keeps four vertices, vertices[1].x stays 1.
    copy.SetVertices(Vertices(2));
    const std::vector<Vertex> vertices = unique.GetVertices();
    ASSERT_EQ(vertices.size(), 4u);  // storage kept at 4 vertices
    EXPECT_EQ(vertices[1].position.x, 1.0f);
    // Setting vertices leaves the index count of the last SetIndices as it was.
    EXPECT_EQ(unique.GetIndexCount(), 6u);
}

// Seeding with 99 again repeats the random sequence the stored name was drawn from. The unique
// mesh must still avoid that name and leave the stored mesh untouched.
TEST_F(MeshGLTest, UniqueNamesNeverTakeAStoredName) {
    std::srand(99);
    const std::string drawn = std::to_string(std::rand());
    const Mesh stored = MeshManager::AddMesh(drawn, Vertices(3), {0, 1, 2});
    std::srand(99);
    const Mesh unique = MeshManager::CreateUniqueMesh();
    EXPECT_NE(unique.GetName(), drawn);
    // A mesh added under a chosen name is not counted as unique.
    EXPECT_FALSE(MeshManager::GetMeshes().at(drawn).IsUnique());
    EXPECT_EQ(MeshManager::GetMesh(drawn).GetIndexCount(), 3u);
}

// StoreMesh refuses a taken name and keeps the first mesh, so its index count stays 3.
// ForgetMeshes given only the unique names drops those and keeps the built-in square and the
// stored mesh.
TEST_F(MeshGLTest, ForgettingTheUniqueMeshesKeepsTheOthers) {
    const Mesh unique = MeshManager::CreateUniqueMesh();
    ASSERT_TRUE(MeshManager::StoreMesh(Mesh(Vertices(3), {0, 1, 2}, "from a world file")));
    EXPECT_FALSE(MeshManager::StoreMesh(Mesh(Vertices(1), {0}, "from a world file")));
    EXPECT_EQ(MeshManager::GetUniqueMeshNames().count(unique.GetName()), 1u);
    MeshManager::ForgetMeshes(MeshManager::GetUniqueMeshNames());
    EXPECT_EQ(MeshManager::GetMeshes().count(unique.GetName()), 0u);
    EXPECT_EQ(MeshManager::GetMeshes().count("unit_square"), 1u);
    EXPECT_EQ(MeshManager::GetMesh("from a world file").GetIndexCount(), 3u);
    // The handle still held keeps working.
    EXPECT_TRUE(glIsVertexArray(unique.GetVertexArray()));
}

// The vertex array outlives made and copy being replaced by empty meshes while last still holds
// it. It is deleted only when last leaves its scope.
TEST_F(MeshGLTest, GPUDataGoesWithTheLastHandle) {
    GLuint vertexArray = 0;
    {
        Mesh made(Vertices(3), {0, 1, 2}, "outside the store");
        EXPECT_TRUE(made.IsOwner());
        vertexArray = made.GetVertexArray();
        Mesh copy = made;
        {
            const Mesh last = copy;
            made = Mesh();
            copy = Mesh();
            EXPECT_TRUE(glIsVertexArray(vertexArray));
            EXPECT_EQ(last.GetIndexCount(), 3u);
        }
    }
    EXPECT_FALSE(glIsVertexArray(vertexArray));
}

// AddMesh appends a fresh unique mesh with no indices, and InsertMesh puts a stored mesh before
// the given index.
TEST_F(MeshGLTest, RendererMeshes) {
    Renderer renderer;
    renderer.AddMesh();
    ASSERT_EQ(renderer.GetMeshCount(), 1u);
    EXPECT_TRUE(renderer.GetMesh(0).IsUnique());
    EXPECT_EQ(renderer.GetMesh(0).GetIndexCount(), 0u);
    const std::string firstUnique = renderer.GetMesh(0).GetName();

    renderer.InsertMesh("unit_square", 0);
    ASSERT_EQ(renderer.GetMeshCount(), 2u);
    EXPECT_EQ(renderer.GetMesh(0).GetName(), "unit_square");
    EXPECT_EQ(renderer.GetMesh(1).GetName(), firstUnique);

    // SetMesh replaces the mesh at an index in range. An index past the end appends a single mesh:
    // index 5 on a list of two gives three, not six.
    renderer.SetMesh("unit_square", 1);
    EXPECT_EQ(renderer.GetMeshCount(), 2u);
    EXPECT_EQ(renderer.GetMesh(1).GetIndexCount(), 6u);
    renderer.SetMesh("unit_square", 5);
    EXPECT_EQ(renderer.GetMeshCount(), 3u);

    renderer.ClearMeshes();
    EXPECT_EQ(renderer.GetMeshCount(), 0u);
    renderer.AddMesh();
    EXPECT_EQ(renderer.GetMeshCount(), 1u);
    // After ClearMeshes, a new unique mesh is drawn a different name from the first one.
    EXPECT_NE(renderer.GetMesh(0).GetName(), firstUnique);
}

}  // namespace
