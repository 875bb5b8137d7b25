#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/EntityList.h"
#include "engine/core/System.h"
#include "engine/graphics/DepthSortedQueue.h"
#include "engine/graphics/LayerTargets.h"
#include "engine/graphics/ParticleBatch.h"
#include "engine/graphics/ParticleEmitters.h"
#include "engine/graphics/ParticleFillBudget.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/RepeatedDrawFilter.h"
#include "engine/graphics/SpriteBatch.h"
#include "engine/graphics/StillPicture.h"
#include "engine/graphics/TargetsBySize.h"

class Animation;
class Camera;
class LocalToWorldMatrix;
class ParticleSystemComponent;
class Position;
class PostProcessingComponent;
class Renderer;
class Rotation;
class Scale;

namespace Graphics {

// Draws a frame of its world through the main camera: the culled world renderers (opaque ones in
// entity-id order, then the see-through ones from far to near), the particle emitters and the
// interface onto the output (the camera's own render texture when generated, else the screen or
// the editor's game view), then the debug lines over all. A frame with no post-processing pass at
// work goes straight onto the output, over what it holds, with only its depth cleared between the
// world, the interface and the lines. Otherwise the frame goes into three off-screen targets -
// scene, interface, debug lines - then through the camera entity's post-processing passes, and the
// targets are composited onto the output in one pass. The debug-line and interface layers are
// cleared and composited only while they have something to show (lines requested; interface
// elements under an interface centre, or interface passes).
//
// The world and interface renderers go through a SpriteBatch: runs of consecutive renderers that
// share mesh and material state are one instanced draw each, in the same order. A draw that writes
// depth and repeats one earlier in its pass changes no pixel and is left out (RepeatedDrawFilter).
// The particles go through a ParticleBatch the same way: consecutive emitters that look alike are
// one draw.
//
// Runs in the editor's edit mode too. Each output size has targets of its own, kept while views of
// that size draw (TargetsBySize): the editor's scene and game views draw one world at two sizes
// every frame without making or resizing any target. The very first frame makes the targets and
// draws nothing when there is no post-processing; a later frame at a new size makes that size's
// targets and draws. Main thread only, with the GL context current.
class RenderSystem : public System {
public:
    RenderSystem(EntityList& entities, World& world);
    ~RenderSystem() override;

    void Update() override;
    // Releases the particle and sprite buffers and every size's targets; the next frame makes them
    // again.
    void Exit() override;

    // A frame through camera without post-processing; also the editor's scene view.
    void Render(Camera& camera, Position& cameraPosition);
    void RenderWithPostProcessing(Camera& camera, Position& cameraPosition,
                                  PostProcessingComponent& postProcessing);
    // Finds the main camera's entity in this world and caches its components.
    void ResolveMainCamera();

    void RenderWorld(Camera& camera, Position& cameraPosition);
    // The world pass in its two halves: the sprites in sight queued, then drawn.
    void QueueWorld(Camera& camera, Position& cameraPosition);
    void DrawWorld(const Camera& camera, const Position& cameraPosition);
    // Draws the particles in sight within the frame's fill allowance (ParticleFillBudget); the
    // first frame that leaves some out says so, once.
    void RenderParticles(Camera& camera, Position& cameraPosition);
    // Queues the emitter's particles that the fill allowance still takes.
    void BatchParticles(const ParticleSystemComponent& emitter);
    void RenderUI(Camera& camera);
    // The layers that show this frame, in one pass onto the framebuffer output.
    void Composite(std::uint32_t output);

    // The targets of the last frame drawn through the layers or made; none generated before.
    const RenderTexture& GetSceneTarget() const { return Layers().scene; }
    const RenderTexture& GetDebugLineTarget() const { return Layers().debugLines; }
    const RenderTexture& GetInterfaceTarget() const { return Layers().userInterface; }
    // How many output sizes have targets kept.
    std::size_t GetTargetSizeCount() const { return layerSets.Size(); }

    RTTR_ENABLE(System)

private:
    struct QueuedDraw {
        Renderer* renderer;
        LocalToWorldMatrix* matrix;
    };
    struct InterfaceDraw {
        Renderer* renderer;
        glm::mat4 model;
    };
    // An entity with a Renderer and the components the world pass reads of it.
    struct SpriteRecord {
        Renderer* renderer;
        Position* position;
        Scale* scale;
        Rotation* rotation;
        LocalToWorldMatrix* matrix;
        // Null for a sprite without a skeleton.
        Animation* animation;
    };

