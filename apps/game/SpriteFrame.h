#pragma once

// One frame of a sprite sheet: a frame index that steps between 0 and the last frame, the sheet's
// image (path and the name it is stored under) and the mesh and material it is drawn with. The
// game's one instance is the timeout overlay. Not reflected; main thread only.

#include <string>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

class SpriteFrame {
public:
    // The four layout values are kept and copied for the sheet's layout; nothing reads them yet.
    SpriteFrame(int columns, int rows, int frameWidth, int frameHeight, int frameIndex,
                int lastFrame, std::string texturePath, std::string textureName,
                const Graphics::Material& material);
    SpriteFrame(int columns, int rows, int frameWidth, int frameHeight, int frameIndex,
                int lastFrame);
    // Copies the numbers and the material; the copy has no image and no mesh.
    SpriteFrame(const SpriteFrame& other);
    SpriteFrame& operator=(const SpriteFrame&) = delete;

    // Every step keeps the frame index within 0 to the last frame.
    SpriteFrame& operator++();
    SpriteFrame operator++(int);
    SpriteFrame& operator--();
    SpriteFrame operator--(int);
    // A copy of the frame after the step.
    SpriteFrame operator+=(int frames);

    // Loads the image into the world texture store and gives the material the shader "unlit",
    // enabled. The colour and texture are set before the shader, which replaces them with its
    // defaults. Needs the GL context.
    void Load();
    // Draws the mesh with the material onto the output; a frame without a mesh draws nothing.
    void Draw() const;

    int GetFrameIndex() const { return frameIndex; }
    const std::string& GetTexturePath() const { return texturePath; }
    const std::string& GetTextureName() const { return textureName; }
    const Graphics::Material& GetMaterial() const { return material; }

private:
    void StepTo(int index);

    int columns;
    int rows;
    int frameWidth;
    int frameHeight;
    int frameIndex;
    int lastFrame;
    std::string texturePath;
    std::string textureName;
    Graphics::Mesh mesh;
    Graphics::Material material;
};
