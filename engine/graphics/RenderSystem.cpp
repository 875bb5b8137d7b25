#include "engine/graphics/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/FrameTime.h"
#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Position.h"
#include "engine/core/Registration.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scale.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/BuildSkeletonMesh.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/InterfaceCover.h"
#include "engine/graphics/MainCamera.h"
#include "engine/graphics/ParticleLimits.h"
#include "engine/graphics/ParticleSystemComponent.h"
#include "engine/graphics/PostProcessingComponent.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/UICenter.h"
#include "engine/graphics/UITransform.h"
#include "engine/graphics/ViewMath.h"

namespace Graphics {

namespace {

constexpr int RenderSystemOrder = 100;
const glm::vec4 Transparent(0.0f);

void BindTarget(const RenderTexture& target, glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.GetFramebuffer());
    glViewport(0, 0, size.x, size.y);
}

// Depth only: the colour the output holds stays under the frame. The output is let go as every
// draw lets go of its target: a frame that draws nothing must not leave the next user of the
// default framebuffer (the editor's interface) drawing into this one. The unused stencil goes with
// the depth, so the shared buffer is cleared whole (Window::Clear).
void ClearDepth(std::uint32_t framebuffer, glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    glScissor(0, 0, size.x, size.y);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// What an interface layer turned wholly opaque black shows when laid over the output.
void ClearToOpaqueBlack(std::uint32_t framebuffer, glm::ivec2 size) {
    static const GLfloat OpaqueBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    glScissor(0, 0, size.x, size.y);
    glEnable(GL_SCISSOR_TEST);
    glClearBufferfv(GL_COLOR, 0, OpaqueBlack);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The fewest digits that read back as the same float: 10000.001 is not rounded to 10000.
std::string ShortestText(float value) {
    char text[32];
    const std::to_chars_result written = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, written.ptr);
}

std::string ShownThrough(ViewMath::OrthographicSizeKind kind, const std::string& size) {
    switch (kind) {
        case ViewMath::OrthographicSizeKind::Nothing:
            return "it shows nothing of the level";
        case ViewMath::OrthographicSizeKind::Turned:
            return "a negative size shows the level turned half a turn, upside down";
        case ViewMath::OrthographicSizeKind::Magnified:
            return "it shows " + size +
                   " world units from top to bottom, so what lies under its centre fills the "
                   "screen";
        case ViewMath::OrthographicSizeKind::Torn:
            return "it shows " + size +
                   " world units from top to bottom, too few for the graphics to place a "
                   "sprite's edges: what lies under its centre is drawn torn, and parts of the "
                   "screen stay black";
        case ViewMath::OrthographicSizeKind::Shrunk:
            return "it shows " + size +
                   " world units from top to bottom, so a sprite one unit tall is smaller than a "
                   "pixel";
        case ViewMath::OrthographicSizeKind::Usable:
            break;
    }
    return "it shows the level";
}

template <class T>
T* ObjectIn(ComponentList* list, Entity entity) {
    return list == nullptr ? nullptr : static_cast<T*>(list->GetObject(entity));
}

// The animation system leaves a skeleton out of view unposed: one coming into view is posed and
// meshed before it is drawn.
void SeeSkeleton(Animation& animation, Renderer& renderer, bool inView) {
    animation.SetInView(inView);
    if (!inView || !animation.IsPoseBehind()) return;
    animation.Pose();
    BuildSkeletonMesh(animation, renderer);
}

}  // namespace

RenderSystem::RenderSystem(EntityList& entities, World& world)
    : System(entities, world, RenderSystemOrder) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Update() {
    MainCameraRecord& record = GetMainCamera();
    if (record.GetCamera() == nullptr) {
        ComponentList* cameras = world->GetComponentManager().GetComponentList<Camera>();
        if (cameras == nullptr || cameras->GetEntities().empty()) return ReportNoCamera();
        record.Choose(world->GetComponent<Camera>(*cameras->GetEntities().begin()));
    }
    if (!record.GetEntity().IsValid()) ResolveMainCamera();
    if (record.GetEntity().IsValid() && record.GetInterfaceCentre() == nullptr) {
        record.SetInterfaceCentre(world->GetComponent<UICenter>(record.GetEntity()));
    }

    Camera* camera = record.GetCamera();
    Position* position = record.GetPosition();
    if (camera == nullptr || position == nullptr) return ReportNoCamera();
    noCameraReported = false;
    ReportCameraSize(*camera);
    if (PostProcessingComponent* postProcessing = record.GetPostProcessing()) {
        RenderWithPostProcessing(*camera, *position, *postProcessing);
    } else {
        Render(*camera, *position);
    }
}

// A world whose camera was deleted stays black: said once, and again only after a camera drew.
// A world without entities has nothing a camera could show (the editor's before a world is chosen
// or while a new one is begun): its black screen is no fault, and it is said once an entity comes.
void RenderSystem::ReportNoCamera() {
    if (world->GetEntityManager().GetEntityList().GetEntities().empty()) return;
    if (std::exchange(noCameraReported, true)) return;
    WarningMessage("World " + world->GetName() +
                   ": no camera with a Position to draw through; the screen stays black");
}

// The world goes on with the size it has, which the user may be changing in the editor. The line
// says what the frames show, the first time a size of its kind draws: sizes flipping frame by frame
// between a usable value and others say one line a kind, not one a flip.
void RenderSystem::ReportCameraSize(const Camera& camera) {
    const ViewMath::OrthographicSizeKind kind =
        ViewMath::ClassifyOrthographicSize(camera.orthographicSize);
    const unsigned kindBit = 1u << static_cast<unsigned>(kind);
    if (kind == ViewMath::OrthographicSizeKind::Usable || (cameraSizesSaid & kindBit) != 0) return;
    cameraSizesSaid |= kindBit;
    const Entity entity = GetMainCamera().GetEntity();
    const std::string name = entity.IsValid() ? world->GetEntityName(entity) : "";
    const std::string size = ShortestText(camera.orthographicSize);
    WarningMessage("World " + world->GetName() + ": the camera " + (name.empty() ? "?" : name) +
                   " has the orthographic size " + size + ": " + ShownThrough(kind, size));
}

void RenderSystem::Exit() {
    particleBatch.Release();
    spriteBatch.Release();
    stillPicture.Release();
    layers = nullptr;
    layerSets.Clear();
}

void RenderSystem::ResolveMainCamera() {
    MainCameraRecord& record = GetMainCamera();
    entities->ForEach<Camera, Position>([&](Entity entity, Camera* camera, Position* position) {
        if (camera != record.GetCamera()) return;
        record.Resolve(*world, entity, position, world->GetComponent<UICenter>(entity),
                       world->GetComponent<PostProcessingComponent>(entity));
    });
}

glm::ivec2 RenderSystem::OutputSize(const Camera& camera) const {
    if (camera.renderTexture.IsGenerated()) {
        return glm::ivec2(camera.renderTexture.GetWidth(), camera.renderTexture.GetHeight());
    }
    return glm::ivec2(GetViewportSize());
}

std::uint32_t RenderSystem::OutputFramebuffer(const Camera& camera) const {
    return camera.renderTexture.IsGenerated() ? camera.renderTexture.GetFramebuffer()
                                              : GetOutputFramebuffer();
}

bool RenderSystem::TakeTargets(glm::ivec2 size) {
    layers = &layerSets.For(size);
    return layers->Prepare(size);
}

const LayerTargets& RenderSystem::Layers() const {
    static const LayerTargets none;
    return layers != nullptr ? *layers : none;
}

// An overlay layer is cleared and composited only while it has something to show: on a software
// rasteriser each full-screen clear and copy costs as much as drawing the whole level.
void RenderSystem::PrepareOverlays(bool interfaceShows) {
    debugLinesShown = DebugLinesRequested();
    interfaceShown = interfaceShows;
    if (debugLinesShown) layers->debugLines.Clear(Transparent);
    if (interfaceShown) layers->userInterface.Clear(Transparent);
}

bool RenderSystem::DebugLinesRequested() {
    return DebugDraw::IsShown() &&
           DebugDraw::GetWorldVertexCount() + DebugDraw::GetUIVertexCount() > 0;
}

bool RenderSystem::HasInterfaceElements() const {
    const ComponentList* elements = world->GetComponentManager().GetComponentList<UITransform>();
    return GetMainCamera().GetInterfaceCentre() != nullptr && elements != nullptr &&
           !elements->GetEntities().empty();
}

void RenderSystem::Render(Camera& camera, Position& cameraPosition) {
    const bool firstFrame = layerSets.Size() == 0;
    if (!TakeTargets(OutputSize(camera)) || firstFrame) return;
    RenderFrame(camera, cameraPosition, nullptr);
}

void RenderSystem::RenderWithPostProcessing(Camera& camera, Position& cameraPosition,
                                            PostProcessingComponent& postProcessing) {
    // A target that cannot be made (an output of 0 by 0) would send the draws to the screen.
    if (!TakeTargets(OutputSize(camera))) return;
    if (std::exchange(preparedPasses, &postProcessing) != &postProcessing) {
        postProcessing.PrepareRecolourDraws(layers->userInterface, OutputFramebuffer(camera));
    }
    RenderFrame(camera, cameraPosition,
                postProcessing.HasWorkingPass() ? &postProcessing : nullptr);
}

// Passes that only recolour pixels (a vignette, a fade) need no layer of the scene: a frame whose
// scene passes all do so is drawn straight, and only a pass that reads other pixels (bloom) takes
// the layers.
void RenderSystem::RenderFrame(Camera& camera, Position& cameraPosition,
                               PostProcessingComponent* workingPasses) {
    if (workingPasses != nullptr && !workingPasses->RecoloursSceneOnly()) {
        RenderLayers(camera, cameraPosition, *workingPasses);
    } else {
        RenderStraight(camera, cameraPosition, workingPasses);
    }
}

// Straight onto the output, which keeps what it held where nothing is drawn, as a composite of
// layers over it would: the frame costs what its sprites cost. The scene passes recolour the output
// once the world is on it; the output's own colour under the world is the frame loop's black, which
// they leave black as they would leave an empty layer empty. The interface lies over the world,
// and the debug lines over both, each by a fresh depth buffer, as they would from layers of their
// own; the lines are drawn opaque, so they replace what lies below as their composite would.
void RenderSystem::RenderStraight(Camera& camera, Position& cameraPosition,
                                  PostProcessingComponent* workingPasses) {
    const glm::ivec2 size = OutputSize(camera);
    const std::uint32_t output = OutputFramebuffer(camera);
    debugLinesShown = DebugLinesRequested();
    interfaceShown = HasInterfaceElements();
    worldFramebuffer = output;
    interfaceFramebuffer = output;
    debugLineFramebuffer = output;

    const bool interfacePassesWork = workingPasses != nullptr && workingPasses->HasWorkingUIPass();
    if (StillPicture::IsEnabled() && GetTimeScale() == 0.0 && !debugLinesShown &&
        !interfacePassesWork) {
        return RenderStill(camera, cameraPosition, workingPasses, size, output);
    }
    // The passes measure their areas on the viewport.
    glViewport(0, 0, size.x, size.y);
    if (interfacePassesWork && workingPasses->InterfaceDarkensAll()) {
        // The world is queued all the same: its sprites in sight have their matrices brought up to
        // date every frame.
        QueueWorld(camera, cameraPosition);
        ClearToOpaqueBlack(output, size);
    } else {
        RenderRecoloured(camera, cameraPosition, workingPasses, size, output);
    }
    if (debugLinesShown) {
        ClearDepth(output, size);
        RenderDebugLines(camera, cameraPosition);
    }
}

// A scene the passes turn wholly black is queued but not drawn. Where the interface passes would
// darken the interface as the scene's last pass darkens the scene, the interface is drawn onto the
// scene before that pass, which then darkens both in one go: no interface layer to clear and lay
// over the output.
void RenderSystem::RenderRecoloured(Camera& camera, Position& cameraPosition,
                                    PostProcessingComponent* workingPasses, glm::ivec2 size,
                                    std::uint32_t output) {
    ClearDepth(output, size);
    const bool interfacePassesWork = workingPasses != nullptr && workingPasses->HasWorkingUIPass();
    if (workingPasses != nullptr && workingPasses->SceneDrawingIsHidden()) {
        QueueWorld(camera, cameraPosition);
    } else {
        // Passes over the interface may let the world show through what hides it.
        const glm::ivec4 whole(0, 0, size.x, size.y);
        RenderWorldWithin(camera, cameraPosition,
                          interfacePassesWork || !interfaceShown ? whole : VisibleWorld(camera, size),
                          size);
    }
    if (interfacePassesWork && workingPasses->InterfaceTakesLastSceneRecolour()) {
        workingPasses->RecolourSceneButLast(output);
        if (interfaceShown) {
            ClearDepth(output, size);
            RenderUI(camera);
        }
        workingPasses->RecolourWithLastScenePass(output);
        return;
    }
    if (workingPasses != nullptr) workingPasses->RecolourScene(output);
    if (interfacePassesWork) {
        RenderInterfaceLayer(camera, *workingPasses, size, output);
    } else if (interfaceShown) {
        ClearDepth(output, size);
        RenderUI(camera);
    }
}

// Nothing of the world moves while its clock stands still, so a frame draws what the one before
// drew but where something was changed from outside the world's systems (a menu page opened, a
// button lit up, the view moved): the key says what the kept picture shows, and a frame that would
// draw the same copies it back in place of drawing it.
void RenderSystem::RenderStill(Camera& camera, Position& cameraPosition,
                               PostProcessingComponent* workingPasses, glm::ivec2 size,
                               std::uint32_t output) {
    QueueWorld(camera, cameraPosition);
    interfaceDraws.clear();
    if (interfaceShown) CollectInterface();
    BuildStillKey(camera, cameraPosition, workingPasses, size, output);
    if (stillPicture.Matches()) return stillPicture.Show(output);
    ClearDepth(output, size);
    DrawWorld(camera, cameraPosition);
    RenderParticles(camera, cameraPosition);
    if (workingPasses != nullptr) workingPasses->RecolourScene(output);
    if (interfaceShown && SetInterfaceView(camera)) {
        ClearDepth(output, size);
        repeatedDraws.Clear();
        DrawInterface();
    }
    stillPicture.KeepIfStill(output, size);
}

// Everything the frame is drawn from but the world's skeletons' and emitters' own state, which the
// stopped clock holds: the particles are described as they stand.
void RenderSystem::BuildStillKey(const Camera& camera, const Position& cameraPosition,
                                 PostProcessingComponent* workingPasses, glm::ivec2 size,
                                 std::uint32_t output) {
    stillPicture.BeginKey();
    stillPicture.Add(output);
    stillPicture.Add(size);
    stillPicture.Add(static_cast<float>(GetTotalTime()));
    stillPicture.Add(WorldProjection(camera));
    stillPicture.Add(Camera::GetViewMatrix(cameraPosition));
    const auto addDraw = [this](const Material& material, const Mesh& mesh,
                                const glm::mat4& model) {
        stillPicture.AddMaterial(material);
        stillPicture.AddMesh(mesh);
        stillPicture.Add(model);
    };
    for (const QueuedDraw& draw : opaqueQueue) {
        for (const Mesh& mesh : draw.renderer->meshes) {
            addDraw(draw.renderer->material, mesh, draw.matrix->matrix);
        }
    }
    stillPicture.Add(transparentQueue.GetEntries().size());
    for (const auto& entry : transparentQueue.GetEntries()) {
        for (const Mesh& mesh : entry.item.renderer->meshes) {
            addDraw(entry.item.renderer->material, mesh, entry.item.matrix->matrix);
        }
    }
    for (const ParticleEmitters::Emitter& emitter : particleEmitters.Of(*world)) {
        if (emitter.position == nullptr || emitter.component->particles.empty()) continue;
        stillPicture.AddMaterial(emitter.component->renderer.material);
        stillPicture.AddBytes(emitter.component->particles.data(),
                              emitter.component->particles.size() * sizeof(Particle));
    }
    if (workingPasses != nullptr) workingPasses->DescribeSceneRecolour(stillPicture);

    glm::mat4 projection(1.0f);
    glm::mat4 view(1.0f);
    if (interfaceDraws.empty() || !InterfaceView(camera, projection, view)) return;
    stillPicture.Add(projection);
    stillPicture.Add(view);
    for (const InterfaceDraw& element : interfaceDraws) {
        addDraw(element.renderer->material, element.renderer->GetMesh(0), element.model);
    }
}

// The interface passes change the interface alone, so it is drawn apart, even when empty: a fade
// darkens an empty interface layer into one that covers the screen.
void RenderSystem::RenderInterfaceLayer(Camera& camera, PostProcessingComponent& postProcessing,
                                        glm::ivec2 size, std::uint32_t output) {
    RenderTexture& layer = layers->userInterface;
    layer.Clear(Transparent);
    if (interfaceShown) {
        interfaceFramebuffer = layer.GetFramebuffer();
        BindTarget(layer, size);
        RenderUI(camera);
    }
    glViewport(0, 0, size.x, size.y);
    postProcessing.ApplyUIPassesOver(layer, output);
}

// Through the layers, for the post-processing passes to work on the world and the interface
// apart, with the debug lines beyond their reach: each layer is cleared only when it has something
// to show, and all are composited in one pass.
void RenderSystem::RenderLayers(Camera& camera, Position& cameraPosition,
                                PostProcessingComponent& postProcessing) {
    RenderTexture& sceneTarget = layers->scene;
    RenderTexture& interfaceTarget = layers->userInterface;
    const glm::ivec2 size(sceneTarget.GetWidth(), sceneTarget.GetHeight());
    const std::uint32_t output = OutputFramebuffer(camera);
    sceneTarget.Clear(Transparent);
    // The interface passes may draw onto an empty interface.
    PrepareOverlays(HasInterfaceElements() || postProcessing.HasWorkingUIPass());
    worldFramebuffer = sceneTarget.GetFramebuffer();
    interfaceFramebuffer = interfaceTarget.GetFramebuffer();
    debugLineFramebuffer = layers->debugLines.GetFramebuffer();

    // The clears leave the viewport at the screen's size, which a camera's own target need not
    // have: the viewport is set to the targets' size.
    BindTarget(sceneTarget, size);
    RenderWorld(camera, cameraPosition);
    RenderParticles(camera, cameraPosition);

    if (interfaceShown) {
        BindTarget(interfaceTarget, size);
        RenderUI(camera);
    }
    if (debugLinesShown) RenderDebugLines(camera, cameraPosition);

    glDepthFunc(GL_ALWAYS);
    postProcessing.ApplyPasses(sceneTarget, interfaceTarget);
    glDepthFunc(GL_LESS);
    glViewport(0, 0, size.x, size.y);
    Composite(output);
}

// Only the part of the world that the interface leaves to see is drawn: a fade's sheet over the
// view costs the frame the world beneath it no more.
void RenderSystem::RenderWorldWithin(Camera& camera, Position& cameraPosition,
                                     const glm::ivec4& area, glm::ivec2 size) {
    if (area.z <= 0 || area.w <= 0) return QueueWorld(camera, cameraPosition);
    glScissor(area.x, area.y, area.z, area.w);
    RenderWorld(camera, cameraPosition);
    RenderParticles(camera, cameraPosition);
    glScissor(0, 0, size.x, size.y);
}

glm::ivec4 RenderSystem::VisibleWorld(const Camera& camera, glm::ivec2 size) {
    glm::mat4 projection(1.0f);
    glm::mat4 view(1.0f);
    if (!InterfaceView(camera, projection, view)) return {0, 0, size.x, size.y};
    CollectInterface();
    InterfaceCover cover;
    for (const InterfaceDraw& element : interfaceDraws) cover.Add(*element.renderer, element.model);
    return cover.VisibleWorld(size, projection * view);
}

// Draws through the camera it is given, which need not be the main camera: the editor's scene view
// shows a world that has no camera of its own yet.
void RenderSystem::RenderWorld(Camera& camera, Position& cameraPosition) {
    QueueWorld(camera, cameraPosition);
    DrawWorld(camera, cameraPosition);
}

void RenderSystem::QueueWorld(Camera& camera, Position& cameraPosition) {
    ShaderManager::SetFloatOnAll("time", static_cast<float>(GetTotalTime()));
    opaqueQueue.clear();
    transparentQueue.Clear();
    repeatedDraws.Clear();

    const bool ownTarget = camera.renderTexture.IsGenerated();
    cullAspect = ViewMath::AspectRatio(
        ownTarget ? glm::vec2(camera.renderTexture.GetWidth(), camera.renderTexture.GetHeight())
                  : GetViewportSize());
    cullCamera = &camera;
    cullCentre = cameraPosition.value;

    RefreshSprites();
    for (const SpriteRecord& sprite : sprites) CullAndQueue(sprite);
    transparentQueue.Sort();
}

void RenderSystem::DrawWorld(const Camera& camera, const Position& cameraPosition) {
    SetWorldView(camera, cameraPosition);
    // See-through sprites test depth but write none.
    glDepthFunc(GL_LESS);
    for (const QueuedDraw& draw : opaqueQueue) BatchQueued(draw, true);
    for (const auto& entry : transparentQueue.GetEntries()) BatchQueued(entry.item, false);
    spriteBatch.Draw(worldFramebuffer);
}

// The world pass's cull aspect is the output's.
void RenderSystem::SetWorldView(const Camera& camera, const Position& cameraPosition) const {
    ShaderManager::SetMat4OnAll("Projection", WorldProjection(camera));
    ShaderManager::SetMat4OnAll("View", Camera::GetViewMatrix(cameraPosition));
}

glm::mat4 RenderSystem::WorldProjection(const Camera& camera) const {
    return camera.renderTexture.IsGenerated()
               ? Camera::GetProjectionMatrixForAspect(camera, cullAspect)
               : Camera::GetProjectionMatrix(camera);
}

// The renderers' own list is walked, so the cost follows the sprites, not the whole world; the
// component lookups are made again only after a component somewhere was added, removed or
// replaced.
void RenderSystem::RefreshSprites() {
    const std::uint64_t generation = ComponentList::LayoutGeneration();
    if (spritesTaken && generation == spritesGeneration) return;
    sprites.clear();
    ComponentManager& components = world->GetComponentManager();
    ComponentList* renderers = components.GetComponentList<Renderer>();
    ComponentList* positions = components.GetComponentList<Position>();
    ComponentList* scales = components.GetComponentList<Scale>();
    ComponentList* rotations = components.GetComponentList<Rotation>();
    ComponentList* matrices = components.GetComponentList<LocalToWorldMatrix>();
    ComponentList* animations = components.GetComponentList<Animation>();
    if (renderers != nullptr && positions != nullptr && scales != nullptr && matrices != nullptr) {
        for (Entity entity : renderers->GetEntities()) {
            const SpriteRecord sprite{ObjectIn<Renderer>(renderers, entity),
                                      ObjectIn<Position>(positions, entity),
                                      ObjectIn<Scale>(scales, entity),
                                      ObjectIn<Rotation>(rotations, entity),
                                      ObjectIn<LocalToWorldMatrix>(matrices, entity),
                                      ObjectIn<Animation>(animations, entity)};
            if (sprite.renderer == nullptr || sprite.position == nullptr ||
                sprite.scale == nullptr || sprite.matrix == nullptr) {
                continue;
            }
            sprites.push_back(sprite);
        }
    }
    spritesGeneration = generation;
    spritesTaken = true;
}

// Only the sprites that pass get their matrix brought up to date.
void RenderSystem::CullAndQueue(const SpriteRecord& sprite) {
    const bool inView =
        ViewMath::IsWithinCullBounds(cullCentre, cullCamera->orthographicSize, cullAspect,
                                     sprite.position->value, sprite.scale->value);
    if (sprite.animation != nullptr) SeeSkeleton(*sprite.animation, *sprite.renderer, inView);
    if (!inView) return;
    const QueuedDraw draw{sprite.renderer, sprite.matrix};
    if (sprite.renderer->material.GetBlendMode() == BlendMode::Opaque) {
        opaqueQueue.push_back(draw);
    } else {
        // The z the matrix had before this frame's update.
        transparentQueue.Insert(sprite.matrix->matrix[3][2], draw);
    }
    UpdateLocalToWorldMatrix(sprite.position, sprite.rotation, sprite.scale, sprite.matrix);
}

void RenderSystem::BatchQueued(const QueuedDraw& draw, bool writesDepth) {
    const Material& material = draw.renderer->material;
    const glm::mat4& model = draw.matrix->matrix;
    for (const Graphics::Mesh& mesh : draw.renderer->meshes) {
        if (writesDepth && repeatedDraws.Repeats(material, mesh, model)) continue;
        spriteBatch.Add(material, mesh, model, writesDepth);
    }
}

void RenderSystem::RenderParticles(Camera& camera, Position& cameraPosition) {
    const double halfHeight = static_cast<double>(camera.orthographicSize) * 0.5;
    particleFill.Start(glm::dvec2(cameraPosition.value),
                       glm::dvec2(halfHeight * static_cast<double>(cullAspect), halfHeight));
    for (const ParticleEmitters::Emitter& emitter : particleEmitters.Of(*world)) {
        if (emitter.position != nullptr) BatchParticles(*emitter.component);
    }
    if (particleFill.LeftSomeOut() && !std::exchange(particleFillReported, true)) {
        WarningMessage("World " + world->GetName() + ": particles cover more than " +
                       std::to_string(static_cast<int>(ParticleLimits::kMaxFillViews)) +
                       " views; those beyond are left out of the picture");
    }
    particleBatch.Draw(worldFramebuffer);
}

void RenderSystem::BatchParticles(const ParticleSystemComponent& emitter) {
    const Material& material = emitter.renderer.material;
    // A world of thousands of idle emitters costs nothing here.
    if (emitter.particles.empty() || !material.HasShaderProgram()) return;
    for (const Particle& particle : emitter.particles) {
        if (particleFill.Admit(particle)) particleBatch.Add(material, particle);
    }
}

void RenderSystem::RenderUI(Camera& camera) {
    if (!SetInterfaceView(camera)) return;
    repeatedDraws.Clear();
    CollectInterface();
    DrawInterface();
}

// Not culled and not sorted: the depth test with each element's render order decides.
void RenderSystem::CollectInterface() {
    interfaceDraws.clear();
    entities->ForEach<Renderer, UITransform>(
        [this](Entity, Renderer* renderer, UITransform* transform) {
            if (renderer->GetMeshCount() != 0) {
                interfaceDraws.push_back({renderer, transform->GetMatrix()});
            }
        });
}

void RenderSystem::DrawInterface() {
    for (const InterfaceDraw& element : interfaceDraws) {
        const Material& material = element.renderer->material;
        const Mesh& mesh = element.renderer->GetMesh(0);
        if (repeatedDraws.Repeats(material, mesh, element.model)) continue;
        spriteBatch.Add(material, mesh, element.model);
    }
    spriteBatch.Draw(interfaceFramebuffer);
}

bool RenderSystem::SetInterfaceView(const Camera& camera) const {
    glm::mat4 projection(1.0f);
    glm::mat4 view(1.0f);
    if (!InterfaceView(camera, projection, view)) return false;
    ShaderManager::SetMat4OnAll("Projection", projection);
    ShaderManager::SetMat4OnAll("View", view);
    return true;
}

// The interface view: the camera with the centre's view height, standing on the centre.
bool RenderSystem::InterfaceView(const Camera& camera, glm::mat4& projection,
                                 glm::mat4& view) const {
    MainCameraRecord& record = GetMainCamera();
    if (record.GetCamera() == nullptr || !record.GetEntity().IsValid()) return false;
    const UICenter* centre = record.GetInterfaceCentre();
    if (centre == nullptr) return false;
    const float aspect = ViewMath::AspectRatio(
        camera.renderTexture.IsGenerated()
            ? glm::vec2(camera.renderTexture.GetWidth(), camera.renderTexture.GetHeight())
            : GetViewportSize());
    projection =
        ViewMath::OrthographicProjection(centre->viewHeight, aspect, camera.zNear, camera.zFar);
    view = ViewMath::ViewFrom(glm::vec3(centre->value, 0.0f));
    return true;
}

// The world's lines through the world's view, then, under an interface that shows, the
// interface's lines through its view. Opaque whatever blending the passes before left: a line
// replaces what lies below it, on the output as in a layer of its own.
void RenderSystem::RenderDebugLines(const Camera& camera, const Position& cameraPosition) {
#ifdef VONN_EDITOR
    glBlendFunc(GL_ONE, GL_ZERO);
    SetWorldView(camera, cameraPosition);
    DebugDraw::RenderWorldLines(debugLineFramebuffer);
    if (interfaceShown && SetInterfaceView(camera)) DebugDraw::RenderUILines(debugLineFramebuffer);
#else
    static_cast<void>(camera);
    static_cast<void>(cameraPosition);
#endif
}

void RenderSystem::Composite(std::uint32_t output) {
    const RenderTexture* shown[MaxCompositeLayers] = {&layers->scene};
    int count = 1;
    if (interfaceShown) shown[count++] = &layers->userInterface;
    if (debugLinesShown) shown[count++] = &layers->debugLines;
    CompositeLayers(shown, count, output);
}

}  // namespace Graphics

RTTR_REGISTRATION {
    REGISTER_SYSTEM(Graphics::RenderSystem, "RenderSystem", RunInEditor());
}