    // Says once that nothing can be drawn for want of a camera.
    void ReportNoCamera();
    // Says what the camera's orthographic size shows when that is not the level as designed, the
    // first time a size of that kind draws.
    void ReportCameraSize(const Camera& camera);
    glm::ivec2 OutputSize(const Camera& camera) const;
    std::uint32_t OutputFramebuffer(const Camera& camera) const;
    // Through the layers when workingPasses (may be null) need them, else straight.
    void RenderFrame(Camera& camera, Position& cameraPosition,
                     PostProcessingComponent* workingPasses);
    // Straight onto the output; workingPasses (may be null) must recolour the scene only.
    void RenderStraight(Camera& camera, Position& cameraPosition,
                        PostProcessingComponent* workingPasses);
    // The world, the interface and the passes that change them, straight onto the output.
    void RenderRecoloured(Camera& camera, Position& cameraPosition,
                          PostProcessingComponent* workingPasses, glm::ivec2 size,
                          std::uint32_t output);
    // The interface through its own layer, which the interface passes change, over the output.
    void RenderInterfaceLayer(Camera& camera, PostProcessingComponent& postProcessing,
                              glm::ivec2 size, std::uint32_t output);
    void RenderLayers(Camera& camera, Position& cameraPosition,
                      PostProcessingComponent& postProcessing);
    // While the world's clock stands still: the kept picture when it still shows the frame
    // (StillPicture).
    void RenderStill(Camera& camera, Position& cameraPosition,
                     PostProcessingComponent* workingPasses, glm::ivec2 size, std::uint32_t output);
    // Describes the frame to stillPicture, from the queued world and the interface collected.
    void BuildStillKey(const Camera& camera, const Position& cameraPosition,
                       PostProcessingComponent* workingPasses, glm::ivec2 size,
                       std::uint32_t output);
    // Sets the world pass's projection and view on every shader.
    void SetWorldView(const Camera& camera, const Position& cameraPosition) const;
    glm::mat4 WorldProjection(const Camera& camera) const;
    // Sets the interface pass's projection and view on every shader; false, with nothing set, when
    // the main camera has no interface centre.
    bool SetInterfaceView(const Camera& camera) const;
    // The interface pass's projection and view; false when the main camera has no interface
    // centre.
    bool InterfaceView(const Camera& camera, glm::mat4& projection, glm::mat4& view) const;
    // The rectangle (x, y, width, height) of the output the world shows in, under the interface
    // elements of interfaceDraws (InterfaceCover).
    glm::ivec4 VisibleWorld(const Camera& camera, glm::ivec2 size);
    // The world and its particles, only within area (x, y, width, height) of the output; queued
    // only when that is empty.
    void RenderWorldWithin(Camera& camera, Position& cameraPosition, const glm::ivec4& area,
                           glm::ivec2 size);
    // Takes the interface elements, in drawing order, into interfaceDraws.
    void CollectInterface();
    // The interface elements of interfaceDraws onto interfaceFramebuffer.
    void DrawInterface();
    // The debug lines of this frame onto debugLineFramebuffer (editor build only).
    void RenderDebugLines(const Camera& camera, const Position& cameraPosition);
    static bool DebugLinesRequested();
    // Notes which of the debug-line and interface layers show something this frame and clears
    // those.
    void PrepareOverlays(bool interfaceShows);
    bool HasInterfaceElements() const;
    // Makes the targets of the output's size current, made and generated when missing; false when
    // they cannot be made (an output of 0 by 0).
    bool TakeTargets(glm::ivec2 size);
    const LayerTargets& Layers() const;
    // Rebuilds the sprite records when any component list has changed since they were taken.
    void RefreshSprites();
    // Queues the sprite when the camera may see it; a skeleton left behind while out of view is
    // posed and meshed first. Tells the sprite's animation whether it was in view.
    void CullAndQueue(const SpriteRecord& sprite);
    void BatchQueued(const QueuedDraw& draw, bool writesDepth);

    TargetsBySize<LayerTargets> layerSets;
    // The set of this frame's output size; null before the first frame and after Exit.
    LayerTargets* layers = nullptr;
    // Whether the layer has something to show this frame; an empty layer is not composited.
    bool interfaceShown = false;
    // The passes whose draws were last readied (PostProcessingComponent::PrepareRecolourDraws).
    const PostProcessingComponent* preparedPasses = nullptr;
    bool debugLinesShown = false;
    // The missing camera was said and no camera has drawn since.
    bool noCameraReported = false;
    // One bit per kind of camera size said (ViewMath::OrthographicSizeKind).
    unsigned cameraSizesSaid = 0;
    // Where this frame's world, interface and debug-line draws go: the output or the layers.
    std::uint32_t worldFramebuffer = 0;
    std::uint32_t interfaceFramebuffer = 0;
    std::uint32_t debugLineFramebuffer = 0;

    // Every entity the world pass may draw, in entity-id order; valid while the component lists'
    // layout generation is the one noted.
    std::vector<SpriteRecord> sprites;
    std::uint64_t spritesGeneration = 0;
    bool spritesTaken = false;

    // Working data of one world pass, kept between frames only for its storage.
    std::vector<QueuedDraw> opaqueQueue;
    DepthSortedQueue<QueuedDraw> transparentQueue;
    const Camera* cullCamera = nullptr;
    glm::vec3 cullCentre{0.0f};
    float cullAspect = 1.0f;
    SpriteBatch spriteBatch;
    // The opaque world draws and the interface draws of the pass in progress, whose repeats are
    // left out.
    RepeatedDrawFilter repeatedDraws;

    // The interface elements of the frame in progress, kept between frames only for its storage.
    std::vector<InterfaceDraw> interfaceDraws;
    StillPicture stillPicture;

    ParticleEmitters particleEmitters;
    ParticleFillBudget particleFill;
    bool particleFillReported = false;
    ParticleBatch particleBatch;
};

}  // namespace Graphics
