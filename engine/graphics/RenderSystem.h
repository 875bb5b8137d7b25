#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/EntityList.h"
#include "engine/core/System.h"
#include "engine/graphics/DepthSortedQueue.h"
#include "engine/graphics/RenderTexture.h"

class Camera;
class LocalToWorldMatrix;
class ParticleSystemComponent;
class Position;
class PostProcessingComponent;
class Renderer;
class Scale;

namespace Graphics {

// Draws a frame of its world through the main camera: the culled world renderers (opaque ones in
// entity-id order, then the see-through ones from far to near), the particle emitters and the
// interface into three off-screen targets - scene, debug lines, interface - then the camera
// entity's post-processing passes, and finally the targets composited onto the output (the
// camera's own render texture when generated, else the screen or the editor's game view). The
// debug-line and interface layers are cleared and composited only while they have something to
// show (lines requested; interface elements under an interface centre, or interface passes).
//
// Runs in the editor's edit mode too. The targets are made by the first frame, which draws nothing
// when there is no post-processing; they follow the output's size afterwards. Main thread only,
// with the GL context current.
class RenderSystem : public System {
public:
    RenderSystem(EntityList& entities, World& world);
    ~RenderSystem() override;

    void Update() override;
    // Releases the particle buffers and the scene and interface targets; the next frame makes
    // them again.
    void Exit() override;

    // A frame through camera without post-processing; also the editor's scene view.
    void Render(Camera& camera, Position& cameraPosition);
    void RenderWithPostProcessing(Camera& camera, Position& cameraPosition,
                                  PostProcessingComponent& postProcessing);
    // Finds the main camera's entity in this world and caches its components.
    void ResolveMainCamera();

    void RenderWorld(Camera& camera, Position& cameraPosition);
    void CullAndQueue(Entity entity, Position& position, Scale& scale);
    void RenderParticles(Camera& camera, Position& cameraPosition);
    void DrawParticleSystem(ParticleSystemComponent& emitter);
    static void CreateParticleBuffers();
    void RenderUI(Camera& camera);
    void Composite(RenderTexture& cameraTarget);

    const RenderTexture& GetSceneTarget() const { return sceneTarget; }
    const RenderTexture& GetDebugLineTarget() const { return debugLineTarget; }
    const RenderTexture& GetInterfaceTarget() const { return interfaceTarget; }

    RTTR_ENABLE(System)

private:
    struct QueuedDraw {
        Renderer* renderer;
        LocalToWorldMatrix* matrix;
    };

    glm::ivec2 OutputSize(const Camera& camera) const;
    // Notes which of the debug-line and interface layers show something this frame and clears
    // those.
    void PrepareOverlays(bool interfaceShows);
    bool HasInterfaceElements() const;
    void ResizeTargets(glm::ivec2 size);
    bool GenerateTargets();
    void DrawQueued(const QueuedDraw& draw);

    RenderTexture sceneTarget;
    RenderTexture debugLineTarget;
    RenderTexture interfaceTarget;
    // Whether the layer has something to show this frame; an empty layer is not composited.
    bool interfaceShown = false;
    bool debugLinesShown = false;

    // Working data of one world pass, kept between frames only for its storage.
    EntityList visible;
    std::vector<QueuedDraw> opaqueQueue;
    DepthSortedQueue<QueuedDraw> transparentQueue;
    const Camera* cullCamera = nullptr;
    glm::vec3 cullCentre{0.0f};
    float cullAspect = 1.0f;

    // Instance data of one emitter, rebuilt per draw.
    std::vector<glm::vec3> particlePositions;
    std::vector<glm::vec4> particleColours;
    std::vector<glm::vec3> particleScales;
};

}  // namespace Graphics
