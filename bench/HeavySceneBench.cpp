// Frames of scenes that hold far more than the shipped worlds, drawn by the render system onto the
// window as the game draws them, beside a plain loop over the same meshes onto the same window,
// measured alternately in the same run (each step followed by glFinish, so the GL work counts; the
// figures are medians):
//
// - One renderer of 4 by 4 units holding 20,000 meshes - handles of the stored "unit_square",
//   opaque or see-through, or each a unit square of its own - beside a loop that draws every mesh
//   with its own draw call, see-through ones without depth writes as the world pass draws them.
// - The game-over world with 100 records of the credit cards (the eleven cards in turn, stacked
//   where their archetypes put them) added to its file, beside the plain game-over world's frame
//   plus a loop that draws every card's quad with its own draw call.
//
// Needs a display (run under Xvfb) and the repository root as working directory.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <fstream>
#include <glm/gtc/type_ptr.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bench/FrameTiming.h"
#include "bench/LoadedWorld.h"
#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/UICenter.h"
#include "engine/graphics/UITransform.h"
#include "engine/graphics/UnitSquare.h"
#include "engine/graphics/ViewMath.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

// Draws the meshes with their material and model straight onto the cleared window, one draw call
// each: no systems, no batching.
class PlainLoop {
public:
    void Add(const Graphics::Material& material, const Graphics::Mesh& mesh, const glm::mat4& model,
             bool writesDepth) {
        draws.push_back({&material, &mesh, model, writesDepth});
    }

    void Draw(const glm::mat4& projection, const glm::mat4& view) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, Width, Height);
        glScissor(0, 0, Width, Height);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        ShaderManager::SetMat4OnAll("Projection", projection);
        ShaderManager::SetMat4OnAll("View", view);
        for (const MeshDraw& draw : draws) {
            const Graphics::Shader* shader = draw.material->GetShader();
            if (shader == nullptr || !shader->HasProgram()) continue;
            glUseProgram(shader->program);
            glUniformMatrix4fv(glGetUniformLocation(shader->program, "Model"), 1, GL_FALSE,
                               glm::value_ptr(draw.model));
            glDepthMask(draw.writesDepth ? GL_TRUE : GL_FALSE);
            Graphics::DrawToOutput(*draw.material, *draw.mesh, GL_TRIANGLES);
        }
        glDepthMask(GL_TRUE);
    }

private:
    struct MeshDraw {
        const Graphics::Material* material;
        const Graphics::Mesh* mesh;
        glm::mat4 model;
        bool writesDepth;
    };
    std::vector<MeshDraw> draws;
};

enum class MeshForm { StoredOpaque, StoredSeeThrough, OwnOpaque };

// A camera at the origin drawing onto the window and one sprite of 4 by 4 units in the middle of
// the view, whose renderer holds the given number of meshes.
struct ManyMeshScene {
    ManyMeshScene(int meshCount, MeshForm form)
        : system(world.GetEntityManager().GetEntityList(), world) {
        const Entity cameraEntity = world.CreateEntity();
        camera = world.AddComponent<Camera>(cameraEntity);
        cameraPosition = world.AddComponent<Position>(cameraEntity);

        const Entity sprite = world.CreateEntity();
        world.AddComponent<Position>(sprite);
        world.AddComponent<Scale>(sprite)->value = glm::vec3(4.0f, 4.0f, 1.0f);
        renderer = world.AddComponent<Renderer>(sprite);
        renderer->material.SetShader("unlit");
        if (form == MeshForm::StoredSeeThrough) {
            renderer->material.SetBlendMode(Graphics::BlendMode::Transparent);
            renderer->material.SetProperty("Color", Graphics::Color(1.0f, 1.0f, 1.0f, 0.5f));
        }
        renderer->material.SetTexture(0, TextureManager::GetTexture("WhiteTexture"));
        for (int index = 0; index < meshCount; ++index) {
            if (form != MeshForm::OwnOpaque) {
                renderer->SetMesh("unit_square", static_cast<std::size_t>(index));
                continue;
            }
            renderer->AddMesh();
            renderer->meshes.back().SetVertices(Graphics::UnitSquareVertices);
            renderer->meshes.back().SetIndices(Graphics::UnitSquareIndices);
        }
        matrix = world.GetComponent<LocalToWorldMatrix>(sprite);
        system.Update();  // makes the targets
        system.Update();
        glFinish();
    }
    ~ManyMeshScene() {
        system.Exit();
        GetMainCamera().Choose(nullptr);
    }

    World world{"Bench"};
    Graphics::RenderSystem system;
    Camera* camera = nullptr;
    Position* cameraPosition = nullptr;
    Renderer* renderer = nullptr;
    LocalToWorldMatrix* matrix = nullptr;
};

