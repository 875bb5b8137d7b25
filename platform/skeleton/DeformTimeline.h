#pragma once

#include <vector>

#include "platform/skeleton/Curve.h"
#include "platform/skeleton/KeyTimes.h"

namespace spine {

class Skeleton;
class VertexAttachment;

// Keys that move the vertices of one attachment shown in one slot: each key holds an offset for
// every entry of the attachment's local vertex list (see VertexAttachment::getDeformLength). The
// keys act while the slot shows that attachment, or a linked mesh inheriting its deform. Keys must
// be added in ascending time.
class DeformTimeline {
public:
    DeformTimeline(int slotIndex, const VertexAttachment& attachment);

    int getSlotIndex() const { return slotIndex; }
    const VertexAttachment& getAttachment() const { return attachment; }
    float getLastTime() const { return keys.last(); }

    // offsets holds getAttachment().getDeformLength() floats.
    void addFrame(float time, std::vector<float> offsets, const Curve& curve);

    // As Timeline: back to the setup shape, then the keyed offsets at time added, weighted by
    // alpha.
    void resetToSetup(Skeleton& skeleton) const;
    void apply(Skeleton& skeleton, float time, float alpha) const;

private:
    // The deform offsets of the slot when it shows this timeline's attachment, else null.
    std::vector<float>* TargetDeform(Skeleton& skeleton) const;

    int slotIndex;
    const VertexAttachment& attachment;
    KeyTimes keys;
    std::vector<std::vector<float>> frames;
};

}  // namespace spine
