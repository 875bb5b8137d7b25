/*
 * Keeps a sprite-sheet frame index together with the image and material it is drawn with. Every
 * frame step goes through StepTo, which clamps the index. The postfix forms copy the frame before
 * stepping. Load gives the material the texture and shader that Draw uses.
 */
#include "apps/game/SpriteFrame.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <utility>

#include "engine/graphics/Color.h"
#include "engine/graphics/TextureManager.h"

SpriteFrame::SpriteFrame(int columns, int rows, int frameWidth, int frameHeight, int frameIndex,
                         int lastFrame, std::string texturePath, std::string textureName,
                         const Graphics::Material& material)
    : columns(columns),
      rows(rows),
      frameWidth(frameWidth),
      frameHeight(frameHeight),
      frameIndex(frameIndex),
      lastFrame(lastFrame),
      texturePath(std::move(texturePath)),
      textureName(std::move(textureName)) {
    this->material = material;
}

SpriteFrame::SpriteFrame(int columns, int rows, int frameWidth, int frameHeight, int frameIndex,
                         int lastFrame)
    : SpriteFrame(columns, rows, frameWidth, frameHeight, frameIndex, lastFrame, "", "",
                  Graphics::Material()) {}

SpriteFrame::SpriteFrame(const SpriteFrame& other)
    : SpriteFrame(other.columns, other.rows, other.frameWidth, other.frameHeight, other.frameIndex,
                  other.lastFrame, "", "", other.material) {}

void SpriteFrame::StepTo(int index) {
    // std::max keeps the upper bound at least 0, as std::clamp needs. With lastFrame 3, index 5
    // gives 3 and -1 gives 0; with lastFrame -2, every index gives 0.
    frameIndex = std::clamp(index, 0, std::max(lastFrame, 0));
}

SpriteFrame& SpriteFrame::operator++() {
    StepTo(frameIndex + 1);
    return *this;
}

SpriteFrame SpriteFrame::operator++(int) {
    SpriteFrame before(*this);
    StepTo(frameIndex + 1);
    return before;
}

SpriteFrame& SpriteFrame::operator--() {
    StepTo(frameIndex - 1);
    return *this;
}

SpriteFrame SpriteFrame::operator--(int) {
    SpriteFrame before(*this);
    StepTo(frameIndex - 1);
    return before;
}

SpriteFrame SpriteFrame::operator+=(int frames) {
    StepTo(frameIndex + frames);
    // Returns a new frame, not a reference, so (frame += 1) += 1 steps that copy and moves this
    // frame only once.
    return SpriteFrame(*this);
}

void SpriteFrame::Load() {
    // The image is stored under textureName with mirrored-repeat wrapping and linear filtering;
    // the material then fetches it by that name.
    TextureManager::LoadTexture(textureName, texturePath, GL_MIRRORED_REPEAT, GL_LINEAR, false);
    material.SetProperty("Color", Graphics::Color(1.0f, 1.0f, 1.0f, 1.0f));
    material.SetTexture(0, TextureManager::GetTexture(textureName));
    material.SetShader("unlit");
    material.SetEnabled(true);
}

void SpriteFrame::Draw() const {
    material.Draw(mesh, GL_TRIANGLES);
}