const char* const MeshFormNames[] = {"unit_square handles, opaque",
                                     "unit_square handles, see-through",
                                     "squares of their own, opaque"};

void OneRendererManyMeshes(benchmark::State& state) {
    const int meshCount = static_cast<int>(state.range(0));
    const auto form = static_cast<MeshForm>(state.range(1));
    ManyMeshScene scene(meshCount, form);
    PlainLoop plain;
    const bool writesDepth = form != MeshForm::StoredSeeThrough;
    for (const Graphics::Mesh& mesh : scene.renderer->meshes) {
        plain.Add(scene.renderer->material, mesh, scene.matrix->matrix, writesDepth);
    }
    const glm::mat4 projection = Camera::GetProjectionMatrixForAspect(
        *scene.camera, ViewMath::AspectRatio(glm::vec2(Width, Height)));
    const glm::mat4 view = Camera::GetViewMatrix(*scene.cameraPosition);

    const BesidePlain medians = TimeBesidePlain(
        state, [&] { scene.system.Update(); }, [&] { plain.Draw(projection, view); });
    state.SetLabel(MeshFormNames[state.range(1)]);
    state.counters["frame ms"] = medians.frame;
    state.counters["plain ms"] = medians.plain;
    state.counters["ratio"] = medians.plain > 0.0 ? medians.frame / medians.plain : 0.0;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shipped game-over world with records of the credit cards ("Credits1" to "Credits11" in
// turn) added to the front of its entity list, written beside the shipped worlds' folder.
std::string GameOverWithCredits(int records) {
    static const char* const Cards[] = {"Credits1",  "Credits2",  "Credits3", "Credits4",
                                        "Credits5",  "Credits6",  "Credits7", "Credits8",
                                        "Credits09", "Credits10", "Credits11"};
    std::string text = ReadText("assets/Worlds/GameOver.world");
    const std::string list = "\"Entities\": [";
    std::string added;
    for (int record = 0; record < records; ++record) {
        added += std::string("{\"Is Archetype?\": true, \"Entity Name\": \"") +
                 Cards[record % std::size(Cards)] + "\", \"Data\": []},";
    }
    text.insert(text.find(list) + list.size(), added);
    const std::string path = "bench-gameover-credits.world";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void GameOverCredits(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const double plainGameOver = [] {
        LoadedWorld plainWorld("assets/Worlds/GameOver.world");
        return plainWorld.Ready() ? Median(plainWorld.FrameTimes(20)) : 0.0;
    }();
    const std::string path = GameOverWithCredits(records);
    LoadedWorld scene(path);
    std::remove(path.c_str());
    const Entity cameraEntity = scene.world.GetEntityByName("Camera");
    const UICenter* centre = scene.world.GetComponent<UICenter>(cameraEntity);
    if (!scene.Ready() || centre == nullptr) {
        state.SkipWithError("the game-over world or its camera could not be loaded");
        return;
    }

    PlainLoop cards;
    scene.world.GetEntityManager().GetEntityList().ForEach<Renderer, UITransform>(
        [&](Entity, Renderer* renderer, UITransform* transform) {
            if (renderer->GetMeshCount() > 0) {
                cards.Add(renderer->material, renderer->GetMesh(0), transform->GetMatrix(), true);
            }
        });
    const glm::mat4 projection =
        ViewMath::OrthographicProjection(centre->viewHeight, ViewMath::AspectRatio({Width, Height}),
                                         scene.camera->zNear, scene.camera->zFar);
    const glm::mat4 view = ViewMath::ViewFrom(glm::vec3(centre->value, 0.0f));

    const BesidePlain medians = TimeBesidePlain(
        state, [&] { scene.world.Update(); }, [&] { cards.Draw(projection, view); });
    const double plain = plainGameOver + medians.plain;
    state.counters["frame ms"] = medians.frame;
    state.counters["game over ms"] = plainGameOver;
    state.counters["cards loop ms"] = medians.plain;
    state.counters["ratio"] = plain > 0.0 ? medians.frame / plain : 0.0;
}

}  // namespace

BENCHMARK(OneRendererManyMeshes)
    ->Args({20000, static_cast<int>(MeshForm::StoredOpaque)})
    ->Args({20000, static_cast<int>(MeshForm::StoredSeeThrough)})
    ->Args({20000, static_cast<int>(MeshForm::OwnOpaque)})
    ->ArgNames({"meshes", "form"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(GameOverCredits)
    ->Arg(100)
    ->ArgName("records")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!Graphics::Init(Width, Height, "Heavy scene benchmark")) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Graphics::Exit();
    return 0;
}
