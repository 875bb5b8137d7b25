/*
 * Collects, once at construction, the renderer and world matrix of each culled-in sprite that has
 * a mesh, and fixes the projection from the camera and the frame's aspect. Each Draw then clears
 * its output, pushes that projection and a view rebuilt from the camera's current position to
 * every shader, and issues one draw per stored sprite with its matrix as "Model". Draw
 * dereferences the stored component pointers, so the world's renderers and matrices must outlive
 * the loop and stay where they were at construction.
 */
#pragma once

// The baseline of a level's frame: the sprites a camera sees, each drawn once with its own material
// and matrix, straight into a cleared target of the frame's size, or onto the window: no systems,
// no batching, no composite. The sprites are those within the camera's view when it is made.

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/LocalToWorldMatrix.h"
#include "engine/core/Position.h"
#include "engine/core/Scale.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/ViewMath.h"

class PlainSpriteLoop {
public:
    enum class Output { Offscreen, Window };

    PlainSpriteLoop(World& world, const Camera& camera, const Position& cameraPosition, int width,
                    int height, Output output)
        : cameraPosition(cameraPosition), width(width), height(height), output(output) {
        const float aspect = ViewMath::AspectRatio(glm::vec2(width, height));
        world.GetEntityManager()
            .GetEntityList()
            .ForEach<Renderer, Position, Scale, LocalToWorldMatrix>(
                [&](Entity, Renderer* renderer, Position* position, Scale* scale,
                    LocalToWorldMatrix* matrix) {
                    // Sprites without a mesh are left out because Draw always draws mesh 0; the
                    // cull test uses the camera's position and size as they are now, so later
                    // camera moves don't change the list.
                    if (renderer->GetMeshCount() == 0 ||
                        !ViewMath::IsWithinCullBounds(cameraPosition.value, camera.orthographicSize,
                                                      aspect, position->value, scale->value)) {
                        return;
                    }
                    sprites.push_back({renderer, matrix});
                });
        projection = Camera::GetProjectionMatrixForAspect(camera, aspect);
        // Only the offscreen output owns a target; the destructor deletes its texture under the
        // same test.
        if (output == Output::Offscreen) {
            target.Resize(width, height);
            target.GenerateTexture();
        }
    }
    ~PlainSpriteLoop() {
        if (output == Output::Offscreen) target.DeleteTexture();
    }
    PlainSpriteLoop(const PlainSpriteLoop&) = delete;
    PlainSpriteLoop& operator=(const PlainSpriteLoop&) = delete;

    void Draw() {
        if (output == Output::Offscreen) {
            target.Clear(glm::vec4(0.0f));
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        // The viewport is set on every Draw so the output's full width and height are covered
        // whatever was set before.
        glViewport(0, 0, width, height);
        ShaderManager::SetMat4OnAll("Projection", projection);
        ShaderManager::SetMat4OnAll("View", Camera::GetViewMatrix(cameraPosition));
        for (const Sprite& sprite : sprites) {
            const Graphics::Shader* shader = sprite.renderer->material.GetShader();
            // A sprite whose shader has no program is skipped, not drawn, so SpriteCount can
            // exceed the draws made.
            if (shader == nullptr || !shader->HasProgram()) continue;
            glUseProgram(shader->program);
            glUniformMatrix4fv(glGetUniformLocation(shader->program, "Model"), 1, GL_FALSE,
                               glm::value_ptr(sprite.matrix->matrix));
            if (output == Output::Offscreen) {
                Graphics::DrawMesh(sprite.renderer->material, sprite.renderer->GetMesh(0), target);
            } else {
                Graphics::DrawToOutput(sprite.renderer->material, sprite.renderer->GetMesh(0),
                                       GL_TRIANGLES);
            }
        }
    }
    std::size_t SpriteCount() const { return sprites.size(); }

private:
    struct Sprite {
        Renderer* renderer;
        LocalToWorldMatrix* matrix;
    };
    // Held by reference: the caller's Position must outlive the loop, and each Draw reads its
    // current value.
    const Position& cameraPosition;
    int width;
    int height;
    Output output;
    std::vector<Sprite> sprites;
    glm::mat4 projection{1.0f};
    RenderTexture target;
};
